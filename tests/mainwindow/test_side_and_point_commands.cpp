// The window's side of the side editor and the polygon editor: commands 17,
// 27 and 134 open the side selection dialog (27 only with a selection), its
// button starts the editor, and the control-point dialog the polygon editor
// asks for says plainly that it is not there yet.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <QToolButton>

#include "document/Floor.h"
#include "document/PrintSupport.h"
#include "editors/PolygonEditor.h"
#include "editors/SideEditor.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/PendingDialogs.h"
#include "project/SideSelectDlg.h"
#include "properties/WallVertexDlg.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"

// The tests send command codes through the window's toolbar entry point and check which editor is
// active on the core afterwards. Dialogs that open on the way are answered by handlers armed
// before the command is sent. A side button starts the side editor, while the polygon editor is
// started either by command 145 on a selected polygon or by the core's print area call. Commands
// 15 and 16 then end an editor, and the print area test shows the difference: 15 stores the result
// and 16 drops it.
TEST(SideAndPointCommands, TheSideCommandsOpenTheSideSelectionDialog)
{
    CHmWindowUnderTest window;
    // Code 27 needs a selection, so one box is selected for all three codes.
    HmAddSelectedBox(window.Core());
    for (int code : {17, 27, 134})
    {
        EXPECT_FALSE(HM_IsPendingCommand(code)) << code;
        CHmModalAnswers answers;
        answers.Custom([](QWidget* modal) {
            auto* dialog = qobject_cast<CHmSideSelectDlg*>(modal);
            if (!dialog)
                return false;
            dialog->reject();
            return true;
        });
        answers.Arm();
        window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(code), -1);
        ASSERT_EQ(answers.Seen().size(), 1u) << code;
        EXPECT_EQ(answers.Seen()[0].title, QString("Edit Selection from Side")) << code;
        // Rejecting the dialog must leave the side editor off, which also gives the next code a
        // clean start.
        EXPECT_FALSE(window.Core()->m_pSideEditor->IsActive()) << code;
    }
}

TEST(SideAndPointCommands, ASideButtonStartsTheSideEditorFromTheWindow)
{
    CHmWindowUnderTest window;
    HmAddSelectedBox(window.Core());
    CHmModalAnswers answers;
    answers.Custom([](QWidget* modal) {
        auto* dialog = qobject_cast<CHmSideSelectDlg*>(modal);
        if (!dialog)
            return false;
        // The number given here is the one the core reports as the edited side below.
        dialog->SideButton(2)->click();
        return true;
    });
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(134), -1);
    ASSERT_EQ(answers.Seen().size(), 1u);
    ASSERT_TRUE(window.Core()->IsEditorActive(HmEditor_Side));
    EXPECT_EQ(window.Core()->GetSideEditorEditedSide(), 2);
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(16), -1);
    EXPECT_FALSE(window.Core()->IsEditorActive(HmEditor_Side));
}

TEST(SideAndPointCommands, EditFromSideWithoutASelectionAsksForOneFirst)
{
    CHmWindowUnderTest window;
    CHmModalAnswers answers;
    answers.Button(HM_MSG_OK);
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(27), -1);
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].text, QString("Select the objects you want to edit first."));
}

TEST(SideAndPointCommands, ThePolygonEditorsPointPropertiesOpenTheControlPointDialogWithoutAHeight)
{
    CHmWindowUnderTest window;
    CHmAppCore* core = window.Core();
    int index = -1;
    CHmPart* shape = core->m_pProject->GetFloor()->GetNewObject(&index, true);
    shape->m_bUsed = true;
    shape->m_nType = HM_PT_POLYGON;
    // A triangle is enough: three corners, each with its own coordinates.
    shape->m_Polygon.m_Points = {{0, 0}, {1000, 0}, {500, 1000}};
    core->SetSelection(index, false);
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(145), -1);
    ASSERT_TRUE(core->IsEditorActive(HmEditor_Polygon));
    // The selection is set directly on the editor instead of by a mouse click. Index 1 is the
    // corner at (1000, 0), and command 137 works on whatever is selected here.
    core->m_pPolygonEditor->m_nSelKind = CHmPolygonEditor::SelVertex;
    core->m_pPolygonEditor->m_nSelIndex = 1;
    // Starts as true so that the check below passes only if the handler ran and found the height
    // field hidden.
    bool heightShown = true;
    QString shownX;
    CHmModalAnswers answers;
    answers.Custom([&](QWidget* modal) {
        auto* dialog = qobject_cast<CHmWallVertexDlg*>(modal);
        if (!dialog)
            return false;
        heightShown = dialog->EdFromZHeight->isVisible();
        shownX = dialog->EdFromX->text();
        // The queued call runs OK from the event loop, after this handler has returned, instead of
        // closing the dialog while the handler is still using it.
        QMetaObject::invokeMethod(dialog, "BtnOKClick", Qt::QueuedConnection);
        return true;
    });
    answers.Arm();
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(137), -1);
    EXPECT_FALSE(shownX.isEmpty()) << "the dialog was shown";
    EXPECT_FALSE(heightShown);
    // Closing the point dialog must not end the polygon editor; that takes command 15 below.
    EXPECT_TRUE(core->IsEditorActive(HmEditor_Polygon));
    window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(15), -1);
    EXPECT_FALSE(core->IsEditorActive(HmEditor_Polygon));
}

TEST(SideAndPointCommands, TheWindowTakesAnAcceptedPrintAreaAndLetsItsObjectGo)
{
    CHmWindowUnderTest window;
    CHmAppCore* core = window.Core();
    // Cancel comes first, then accept, on the same window, so the second pass also shows that a
    // cancelled edit leaves the editor fit to start again.
    for (bool accept : {false, true})
    {
        // The stored setup is emptied on each pass, so a print area found afterwards can only come
        // from this pass.
        core->m_pProject->m_sPrintSetup = CHmString();
        CHmDRect rect(50, 40, 250, 140);
        ASSERT_TRUE(core->ActivatePrintAreaEditor(rect));
        ASSERT_NE(core->m_pPolygonEditor->m_pTempPart, nullptr);
        window->DoMainToolbarAction(static_cast<EHmMainToolbarButtonCode>(accept ? 15 : 16), -1);
        EXPECT_FALSE(core->IsEditorActive(HmEditor_Polygon));
        // The temporary object must be gone after cancel as well as accept, or the editor would
        // keep pointing at a part of a finished edit.
        EXPECT_EQ(core->m_pPolygonEditor->m_pTempPart, nullptr) << accept;
        CHmPrintConfig config;
        // The setup is kept in the project as a string, so the result is read back by parsing it.
        // After a cancel the parsed flag must be false.
        config.LoadFromString(core->m_pProject->m_sPrintSetup);
        EXPECT_EQ(config.m_bPrintArea, accept);
        if (accept)
        {
            EXPECT_DOUBLE_EQ(config.m_PrintArea.left, 50);
            EXPECT_DOUBLE_EQ(config.m_PrintArea.bottom, 140);
        }
    }
}
