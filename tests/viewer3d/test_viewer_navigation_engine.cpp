// Navigation, viewpoints and tours go through the engine's camera. These
// cases run the viewer against a recording stand-in of the engine and hold
// the viewpoint menu built from the engine's names, the wrap-around of the
// step buttons, the examine camera (named front view or bounding box), the
// tour's start and end, the key table of the viewer's own keys, the option
// texts the window writes, and adding the camera as a viewpoint (refused
// with a warning while another editor holds the plan).

#include "RecordedViewerTest.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "app/AppCore.h"
#include "document/Viewpoints.h"
#include "editors/SpecialEditorInterface.h"

#include "foundation/Options.h"
#include "viewer3d/Viewer3dForm.h"

namespace
{
class ViewerNavigation : public RecordedViewerTest
{
protected:
    void WithViewpoints(std::initializer_list<const char*> names)
    {
        engine.SetViewpoints(std::vector<std::string>(names.begin(), names.end()));
        Load(Floors({1}));
        engine.Clear();
    }
};
} // namespace

TEST_F(ViewerNavigation, TheViewpointsMenuListsTheEngineViewpointsThenAddAndEdit)
{
    WithViewpoints({"Start", "Kitchen"});
    EXPECT_EQ(viewer->GetViewpointCount(), 2);
    const QList<QAction*> actions = viewer->GetViewpointsMenu()->actions();
    // Two viewpoints, the separator, and the Add and Edit entries make five.
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Start"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Kitchen"));
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->text(), QStringLiteral("Add Viewpoint..."));
    actions[1]->trigger();
    // The first number is the viewpoint's index counted from 0, the second the flag for an
    // animated move.
    EXPECT_TRUE(engine.Has("CGE_MoveToViewpoint 1 1"));
}

TEST_F(ViewerNavigation, StepButtonsWrapAroundTheViewpoints)
{
    WithViewpoints({"A", "B", "C"});
    // After a load the current viewpoint is 0, so one step back wraps to 2, the last of three; the
    // step forward from there wraps to 0.
    viewer->BtnViewPrevClick();
    EXPECT_TRUE(engine.Has("CGE_MoveToViewpoint 2 1"));
    EXPECT_EQ(viewer->GetCurrentViewpoint(), 2);
    engine.Clear();
    viewer->BtnViewNextClick();
    EXPECT_TRUE(engine.Has("CGE_MoveToViewpoint 0 1"));
}

TEST_F(ViewerNavigation, ASceneWithoutViewpointsMovesNowhere)
{
    WithViewpoints({});
    viewer->BtnViewNextClick();
    viewer->BtnViewPrevClick();
    EXPECT_TRUE(engine.Calls("CGE_MoveToViewpoint").empty());
}

TEST_F(ViewerNavigation, WalkingAndFlyingBindTheUpAndDownKeys)
{
    WithViewpoints({"A"});
    engine.SetNavigation(0);
    viewer->MoveToViewpoint(0, false);
    EXPECT_TRUE(engine.Has("CGE_SetNavigationInputShortcut 17 85 0 0 2"));
    EXPECT_TRUE(engine.Has("CGE_SetNavigationInputShortcut 18 74 0 0 1"));
    engine.Clear();
    // For type 3, examine, a different input is bound. Here the options are sent directly, without
    // a move.
    engine.SetNavigation(3);
    viewer->SetNavigationOptionsToCGE();
    EXPECT_TRUE(engine.Has("CGE_SetNavigationInputShortcut 32 0 0 3 0"));
}

TEST_F(ViewerNavigation, ExamineGoesToTheFrontViewWhenTheSceneNamesOne)
{
    WithViewpoints({"Start", "Front View"});
    viewer->SwitchNavigation(3);
    // "Front View" is found by its name at index 1, so no camera position is worked out from the
    // bounding box.
    EXPECT_TRUE(engine.Has("CGE_MoveToViewpoint 1 1"));
    EXPECT_TRUE(engine.Has("CGE_SetNavigationType 3"));
    EXPECT_TRUE(engine.Calls("CGE_MoveViewToCoords").empty());
}

TEST_F(ViewerNavigation, ExamineWithoutAFrontViewLooksDownAtTheBoundingBox)
{
    WithViewpoints({"Start"});
    // The values are pairs of minimum and maximum for x, y and z: x runs from 0 to 10, y from 0 to
    // 3, z from -8 to 2.
    const float box[6] = {0, 10, 0, 3, -8, 2};
    engine.SetBoundingBox(box);
    viewer->SwitchNavigation(3);
    // The numbers are position, direction, up vector, gravity up and the animation flag. The
    // position's x of 5 is the middle of 0 to 10, and its height of 4.23 lies above the box's top
    // at 3. Direction and up must stay perpendicular: -0.84 * 0.54 + -0.54 * -0.84 is 0.
    EXPECT_TRUE(engine.Has("CGE_MoveViewToCoords 5 4.23 -7.2 0 -0.84 -0.54 0 0.54 -0.84 0 1 0 1"));
    // Fly from examine leaves the camera; the type still changes.
    engine.SetNavigation(3);
    engine.Clear();
    viewer->SwitchNavigation(1);
    EXPECT_TRUE(engine.Calls("CGE_MoveViewToCoords").empty());
    EXPECT_TRUE(engine.Has("CGE_SetNavigationType 1"));
}

TEST_F(ViewerNavigation, ATourVisitsEveryViewpointAndEndsItself)
{
    WithViewpoints({"A", "B", "C"});
    viewer->GetMenuAction(CHm3dViewer::eMenuPauseMovie)->setChecked(false);
    // With the pause switched off, the whole tour runs inside this call, which is why its moves
    // can be read on the next line. It starts from the current viewpoint 0 and does not move there
    // again, so only 1 and 2 are recorded.
    viewer->BtnViewPlayClick();
    EXPECT_EQ(engine.Calls("CGE_MoveToViewpoint"),
              (std::vector<std::string>{"CGE_MoveToViewpoint 1 1", "CGE_MoveToViewpoint 2 1"}));
    EXPECT_FALSE(viewer->IsRunning());
    // Started on the last viewpoint it does nothing.
    engine.Clear();
    // The first tour left the current viewpoint at 2, the last one, so there is nothing left to
    // visit.
    viewer->BtnViewPlayClick();
    EXPECT_TRUE(engine.Calls("CGE_MoveToViewpoint").empty());
    EXPECT_FALSE(viewer->IsRunning());
}

TEST_F(ViewerNavigation, ATourDoesNotWaitOnAnEngineThatAnswersMinusOneForMoving)
{
    // -1 is what an engine without the variable answers; only a positive
    // value means the camera is still on its way.
    WithViewpoints({"A", "B"});
    // Variable 4 is the one the tour asks to learn whether the camera is still moving. If any
    // value other than 0 counted as moving, this tour would wait without end.
    engine.SetVariable(4, -1);
    viewer->GetMenuAction(CHm3dViewer::eMenuPauseMovie)->setChecked(false);
    viewer->BtnViewPlayClick();
    EXPECT_TRUE(engine.Has("CGE_MoveToViewpoint 1 1"));
    EXPECT_FALSE(viewer->IsRunning());
}

TEST_F(ViewerNavigation, StopOrEscapeEndsATourWhoseCameraNeverArrives)
{
    for (bool escape : {false, true})
    {
        SCOPED_TRACE(escape ? "Escape" : "Stop");
        WithViewpoints({"A", "B", "C"});
        engine.SetVariable(4, 1); // still moving, for ever
        viewer->GetMenuAction(CHm3dViewer::eMenuPauseMovie)->setChecked(false);
        // The timer has to be queued before the tour starts, because BtnViewPlayClick does not
        // return until the tour has ended. It can fire only because the tour handles Qt events
        // while it waits for the camera.
        QTimer::singleShot(50, viewer.get(),
                           [this, escape]()
                           {
                               if (escape)
                                   viewer->OnKeyPress(Qt::Key_Escape);
                               else
                                   viewer->BtnViewPlayClick();
                           });
        viewer->BtnViewPlayClick();
        EXPECT_FALSE(viewer->IsRunning());
        // The tour was stopped while still waiting on its first move, so the move to viewpoint 2
        // must not follow.
        EXPECT_EQ(engine.Calls("CGE_MoveToViewpoint"), (std::vector<std::string>{"CGE_MoveToViewpoint 1 1"}));
        // Puts the camera at rest and back on viewpoint 0, ready for the second pass.
        engine.SetVariable(4, 0);
        viewer->MoveToViewpoint(0, false);
    }
}

TEST_F(ViewerNavigation, EscapeEndsMouseLookBeforeItStopsATour)
{
    // Sets the running state without a tour, so that both things Escape can end are active
    // together; variable 2 is mouse look.
    viewer->SetRunning(true);
    engine.SetVariable(2, 1);
    // One press ends one thing. The first turns mouse look off and leaves the tour running, the
    // second stops the tour, and the third finds nothing to end and returns false.
    EXPECT_TRUE(viewer->OnKeyPress(Qt::Key_Escape));
    EXPECT_TRUE(engine.Has("CGE_SetVariableInt 2 0"));
    EXPECT_TRUE(engine.Has("CGE_SetVariableInt 3 0"));
    EXPECT_TRUE(viewer->IsRunning());
    EXPECT_TRUE(viewer->OnKeyPress(Qt::Key_Escape));
    EXPECT_FALSE(viewer->IsRunning());
    EXPECT_FALSE(viewer->OnKeyPress(Qt::Key_Escape));
}

TEST_F(ViewerNavigation, TheViewerKeysAreHandledAndOthersGoToTheEngine)
{
    EXPECT_TRUE(viewer->OnKeyPress(Qt::Key_L));
    EXPECT_TRUE(engine.Has("CGE_SetVariableInt 8 1"));
    // L is a toggle: the first press sent 1 for variable 8, and the second sends 0.
    EXPECT_TRUE(viewer->OnKeyPress(Qt::Key_L));
    EXPECT_TRUE(engine.Has("CGE_SetVariableInt 8 0"));
    EXPECT_TRUE(viewer->OnKeyPress(Qt::Key_F));
    EXPECT_TRUE(viewer->IsShowingFps());
    viewer->OnFpsCalculated(24.0);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("3D Viewer - Vellomar @ 24.0 fps"));
    EXPECT_TRUE(viewer->OnKeyPress(Qt::Key_G));
    EXPECT_TRUE(engine.Has("CGE_SetVariableInt 2 1"));
    // A result of false means that the viewer did not use the key, so it is left to the engine;
    // the movement keys must stay in this group.
    EXPECT_FALSE(viewer->OnKeyPress(Qt::Key_W));
    EXPECT_FALSE(viewer->OnKeyPress(Qt::Key_Up));
}

TEST_F(ViewerNavigation, AfterACrashTheWindowOpensWithoutTheHeavyEffects)
{
    HM_GetOptions()->s3DViewerOptions = "1|1|1|1|0|1|1|0|1|";
    // The constructor's argument says whether the last start crashed. It overrides the stored text
    // for this window only: nothing is saved before the next window reads the same text, so that
    // one has the effects on again.
    CHm3dViewer crashed(true);
    EXPECT_FALSE(crashed.GetMenuAction(CHm3dViewer::eMenuSoftShadows)->isChecked());
    EXPECT_FALSE(crashed.GetMenuAction(CHm3dViewer::eMenuAntiAliasing)->isChecked());
    EXPECT_FALSE(crashed.GetMenuAction(CHm3dViewer::eMenuEdgeEnhance)->isChecked());
    CHm3dViewer next(false);
    EXPECT_TRUE(next.GetMenuAction(CHm3dViewer::eMenuSoftShadows)->isChecked());
    EXPECT_TRUE(next.GetMenuAction(CHm3dViewer::eMenuAntiAliasing)->isChecked());
    EXPECT_TRUE(next.GetMenuAction(CHm3dViewer::eMenuEdgeEnhance)->isChecked());
    next.SaveOptions();
    // The first field, the maximized state, changes from 1 to 0 because this window is not
    // maximized; the other eight come back as they were read.
    EXPECT_EQ(HM_GetOptions()->s3DViewerOptions, CHmString("0|1|1|1|0|1|1|0|1|"));
}

TEST_F(ViewerNavigation, TheFirstFrameClearsTheCrashGuard)
{
    HM_GetOptions()->b3dViewCrashedLastTime = true;
    viewer->Castle3DMarkViewerAsLoadedOK();
    EXPECT_FALSE(HM_GetOptions()->b3dViewCrashedLastTime);
}

namespace
{
// Answers the next modal window with a name (the viewpoint's name dialog),
// remembering that one was asked for.
void AnswerNameDialog(const QString& name, bool& asked)
{
    // Must be called before the code that opens the dialog, since that code blocks until the
    // dialog closes; the timer then fires in the dialog's own event loop. The lambda keeps a
    // reference to asked, so the caller's variable must still exist when it runs.
    QTimer::singleShot(0, [name, &asked] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QDialog*>(modal);
        // Without an open dialog nothing is answered and asked stays as it was, which lets a test
        // prove that no name was requested.
        if (!dialog)
            return;
        asked = true;
        if (auto* edit = dialog->findChild<QLineEdit*>())
            edit->setText(name);
        // Accepting closes the dialog and lets the blocked caller go on with the name.
        dialog->accept();
    });
}
} // namespace

TEST_F(ViewerNavigation, AViewpointAddedFromTheCameraOpensTheViewpointsEditorWithItSelected)
{
    WithViewpoints({"Start"});
    bool asked = false;
    AnswerNameDialog("Kitchen", asked);
    viewer->MenuAddViewpointClick();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(engine.Has("CGE_AddViewpointFromCurrentView Kitchen"));
    CHmAppCore* core = HM_GetCore();
    // An assertion that stops the test, since the list read below is worth checking only once the
    // editor is open.
    ASSERT_TRUE(core->IsEditorActive(HmEditor_Viewpoints));
    const std::vector<CHmViewpoint>& list = core->m_pProject->m_Viewpoints.m_Viewpoints;
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back().m_sName, "Kitchen");
    EXPECT_TRUE(host.MsgBoxes().empty());
    // The core is reached through a global function, so the editor is closed here rather than left
    // active.
    core->DeactivateActiveEditor(true, true);
}

TEST_F(ViewerNavigation, WhileAnotherEditorHoldsThePlanAddingAViewpointWarnsAndChangesNothing)
{
    WithViewpoints({"Start"});
    CHmAppCore* core = HM_GetCore();
    ASSERT_TRUE(core->ActivateAnnotationsEditor(true, false));
    const size_t before = core->m_pProject->m_Viewpoints.m_Viewpoints.size();
    bool asked = false;
    AnswerNameDialog("Kitchen", asked);
    viewer->MenuAddViewpointClick();
    // No dialog opens on this path, so the timer is still pending. It has to run before asked is
    // checked, or the check would pass without proving anything, and before asked goes out of
    // scope, because the lambda refers to it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked) << "no name is asked for a viewpoint that cannot be added";
    ASSERT_EQ(host.MsgBoxes().size(), 1u);
    EXPECT_EQ(host.MsgBoxes()[0].message, "Close the Annotations Editor first; the viewpoint can be added after that.");
    EXPECT_EQ(host.MsgBoxes()[0].title, "Add Viewpoint");
    EXPECT_TRUE(host.MsgBoxes()[0].flags & HM_MB_ICONWARNING);
    // The refusal has to come before the engine is called; otherwise the scene would hold a
    // viewpoint that the project lacks.
    EXPECT_TRUE(engine.Calls("CGE_AddViewpointFromCurrentView").empty());
    EXPECT_EQ(viewer->GetViewpointCount(), 1);
    EXPECT_TRUE(core->IsEditorActive(HmEditor_Annotations)) << "the other editor's work stays open";
    EXPECT_EQ(core->m_pProject->m_Viewpoints.m_Viewpoints.size(), before);
    core->DeactivateActiveEditor(true, true);
}
