#pragma once

// What the docked panels share: the main toolbar they check their command's
// button on (none while a panel lives without the main window, as in its
// tests), the stored "x~y~w~h~" geometry kept on one screen, the dock area a
// panel sits in and the dock widths the panels of one side share.

#include <QRect>
#include <Qt>

#include "foundation/hmString.h"

class QDockWidget;
class QWidget;
class CHmMainToolbar;

namespace hm_panels
{

// The main window's toolbar, or null without a main window.
CHmMainToolbar* MainToolbar();
// Checks the main toolbar button of a command; nothing without a main window.
void CheckCommandButton(int code, bool check);
// True while the core shuts down: hiding panels then leaves the buttons alone.
bool IsAppExiting();

// Reads up to five "%d~" numbers; false when fewer than five could be read.
bool ReadFiveNumbers(const CHmString& text, int numbers[5]);
CHmString WriteFiveNumbers(int a, int b, int c, int d, int e);

// Keeps a rectangle inside an area: first the left and top edges, then the
// right and bottom ones (moving x or y back).
void KeepRectInArea(int& x, int& y, int width, int height, const QRect& area);
// The same against the available area of the screen at (x, y), or of the
// widget's own screen when no screen lies there.
void KeepRectOnScreen(int& x, int& y, int width, int height, QWidget* widget);

// 0 floating (the dock's position then goes to x, y), 2 docked on the right,
// else 1 (also without a dock).
int DockState(QWidget* panel, int& x, int& y);
// A visible dock of state 1 or 2 writes the panel's width to the shared
// width of its side.
void SaveDockWidth(QWidget* panel, int state);
// The shared width of the side a panel of that state docks on.
int DockWidthHint(int state);

QDockWidget* ParentDock(QWidget* panel);
// A dock titled like the panel and holding it, over the main window (none
// without one), allowed in those areas, its context menu left to the window.
QDockWidget* WrapInDock(QWidget* panel, const char* objectName, Qt::DockWidgetAreas areas);
// A panel's button follows it when it is hidden, except while the program
// shuts down and hides everything.
void UncheckUnlessExiting(int code);

}  // namespace hm_panels
