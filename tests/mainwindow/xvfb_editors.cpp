// The terrain, viewpoints, annotations, attachments and page layout editors
// on a real X display over the sample flat: each opens from its command with
// the Accept and Discard buttons on the toolbar, is kept as a picture, and
// closes again with Escape (or, for the page layout, hands back to the print
// dialog it came from).

#include <gtest/gtest.h>

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "document/PrintSupport.h"
#include "editors/SpecialEditorInterface.h"
#include "editors/ViewpointsEditor.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "print/PrintDlg.h"
#include "viewer3d/SetupForm.h"

namespace
{
CHmString SamplePath()
{
    return CHmString(VELLOMAR_TEST_DATA) + "/../../resources/samples/Sample.vep";
}

// Goes through the toolbar's own actions; the cast skips any that are not CHmAction, such as plain
// separators. An action that carries the code but is hidden does not count, and the search goes on
// past it.
bool ToolbarShows(CHmMainWindow* window, int code)
{
    for (QAction* action : window->GetMainToolbar()->actions())
        if (auto* hm = dynamic_cast<CHmAction*>(action))
            if (hm->GetCode() == code && action->isVisible())
                return true;
    return false;
}

// Renders the window itself rather than the screen, after 200 ms of event processing so that
// pending layout and painting get done. A picture that cannot be saved fails the test but does not
// stop it.
void Shoot(CHmMainWindow* window, const char* name)
{
    QTest::qWait(200);
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    EXPECT_TRUE(window->grab().save(QString(VELLOMAR_ARTEFACTS) + "/" + name + ".png")) << name;
}
} // namespace

TEST(EditorsOnScreen, EachEditorOpensFromItsCommandShowsAcceptAndDiscardAndClosesWithEscape)
{
    ASSERT_TRUE(QFile::exists(QString(SamplePath())));
    CHmWindowUnderTest window({"vellomar", QString(SamplePath())});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Window()));
    window->activateWindow();
    QTest::qWait(500);
    window->resize(1200, 800);
    CHmAppCore* core = window.Core();

    // One row drives one pass of the loop: command 24, for example, must make the active editor
    // report HmEditor_Terrain, and leaves editor-terrain.png. The picture name also labels the
    // row's failures.
    struct SCase
    {
        int command;
        EHmEditorCode code;
        const char* picture;
    } cases[] = {
        {24, HmEditor_Terrain, "editor-terrain"},
        {69, HmEditor_Viewpoints, "editor-viewpoints"},
        {14, HmEditor_Annotations, "editor-annotations"},
        {13, HmEditor_Attachment, "editor-attachments"},
    };
    // The rows share one window, so each pass has to close its editor before the next command is
    // sent.
    for (const SCase& c : cases)
    {
        core->DoMainToolbarButtonAction(static_cast<EHmMainToolbarButtonCode>(c.command));
        QTest::qWait(100);
        // Fatal, because the next line dereferences the active editor.
        ASSERT_NE(core->GetActiveEditor(), nullptr) << c.picture;
        EXPECT_EQ(core->GetActiveEditor()->GetID(), c.code) << c.picture;
        EXPECT_TRUE(ToolbarShows(window.Window(), 15)) << c.picture;
        EXPECT_TRUE(ToolbarShows(window.Window(), 16)) << c.picture;
        if (c.code == HmEditor_Viewpoints)
        {
            // Fatal for the same reason; the form is looked at again after Escape, when it must be
            // hidden.
            ASSERT_NE(window->m_p3dSetupForm, nullptr);
            EXPECT_TRUE(window->m_p3dSetupForm->isVisible());
            core->m_pViewpointsEditor->SelectItem(0);  // its handles in the picture
        }
        window->ZoomToBestFit();
        Shoot(window.Window(), c.picture);
        window->GetPlanWidget()->setFocus();
        QTest::keyClick(window->GetPlanWidget(), Qt::Key_Escape);
        QTest::qWait(100);
        EXPECT_EQ(core->GetActiveEditor(), nullptr) << c.picture << ": Escape closes it";
        if (c.code == HmEditor_Viewpoints)
            EXPECT_FALSE(window->m_p3dSetupForm->isVisible());
    }

    // The page layout editor comes from the print dialog and goes back to it.
    CHmPrintPageInfo page = HmTestPrintPage();
    // The folder is deleted with its contents at the end of the test. It starts out empty, so
    // finding layout.vep later proves that accepting wrote it.
    QTemporaryDir folder;
    const CHmString file = CHmString(folder.path()) + "/layout.vep";
    window->SaveWndState();
    ASSERT_TRUE(core->ActivatePageLayoutEditor(true, false, file, &page));
    QTest::qWait(100);
    EXPECT_TRUE(ToolbarShows(window.Window(), 15));
    window->ZoomToBestFit();
    Shoot(window.Window(), "editor-page-layout");
    CHmModalAnswers answers;
    bool printDialogBack = false;
    // Returning false for any other modal keeps the flag for the print dialog alone, which is then
    // rejected so that nothing waits for a person.
    answers.Custom([&printDialogBack](QWidget* modal) {
        if (!qobject_cast<CHmPrintDlg*>(modal))
            return false;
        printDialogBack = true;
        static_cast<QDialog*>(modal)->reject();
        return true;
    });
    // Armed before the key press, since a modal dialog can hold control inside keyClick until it
    // is closed.
    answers.Arm();
    QTest::keyClick(window->GetPlanWidget(), Qt::Key_Return, Qt::ControlModifier);
    // Waits at most 100 x 20 ms, about two seconds, and leaves early once the dialog has been
    // seen.
    for (int i = 0; i < 100 && !printDialogBack; ++i)
        QTest::qWait(20);
    EXPECT_EQ(core->GetActiveEditor(), nullptr);
    EXPECT_TRUE(QFile::exists(QString(file))) << "accepting writes the layout";
    EXPECT_TRUE(printDialogBack);
}
