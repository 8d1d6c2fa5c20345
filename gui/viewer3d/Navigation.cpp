// Walking, flying and examining in the 3D viewer, the viewpoints menu,
// stepping and touring through viewpoints, a viewpoint from the camera, and
// the viewer's own keys.

#include "viewer3d/Navigation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QThread>
#include <QToolButton>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "editors/ViewpointsEditor.h"
#include "foundation/Options.h"
#include "viewer3d/CastleEngine.h"
#include "viewer3d/EngineHostWindow.h"
#include "viewer3d/Viewer3d.h"
#include "viewer3d/Viewer3dForm.h"
#include "widgets/FileDialog.h"

// Turns buttons, menu entries and keys into calls on the engine, which holds the actual camera and
// navigation type; the viewer itself keeps a current viewpoint index, a count and a tour flag.
// Previous, next, the menu and the tour all go through MoveToViewpoint, which wraps against the
// count that RebuildViewpointsMenu stored, so the menu has to be rebuilt when the scene's list
// changes. SaveState and ApplyState carry one camera across a spell of examining. The tour runs
// inside its own click handler while processing events, so other handlers end it by clearing
// m_bRunning.
void CHmNavKeeper::SaveState(GLWidget* host)
{
    if (!host || !host->IsAfterInit())
        return;
    float* c = m_fCoords;
    CGE_GetViewCoords(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11]);
    m_nNavigationType = CGE_GetNavigationType();
    m_bSaved = true;
}

bool CHmNavKeeper::ApplyState(GLWidget* host, bool animated)
{
    // A refused call leaves m_bSaved as it was, so a camera saved earlier can still be restored
    // once the host is initialised.
    if (!host || !host->IsAfterInit() || !m_bSaved)
        return false;
    const float* c = m_fCoords;
    CGE_MoveViewToCoords(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], animated);
    CGE_SetNavigationType(m_nNavigationType);
    m_bSaved = false;
    return true;
}

// ---- Navigation modes ----

void CHm3dViewer::BtnNavWalkClick()
{
    SwitchNavigation(HM_NAV_WALK);
}

void CHm3dViewer::BtnNavFlyClick()
{
    SwitchNavigation(HM_NAV_FLY);
}

void CHm3dViewer::BtnNavExamineClick()
{
    SwitchNavigation(HM_NAV_EXAMINE);
}

// Entering examine mode saves the camera and moves to an overview; going from examine to walking
// brings the saved camera back. Going from examine to flying keeps the present view, and the saved
// camera waits until the next entry into examine overwrites it.
void CHm3dViewer::SwitchNavigation(int type)
{
    const int current = CGE_GetNavigationType();
    if (current == HM_NAV_EXAMINE && type == HM_NAV_WALK)
        m_ExamineKeeper.ApplyState(m_pGLWidget, true);
    else if (current != HM_NAV_EXAMINE && type == HM_NAV_EXAMINE)
    {
        // Has to come before any move below, or the keeper would hold the overview instead of the
        // place the user left.
        m_ExamineKeeper.SaveState(m_pGLWidget);
        // The front view is recognised by its localized name, so a scene whose viewpoint bears any
        // other text takes the bounding box branch.
        const QString front = HM_GetLoc()->LocalizeMessage(50, "Front View");
        int found = -1;
        const int count = CGE_GetViewpointsCount();
        for (int i = 0; i < count && found < 0; ++i)
        {
            char name[512] = {};
            CGE_GetViewpointName(i, name, sizeof name);
            if (QString::fromUtf8(name, static_cast<qsizetype>(strnlen(name, sizeof name))) == front)
                found = i;
        }
        if (found >= 0)
            MoveToViewpoint(found, true);
        else
        {
            float xMin = 0, xMax = 0, yMin = 0, yMax = 0, zMin = 0, zMax = 0;
            CGE_GetBoundingBox(&xMin, &xMax, &yMin, &yMax, &zMin, &zMax);
            // The direction (0, -0.84, -0.54) points steeply down, and the up vector (0, 0.54,
            // -0.84) is perpendicular to it: -0.84 * 0.54 + 0.54 * 0.84 = 0. Gravity up stays on
            // the y axis.
            CGE_MoveViewToCoords((xMin + xMax) * 0.5f, yMax + 1.23f, zMax - 9.2f, 0.0f, -0.84f, -0.54f, 0.0f, 0.54f,
                                 -0.84f, 0.0f, 1.0f, 0.0f, true);
        }
    }
    // Set after the camera work in every case: ApplyState has just put back the saved type, which
    // may be flying although walking was asked for.
    CGE_SetNavigationType(type);
    // The engine tells of no change it was asked for: the buttons follow
    // here, and a click on the mode's own button leaves it checked.
    UpdateNavigationButtons(true);
}

// Reads the type back from the engine instead of taking it as an argument, so the buttons show
// what is really in force. Both examine types check the same button.
void CHm3dViewer::UpdateNavigationButtons(bool setOptions)
{
    const int type = CGE_GetNavigationType();
    m_pUi->BtnNavWalk->setChecked(type == HM_NAV_WALK);
    m_pUi->BtnNavFly->setChecked(type == HM_NAV_FLY);
    m_pUi->BtnNavExamine->setChecked(type == HM_NAV_EXAMINE_LIKE || type == HM_NAV_EXAMINE);
    if (setOptions)
        SetNavigationOptionsToCGE();
}

void CHm3dViewer::SetNavigationOptionsToCGE()
{
    // The shortcuts depend on the mode, so this has to run again after the type changes; called
    // earlier it would set up the keys of the old mode.
    const int type = CGE_GetNavigationType();
    if (type == HM_NAV_WALK || type == HM_NAV_FLY)
    {
        CGE_SetVariableInt(0, m_pActions[eMenuWalkingEffect]->isChecked() ? 1 : 0);
        // Up and down on the keys U and J.
        CGE_SetNavigationInputShortcut(17, 85, 0, 0, 2);
        CGE_SetNavigationInputShortcut(18, 74, 0, 0, 1);
    }
    else if (type == HM_NAV_EXAMINE_LIKE || type == HM_NAV_EXAMINE)
        CGE_SetNavigationInputShortcut(32, 0, 0, 3, 0);
}

void CHm3dViewer::MenuMouseLookClick()
{
    // Variable 2 decides and both variables get the same new value, so they agree after each call
    // even if they differed before.
    const int v = CGE_GetVariableInt(2);
    CGE_SetVariableInt(2, v ? 0 : 1);
    CGE_SetVariableInt(3, v ? 0 : 1);
}

// ---- Viewpoints ----

void CHm3dViewer::RebuildViewpointsMenu()
{
    // The engine's viewpoints come first and in engine order, so an entry's position in the menu
    // equals its viewpoint index. MenuAddViewpointClick relies on this when it inserts an entry.
    m_pViewpointsMenu->clear();
    const int count = std::max(0, CGE_GetViewpointsCount());
    for (int i = 0; i < count; ++i)
    {
        // The name is measured with strnlen, so reading stays inside the buffer even if all 512
        // bytes were filled without a terminator.
        char name[512] = {};
        CGE_GetViewpointName(i, name, sizeof name);
        QAction* action = m_pViewpointsMenu->addAction(
            QString::fromUtf8(name, static_cast<qsizetype>(strnlen(name, sizeof name))));
        // MoveToViewpointClick serves all entries and finds its target in this number.
        action->setData(i);
        connect(action, &QAction::triggered, this, &CHm3dViewer::MoveToViewpointClick);
    }
    if (count > 0)
        m_pViewpointsMenu->addSeparator();
    const CHmLocalize* loc = HM_GetLoc();
    const int explore = loc->m_nSectionIdx[CHmLocalize::eExplore3DDlg];
    connect(m_pViewpointsMenu->addAction(QString(loc->LocalizeDlgString(explore, 12, "Add Viewpoint")) +
                                         QStringLiteral("...")),
            &QAction::triggered, this, &CHm3dViewer::MenuAddViewpointClick);
    connect(m_pViewpointsMenu->addAction(QString(loc->LocalizeDlgString(explore, 47, "Edit Viewpoints")) +
                                         QStringLiteral("...")),
            &QAction::triggered, this, &CHm3dViewer::MenuEditViewpointsClick);
    m_nCurrentViewpoint = 0;
    m_nViewpointCount = count;
}

// With five viewpoints, index 5 becomes 0 and -1 becomes 4, so previous and next run in a circle.
// With none, -1 stays -1, and the count test keeps that away from the engine.
void CHm3dViewer::MoveToViewpoint(int index, bool animated)
{
    index = HM_WrapViewpointIndex(index, m_nViewpointCount);
    m_nCurrentViewpoint = index;
    // A scene without viewpoints has nothing to move to.
    if (m_nViewpointCount > 0)
        CGE_MoveToViewpoint(index, animated);
    SetNavigationOptionsToCGE();
}

void CHm3dViewer::BtnViewPrevClick()
{
    MoveToViewpoint(m_nCurrentViewpoint - 1, true);
}

void CHm3dViewer::BtnViewNextClick()
{
    MoveToViewpoint(m_nCurrentViewpoint + 1, true);
}

void CHm3dViewer::BtnViewpointsClick()
{
    m_pViewpointsMenu->exec(QCursor::pos());
}

void CHm3dViewer::MoveToViewpointClick()
{
    // Without a sending action, as in a direct call, nothing moves.
    if (auto* action = qobject_cast<QAction*>(sender()))
        MoveToViewpoint(action->data().toInt(), true);
}

// Finds the project's record for an engine viewpoint index. Null means the two lists cannot be
// matched or there is no project; the tour then falls back to a pause of 990 ms.
const CHmViewpoint* CHm3dViewer::GetViewpoint(int index) const
{
    const CHmProject* project = HM_GetCore()->m_Project.get();
    if (!project || index < 0)
        return nullptr;
    // The engine's list follows the project's only when the scene holds every
    // floor, or there is just one.
    if (!project->m_Viewpoints.m_bAllFloors && project->GetFloorCount() != 1)
        return nullptr;
    return project->m_Viewpoints.SafeGetViewpoint(index);
}

namespace
{
// Longer than any camera flight between two viewpoints.
constexpr qint64 kTourMoveTimeoutMs = 30000;
} // namespace

// Asked after each round of events, because a handler may have destroyed this viewer, begun the
// program's exit or given the host another viewer. A viewer without a host may go on.
bool CHm3dViewer::TourMayContinue(const QPointer<CHm3dViewer>& self)
{
    if (!self || HM_GetCore()->m_bAppExiting)
        return false;
    IHm3dViewerHost* host = GetHost();
    return !host || host->Get3DViewer() == self.data();
}

// A click during a tour arrives nested, through processEvents of the running call, and just clears
// the flag that the outer loop watches. The tour does not wrap: of four viewpoints, started at
// index 1, it visits 2 and 3 and ends; started at 3 it does nothing.
void CHm3dViewer::BtnViewPlayClick()
{
    if (m_bRunning)
    {
        m_bRunning = false;
        return;
    }
    m_bRunning = true;
    if (m_nCurrentViewpoint >= m_nViewpointCount - 1)
    {
        m_bRunning = false;
        return;
    }
    const QPointer<CHm3dViewer> self(this);
    bool first = true;
    for (;;)
    {
        // The pause belongs to the viewpoint about to be left, so there is none before the first
        // move. The action is read on each round, so toggling it during a tour counts from the
        // next viewpoint.
        if (!first && m_pActions[eMenuPauseMovie]->isChecked())
        {
            // A record with a pause of 2 seconds gives 1000 * 2 - 10 = 1990 ms, or 199 sleeps of
            // 10 ms. A pause of 0 gives -10 and the loop is skipped.
            const int pause = HM_TourPauseMilliseconds(GetViewpoint(m_nCurrentViewpoint));
            for (int waited = 0; waited < pause; waited += 10)
            {
                QThread::msleep(10);
                QApplication::processEvents();
                // Returns rather than breaks: the line after the outer loop writes m_bRunning,
                // which must not happen once the viewer is gone.
                if (!TourMayContinue(self))
                    return;
                if (!m_bRunning)
                    break;
            }
            if (!m_bRunning)
                break;
        }
        first = false;
        MoveToViewpoint(m_nCurrentViewpoint + 1, true);
        // Stop and Escape end the wait for the camera, and an engine that
        // never says it arrived does not hold the window forever.
        QElapsedTimer moving;
        moving.start();
        while (CGE_GetVariableInt(4) > 0 && m_bRunning && moving.elapsed() < kTourMoveTimeoutMs)
        {
            // This loop holds the thread, so it steps and repaints the engine itself; the event
            // round after that is how Stop and Escape reach m_bRunning.
            QThread::msleep(10);
            CGE_Update();
            if (m_pGLWidget)
                m_pGLWidget->updateGL();
            QApplication::processEvents();
            if (!TourMayContinue(self))
                return;
        }
        if (m_nCurrentViewpoint >= m_nViewpointCount - 1 || !m_bRunning)
            break;
    }
    m_bRunning = false;
}

// Adds the camera's view in three places in turn: the engine's list, the menu and, through the
// viewpoints editor, the project.
void CHm3dViewer::MenuAddViewpointClick()
{
    const CHmLocalize* loc = HM_GetLoc();
    const CHmString title = loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eExplore3DDlg], 12, "Add Viewpoint");
    // The viewpoint goes into the viewpoints editor, which cannot start while
    // another editor holds the plan; that editor's work is the user's to
    // keep or drop, so it is named before any name is asked for.
    if (IHmSpecialEditor* other = HM_GetCore()->GetActiveEditor())
        if (other->GetID() != HmEditor_Viewpoints)
        {
            g_pAppHelper->MsgBox("Close the " + other->GetEditorLocalizedName() +
                                     " first; the viewpoint can be added after that.",
                                 title, HM_MB_ICONWARNING | HM_MB_OK, this, HmMsgButton_None, HmMsgButton_None);
            return;
        }
    CHmString name;
    if (!CHmRenameDialog::exec(this, title,
                               loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eRenameDlg], 2,
                                                      "Enter new name"),
                               CHmString(), name))
        return;
    CGE_AddViewpointFromCurrentView(name.c_str());

    // The old count is both the new index and the menu position. With three viewpoints, actions[3]
    // is the separator, so the entry lands above it with data 3; with none, it lands above the Add
    // entry.
    const int oldCount = m_nViewpointCount;
    QAction* entry = new QAction(QString(name), m_pViewpointsMenu);
    entry->setData(oldCount);
    connect(entry, &QAction::triggered, this, &CHm3dViewer::MoveToViewpointClick);
    const QList<QAction*> actions = m_pViewpointsMenu->actions();
    m_pViewpointsMenu->insertAction(oldCount < actions.size() ? actions[oldCount] : nullptr, entry);
    m_nCurrentViewpoint = oldCount;
    m_nViewpointCount = oldCount + 1;

    const int type = CGE_GetNavigationType();
    float c[12] = {};
    CGE_GetViewCoords(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11]);
    CHmAppCore* core = HM_GetCore();
    CHmProject* project = core->m_Project.get();
    // Without a project the viewpoint exists in the engine and the menu alone.
    if (!project)
        return;
    // The height is stored relative to standing height. With an avatar height of 170 cm, a camera
    // at y 1.75 on the ground floor is 0.05 m off, within the band that counts as standing, and is
    // stored as 0.
    const CHmViewpoint vp = HM_ViewpointFromCamera(name, c, type, *project, HM_GetOptions()->d3DAvatarHeight);
    // The viewpoints editor keeps the new viewpoint as one of its undo steps
    // and shows it selected on the plan.
    if (core->AddViewpointThroughEditor(vp))
        if (IHm3dViewerHost* host = GetHost())
            host->ActivateMainWindow();
}

void CHm3dViewer::MenuEditViewpointsClick()
{
    CHmAppCore* core = HM_GetCore();
    // An editor that is already active is not started again; the main window comes forward in
    // either case.
    if (core->m_pViewpointsEditor && !core->m_pViewpointsEditor->IsActive())
        core->ActivateViewpointsEditor(true, false);
    if (IHm3dViewerHost* host = GetHost())
        host->ActivateMainWindow();
}

// ---- Keys ----

bool CHm3dViewer::OnKeyPress(int key)
{
    // The result tells the caller whether the key was used up. The toggling keys change the action
    // first and then call its handler themselves, because toggle() does not emit triggered as a
    // click does.
    switch (key)
    {
    case Qt::Key_E:
        m_pActions[eMenuEdgeEnhance]->toggle();
        MenuEdgeEnhanceClick();
        return true;
    case Qt::Key_F:
        m_bShowFps = !m_bShowFps;
        if (!m_bShowFps)
            OnFpsCalculated(0);
        return true;
    case Qt::Key_G:
        MenuMouseLookClick();
        return true;
    case Qt::Key_L:
        CGE_SetVariableInt(8, CGE_GetVariableInt(8) != 1 ? 1 : 0);
        return true;
    case Qt::Key_O:
        m_pActions[eMenuSoftShadows]->toggle();
        MenuSoftShadowsClick();
        return true;
    case Qt::Key_Q:
        m_pActions[eMenuOcclusionCulling]->toggle();
        ApplyOcclusionCulling();
        return true;
    case Qt::Key_Escape:
        // Escape undoes one thing at a time: mouse look first, a running tour on the next press,
        // and with neither active the key is left to the caller.
        if (CGE_GetVariableInt(2) == 1)
        {
            MenuMouseLookClick();
            return true;
        }
        if (m_bRunning)
        {
            m_bRunning = false;
            return true;
        }
        return false;
    default:
        return false;
    }
}
