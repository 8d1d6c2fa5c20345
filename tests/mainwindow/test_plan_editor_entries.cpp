// The plan editors as a person reaches and leaves them in the window: the
// Add button of the terrain, viewpoints and attachment editors adds what its
// editor adds; the attachment editor has its entry in the Project menu and is
// left like every editor; after an editor the start page's Edit box follows
// the next selection and the status bar drops the editor's hint; the window
// keeps its place under the pointer while an editor runs.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QTemporaryDir>

#include "document/Floor.h"
#include "document/Viewpoints.h"
#include "editors/AttachmentEditor.h"
#include "editors/SpecialEditorInterface.h"
#include "editors/WallEditor.h"
#include "mainwindow/AttachmentsPanel.h"
#include "mainwindow/MainStatusBar.h"
#include "mainwindow/OnScreenTestSupport.h"
#include "walls/Terrain.h"

namespace
{

EHmMainToolbarButtonCode Code(int code)
{
    return static_cast<EHmMainToolbarButtonCode>(code);
}

// The window shown on the sample flat, past its late start.
bool ShowSample(CHmWindowUnderTest& window)
{
    if (!HmShowPastLateStart(window, 1000, 760))
        return false;
    return window->OpenFile(CHmString(HmSampleProjectPath()), false);
}

// The entry of the Project menu that runs the command.
CHmAction* ProjectMenuEntry(CHmMainWindow* window, int code)
{
    for (QAction* item : window->m_pMenuProject->actions())
        if (auto* action = dynamic_cast<CHmAction*>(item); action && action->GetCode() == code)
            return action;
    return nullptr;
}

void PressEscapeOnPlan(CHmMainWindow* window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window->GetScrollArea(), &press);
}

// A file dialog that comes up fails the test and is closed.
void RefuseFileDialog(CHmModalAnswers& answers)
{
    answers.Custom([](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        ADD_FAILURE() << "a file dialog came up";
        dialog->reject();
        return true;
    });
    answers.Arm();
}

} // namespace

TEST(PlanEditorEntries, TheAddButtonAddsATerrainPointAViewpointOrAnAttachmentEachInItsOwnEditor)
{
    CHmWindowUnderTest window;
    ASSERT_TRUE(ShowSample(window));
    CHmAppCore* core = window.Core();
    QWidget* plan = window->GetPlanWidget();
    ASSERT_NE(plan, nullptr);
    const double w = core->m_pProject->m_dWidth;
    const double h = core->m_pProject->m_dHeight;

    {
        // Terrain: the button arms the tool, a click puts the point and
        // asks for its height.
        CHmModalAnswers answers;
        HmAnswerPointHeight(answers, "40");
        answers.Arm();
        window->DoMainToolbarAction(Code(24), -1);
        ASSERT_TRUE(core->IsEditorActive(HmEditor_Terrain));
        const int before = core->m_pProject->m_Terrain.GetPointCount();
        ASSERT_TRUE(HmPressCommand(window.Window(), 51));
        HmClickAt(plan, HmPlanPoint(window.Window(), w * 0.3, h * 0.4));
        EXPECT_EQ(answers.Pending(), 0u);
        ASSERT_EQ(core->m_pProject->m_Terrain.GetPointCount(), before + 1);
        EXPECT_EQ(core->m_pProject->m_Terrain.m_Points.back().z, 40);
        // Put under the pointer at the precision the length fields show, as
        // a dragged point is, so that its dialog shows it as it is stored.
        const CHm3DPoint placed = core->m_pProject->m_Terrain.m_Points.back();
        CHmDPoint rounded(placed.x, placed.y);
        core->m_pProject->SubUnitCorrection(&rounded, eHmDblPlain);
        EXPECT_EQ(placed.x, rounded.x);
        EXPECT_EQ(placed.y, rounded.y);
        EXPECT_NEAR(placed.x, w * 0.3, 1.0 / core->m_dZoom + 1.0);
        EXPECT_NEAR(placed.y, h * 0.4, 1.0 / core->m_dZoom + 1.0);
        window->DoMainToolbarAction(Code(15), -1);
        EXPECT_FALSE(core->GetActiveEditor());
    }
    {
        // Viewpoints: likewise a click places a viewpoint.
        CHmModalAnswers answers;
        RefuseFileDialog(answers);
        window->DoMainToolbarAction(Code(69), -1);
        ASSERT_TRUE(core->IsEditorActive(HmEditor_Viewpoints));
        const size_t before = core->m_pProject->m_Viewpoints.m_Viewpoints.size();
        ASSERT_TRUE(HmPressCommand(window.Window(), 51));
        HmClickAt(plan, HmPlanPoint(window.Window(), w * 0.5, h * 0.5));
        EXPECT_EQ(core->m_pProject->m_Viewpoints.m_Viewpoints.size(), before + 1);
        window->DoMainToolbarAction(Code(15), -1);
        EXPECT_FALSE(core->GetActiveEditor());
    }
    {
        // Attachments: the button asks for the file.
        QTemporaryDir dir;
        const QString photo = dir.filePath("photo.png");
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(30, 120, 200));
        ASSERT_TRUE(image.save(photo, "PNG"));
        CHmModalAnswers answers;
        answers.File(photo);
        answers.Arm();
        window->DoMainToolbarAction(Code(13), -1);
        ASSERT_TRUE(core->IsEditorActive(HmEditor_Attachment));
        const size_t before = core->m_pProject->m_Attachments.m_Items.size();
        ASSERT_TRUE(HmPressCommand(window.Window(), 51));
        EXPECT_EQ(answers.Pending(), 0u);
        EXPECT_EQ(core->m_pProject->m_Attachments.m_Items.size(), before + 1);
        window->DoMainToolbarAction(Code(15), -1);
        EXPECT_FALSE(core->GetActiveEditor());
    }
}

TEST(PlanEditorEntries, TheProjectMenuEntersTheAttachmentEditorWhichAcceptDiscardAndEscapeLeave)
{
    for (int way : {15, 16, 0})
    {
        SCOPED_TRACE(testing::Message() << "left by " << (way ? way : 4100));
        CHmWindowUnderTest window;
        ASSERT_TRUE(ShowSample(window));
        CHmAppCore* core = window.Core();
        CHmAction* entry = ProjectMenuEntry(window.Window(), 13);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text().remove('&'), QString("Attachments..."));
        ASSERT_TRUE(entry->isEnabled());
        entry->trigger();
        ASSERT_TRUE(core->IsEditorActive(HmEditor_Attachment));
        ASSERT_NE(window->m_pAttachForm, nullptr);
        EXPECT_TRUE(window->m_pAttachForm->isVisibleTo(window.Window()));
        for (int code : {15, 16, 51})
            EXPECT_TRUE(window->GetMainToolbar()->FindAction(code)->isVisible()) << code;
        if (way)
            window->DoMainToolbarAction(Code(way), -1);
        else
            PressEscapeOnPlan(window.Window());
        EXPECT_FALSE(core->GetActiveEditor());
        EXPECT_FALSE(window->m_pAttachForm->isVisibleTo(window.Window()));
        EXPECT_TRUE(entry->isEnabled());
    }
}

TEST(PlanEditorEntries, AfterAnEditorTheStartPagesEditBoxShowsTheNextSelection)
{
    CHmWindowUnderTest window;
    ASSERT_TRUE(ShowSample(window));
    CHmAppCore* core = window.Core();
    QWidget* plan = window->GetPlanWidget();
    core->ClearSelection(true);
    QTest::qWait(20);
    auto* picker = window->m_pLibraryForm->findChild<QWidget*>("ImgEditPicker");
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isHidden()) << "nothing selected, nothing to edit";

    window->DoMainToolbarAction(Code(22), -1);
    ASSERT_TRUE(core->IsEditorActive(HmEditor_Wall));
    PressEscapeOnPlan(window.Window());
    ASSERT_FALSE(core->GetActiveEditor());

    // The sample's first furniture object, clicked on the plan.
    int target = -1;
    const CHmFloor* floor = core->m_pProject->GetFloor();
    for (int i = 0; i < floor->GetPartCount() && target < 0; ++i)
        if (const CHmPart* part = floor->SafeGetPart(i); part && part->m_bUsed && part->m_nType == HM_PT_LIBRARYOBJECT)
            target = i;
    ASSERT_GE(target, 0);
    HmClickAt(plan, HmObjectCentre(window.Window(), target));
    ASSERT_GT(core->GetSelCount(), 0);
    EXPECT_FALSE(picker->isHidden());
    EXPECT_TRUE(picker->isEnabled());
    EXPECT_FALSE(window->m_pLibraryForm->findChild<QWidget*>("LbEditProperties")->isHidden());
}

TEST(PlanEditorEntries, TheWallEditorsHintLeavesTheStatusBarWithTheEditor)
{
    CHmWindowUnderTest window;
    ASSERT_TRUE(ShowSample(window));
    CHmAppCore* core = window.Core();
    QWidget* plan = window->GetPlanWidget();
    window->DoMainToolbarAction(Code(22), -1);
    ASSERT_TRUE(core->IsEditorActive(HmEditor_Wall));
    ASSERT_TRUE(HmPressCommand(window.Window(), 44));
    HmClickAt(plan, HmPlanPoint(window.Window(), 50, 50));
    const CHmMainStatusBar* bar = window->GetStatusBar();
    ASSERT_FALSE(bar->GetStatusMessage().IsEmpty()) << "the polygon's hint";
    CHmModalAnswers answers;
    answers.Button(HM_MSG_YES);
    answers.Arm();
    window->DoMainToolbarAction(Code(16), -1);
    ASSERT_FALSE(core->GetActiveEditor());
    EXPECT_TRUE(bar->GetStatusMessage().IsEmpty()) << bar->GetStatusMessage().c_str();
}

TEST(PlanEditorEntries, WhileAnEditorRunsOrAButtonIsHeldTheWindowKeepsItsFrame)
{
    CHmWindowUnderTest window;
    ASSERT_TRUE(ShowSample(window));
    CHmAppCore* core = window.Core();
    HM_GetOptions()->bAutosize = true;
    const QRect area = window->screen()->availableGeometry();
    window->setGeometry(area.left() + 40, area.top() + 30, 700, 500);
    QTest::qWait(50);
    const QRect frame = window->frameGeometry();

    // A zoom of the user's, outside and inside an editor.
    window->ZoomIn();
    EXPECT_EQ(window->frameGeometry(), frame);
    window->DoMainToolbarAction(Code(22), -1);
    ASSERT_TRUE(core->IsEditorActive(HmEditor_Wall));
    for (int code : {32, 32, 33, 30})
    {
        window->DoMainToolbarAction(Code(code), -1);
        EXPECT_EQ(window->frameGeometry(), frame) << code;
    }
    window->AutoSizeWindow();
    EXPECT_EQ(window->frameGeometry(), frame) << "no fit while an editor runs";
    PressEscapeOnPlan(window.Window());
    ASSERT_FALSE(core->GetActiveEditor());
    EXPECT_EQ(window->frameGeometry(), frame);

    // A button held on the plan: not even a fit asked for moves the window.
    QWidget* plan = window->GetPlanWidget();
    const QPoint middle = plan->rect().center();
    QTest::mousePress(plan, Qt::LeftButton, Qt::NoModifier, middle);
    ASSERT_NE(QGuiApplication::mouseButtons(), Qt::NoButton);
    window->AutoSizeWindow();
    EXPECT_EQ(window->frameGeometry(), frame) << "no fit while a button is held";
    QTest::mouseRelease(plan, Qt::LeftButton, Qt::NoModifier, middle);

    // A project opened fits the window around its plan, inside the screen.
    ASSERT_TRUE(window->OpenFile(CHmString(HmSampleProjectPath()), false));
    QTest::qWait(50);
    EXPECT_NE(window->frameGeometry(), frame);
    EXPECT_TRUE(area.contains(window->frameGeometry()));
}

TEST(PlanEditorEntries, EscapeAfterACalibratedScanAsksAndYesLeavesNoPictureAndNoPressedScanButton)
{
    CHmWindowUnderTest window;
    ASSERT_TRUE(ShowSample(window));
    CHmAppCore* core = window.Core();
    QTemporaryDir dir;
    const QString scan = dir.filePath("scan.png");
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(240, 240, 230));
    ASSERT_TRUE(image.save(scan, "PNG"));
    window->DoMainToolbarAction(Code(22), -1);
    ASSERT_TRUE(core->IsEditorActive(HmEditor_Wall));
    {
        CHmModalAnswers answers;
        answers.File(scan);
        answers.Arm();
        ASSERT_TRUE(HmPressCommand(window.Window(), 128));
        EXPECT_EQ(answers.Pending(), 0u);
    }
    auto* calibration = window->findChild<QDialog*>("CHmBkgScanCalibDlg");
    ASSERT_NE(calibration, nullptr);
    calibration->reject();  // its Close button
    CHmMainToolbar* bar = window->GetMainToolbar();
    ASSERT_TRUE(bar->FindAction(53)->isChecked());
    CHmModalAnswers answers;
    answers.Button(HM_MSG_YES);
    answers.Arm();
    PressEscapeOnPlan(window.Window());
    EXPECT_EQ(answers.Pending(), 0u) << "Escape asks before the scan goes";
    ASSERT_FALSE(core->GetActiveEditor());
    EXPECT_TRUE(core->m_pProject->GetFloor()->m_sBkgScan.IsEmpty());
    EXPECT_EQ(core->m_BkgScanPart.m_pPicture, nullptr);
    EXPECT_FALSE(bar->FindAction(53)->isChecked());
    EXPECT_FALSE(bar->FindAction(127)->isEnabled());
}
