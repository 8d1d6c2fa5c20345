// Nothing the desktop window offers may be silent: every enabled entry of the
// menus, the main toolbar and the plan's context menus either changes
// something (the project, the view, a setting, a panel, the selection, the
// clipboard, the editor), opens a window, or shows a message. Each entry is
// chosen once in a fresh window on the sample, and what the user could see
// before and after is compared.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QMimeData>
#include <QToolBar>
#include <QWidgetAction>

#include <functional>
#include <set>

#include "document/Floor.h"
#include "editors/SpecialEditorInterface.h"
#include "foundation/MyIniFile.h"
#include "foundation/Options.h"
#include "mainwindow/MainRenderArea.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/MainWindowTestSupport.h"

namespace
{

// Where an entry is found: a menu of the bar (by its place), the main
// toolbar, or a context menu rebuilt for an object (-1: the empty plan).
enum class EHmPlace
{
    MenuBar,
    Toolbar,
    ObjectMenu,
    PlanMenu
};

struct SHmEntry
{
    EHmPlace place;
    std::vector<int> path; // positions from the top menu down
    int code;
    QString text;
};

// Commands whose work leaves the test process: they hand a file or address
// to the desktop, ask the program's web site, start another instance or end
// the program. The desktop hand-over and the version check have their own tests.
const std::set<int> kLeavesTheProcess = {81, 116, 117, 118, 119, 120, 121, 126};
// The 3D window needs an OpenGL context, which the off-screen platform lacks;
// the real-window tests open it.
const std::set<int> kNeedsOpenGL = {68};

int CodeOf(QAction* action)
{
    auto* own = dynamic_cast<CHmAction*>(action);
    return own ? own->GetCode() : -1;
}

QMenu* ContextMenu(CHmMainWindow* window, EHmPlace place)
{
    if (place == EHmPlace::ObjectMenu)
    {
        window->RebuildContextMenu(HM_GetCore()->m_nFirstSelected);
        return window->m_pObjectContextMenu;
    }
    window->RebuildContextMenu(-1);
    return window->m_pProjectContextMenu;
}

// The state every entry is chosen in, so that the commands that work on a
// selection, an order or a clipboard have something to work on: three
// copies of the sample's first object one over the other, the middle one
// selected (so it can go forward and backward and has others of its type),
// the clipboard holding another object, and the view zoomed in once.
void Prepare(CHmWindowUnderTest& window)
{
    CHmAppCore* core = window.Core();
    CHmFloor* floor = core->m_pProject->GetFloor();
    core->ClearSelection(false);
    core->AddToSelection(1, false);
    QApplication::clipboard()->setText(core->CopySelectedObjectsToClipboard());
    const CHmPart first = floor->m_Parts[0];
    for (int i = 0; i < 3; ++i)
    {
        int index = -1;
        *floor->GetNewObject(&index, true) = first;
    }
    core->ClearSelection(false);
    core->AddToSelection(floor->m_nPartCount - 2, false);
    window->ZoomIn();
}

void Collect(QMenu* menu, EHmPlace place, std::vector<int> path, std::vector<SHmEntry>& out)
{
    const QList<QAction*> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i)
    {
        QAction* action = actions[i];
        std::vector<int> here = path;
        here.push_back(i);
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
            continue;
        if (QMenu* sub = action->menu())
            Collect(sub, place, here, out);
        else
            out.push_back({place, here, CodeOf(action), action->text()});
    }
}

QAction* Find(CHmMainWindow* window, const SHmEntry& entry)
{
    QList<QAction*> actions;
    switch (entry.place)
    {
    case EHmPlace::MenuBar:
        actions = window->menuBar()->actions();
        break;
    case EHmPlace::Toolbar:
        actions = window->GetMainToolbar()->actions();
        break;
    case EHmPlace::ObjectMenu:
    case EHmPlace::PlanMenu:
        actions = ContextMenu(window, entry.place)->actions();
        break;
    }
    QAction* action = nullptr;
    for (int step : entry.path)
    {
        if (step >= actions.size())
            return nullptr;
        action = actions[step];
        if (action->menu())
            actions = action->menu()->actions();
    }
    return action;
}

// What the user can see of the program, as text.
std::string Fingerprint(CHmWindowUnderTest& window)
{
    CHmAppCore* core = window.Core();
    CHmMainWindow* w = window.Window();
    std::string print;
    const CHmString saved = window.Host().DataPath("fingerprint.vep");
    core->m_pProject->SaveToFile(saved, false, nullptr);
    print += CHmTestHost::ReadFile(saved) + "\n";
    CHmStringWriter settings;
    HM_GetOptions()->SaveToRegistry(&settings);
    print += settings.GetText().str();
    print += "\nzoom " + std::to_string(core->m_dZoom) + " editor " +
             std::to_string(core->m_pActiveEditor ? core->m_pActiveEditor->GetID() : -1) + " state " +
             std::to_string(core->m_nInterActionState) + " selected " + std::to_string(core->GetSelCount()) + " more " +
             std::to_string(core->m_bAddMoreMode) + " undo " + std::to_string(core->CanUndo()) + " redo " +
             std::to_string(core->CanRedo()) + " floor " + std::to_string(core->m_pProject->m_nCurrentFloor) +
             " floors " + std::to_string(core->m_pProject->GetFloorCount()) + " modified " +
             std::to_string(core->m_pProject->IsModified()) + " path " + core->m_sProjectPath.str();
    const QPoint origin = w->GetRenderArea()->GetViewOrigin();
    print += " origin " + std::to_string(origin.x()) + "," + std::to_string(origin.y());
    for (QDockWidget* dock : w->findChildren<QDockWidget*>())
        print += " dock " + dock->objectName().toStdString() + std::to_string(dock->isVisibleTo(w));
    // Views laid over the window, such as the button hints.
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(w) && !child->objectName().isEmpty())
            print += " over " + child->objectName().toStdString();
    for (QToolBar* bar : w->findChildren<QToolBar*>())
        print += " bar " + std::to_string(bar->isVisibleTo(w));
    for (QAction* action : w->findChildren<QAction*>())
        if (action->isCheckable())
            print += action->isChecked() ? "1" : "0";
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && !qobject_cast<QMenu*>(top))
            print += " window " + top->windowTitle().toStdString();
    print += " clipboard " + QApplication::clipboard()->text().toStdString() + " " +
             QApplication::clipboard()->mimeData()->formats().join(",").toStdString();
    print += " status " + w->statusBar()->currentMessage().toStdString();
    return print;
}

} // namespace

TEST(EveryCommand, EachEnabledEntryActsOpensAWindowOrShowsAMessage)
{
    std::vector<SHmEntry> entries;
    {
        CHmWindowUnderTest window;
        Prepare(window);
        for (QAction* top : window->menuBar()->actions())
            if (top->menu())
                Collect(top->menu(), EHmPlace::MenuBar, {static_cast<int>(window->menuBar()->actions().indexOf(top))},
                        entries);
        const QList<QAction*> bar = window->GetMainToolbar()->actions();
        for (int i = 0; i < bar.size(); ++i)
            if (!bar[i]->isSeparator() && bar[i]->isVisible() && bar[i]->isEnabled() && !bar[i]->menu() &&
                !qobject_cast<QWidgetAction*>(bar[i]))
                entries.push_back({EHmPlace::Toolbar, {i}, CodeOf(bar[i]), bar[i]->text()});
        Collect(ContextMenu(window.Window(), EHmPlace::PlanMenu), EHmPlace::PlanMenu, {}, entries);
        Collect(ContextMenu(window.Window(), EHmPlace::ObjectMenu), EHmPlace::ObjectMenu, {}, entries);
    }
    ASSERT_GT(entries.size(), 60u);

    std::vector<std::string> silent;
    for (const SHmEntry& entry : entries)
    {
        if (kLeavesTheProcess.count(entry.code) || kNeedsOpenGL.count(entry.code))
            continue;
        CHmWindowUnderTest window;
        Prepare(window);
        QAction* action = Find(window.Window(), entry);
        ASSERT_NE(action, nullptr) << entry.text.toStdString();
        const std::string before = Fingerprint(window);
        // Every window the entry opens is seen and closed: message boxes,
        // file dialogs, the program's own dialogs and popup menus.
        int opened = 0;
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout,
                         [&opened]()
                         {
                             if (QWidget* popup = QApplication::activePopupWidget())
                             {
                                 ++opened;
                                 popup->close();
                             }
                             else if (QWidget* modal = QApplication::activeModalWidget())
                             {
                                 ++opened;
                                 if (auto* dialog = qobject_cast<QDialog*>(modal))
                                     dialog->reject();
                                 else
                                     modal->close();
                             }
                         });
        closer.start();
        action->trigger();
        QCoreApplication::processEvents();
        closer.stop();
        if (opened > 0)
            continue;
        if (Fingerprint(window) == before)
            silent.push_back(std::to_string(entry.code) + " " + entry.text.toStdString() + " (place " +
                             std::to_string(static_cast<int>(entry.place)) + ")");
    }
    std::string list;
    for (const std::string& s : silent)
        list += "\n  " + s;
    EXPECT_TRUE(silent.empty()) << "entries that did nothing and said nothing:" << list;
}
