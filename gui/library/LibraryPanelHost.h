#pragma once

// What the library windows ask of the main window, which is built above them:
// its commands, its plan view, the check marks of its toolbar, popovers and its
// left dock area. The main window installs its own host at start; without one
// (the library windows' own tests) the defaults answer: no command runs, a
// popover is a plain modal run and pictures load as they are.

#include <QPixmap>
#include <QString>

class QDialog;
class QDockWidget;
class QToolBar;
class QWidget;

class IHmLibraryPanelHost
{
public:
    virtual ~IHmLibraryPanelHost() = default;

    // The main window and its plan view widget; null without them.
    virtual QWidget* MainWindow() { return nullptr; }
    virtual QWidget* PlanWidget() { return nullptr; }
    // A main window command, as its menus and buttons send it.
    virtual void DoCommand(int code, int index);
    virtual void CheckCommandButton(int code, bool check);
    // Runs a placed and sized dialog as a popover pointing at the anchor (may
    // be null); the dialog's result.
    virtual int ShowDialogAsPopover(QDialog* dialog, QWidget* anchor);
    // Places the library object at the centre of the visible plan; its slot
    // or -1.
    virtual int AddObjectFromLibraryWithIdx(int index);
    // The dock joins the window's left dock area.
    virtual void AddLeftDock(QDockWidget* dock);
    // A picture of the program's resources at the window's scale; size 0 is
    // the icon size of the toolbars.
    virtual QPixmap ScaledPixmap(const QString& path, int size, bool darkRecolour, bool mirrorInRtl);
    virtual double DpiScaleFactor() { return 1.0; }
    // Gives every button of a dialog's toolbar a square size: the touch size
    // on a touch interface, scaled for the screen.
    virtual void AdaptToolbarForTouch(QToolBar* toolbar, int normalSize, int touchSize);
    // The window icon of a command's main action, when it has one.
    virtual void SetCommandIcon(QWidget*, int) {}
};

// Never null: the installed host or the defaults.
IHmLibraryPanelHost* HM_GetLibraryPanelHost();
// The caller keeps ownership; null restores the defaults.
void HM_SetLibraryPanelHost(IHmLibraryPanelHost* host);
