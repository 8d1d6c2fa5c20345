#pragma once

// The widget forms of CHmUtils' window operations. They are templates over
// the widget class so that the core itself needs only the toolkit's Gui
// module; the GUI includes this header and passes its widgets.

#include "foundation/Utils.h"

#include <QPoint>
#include <QRect>
#include <QScreen>

// What the geometry text is made of.
struct SHmWindowGeometry
{
    QRect normalGeometry; // client area in the normal (not maximised) state
    QRect geometry;       // client area now
    QPoint framePosition; // position of the frame now
    bool maximized = false;
};

// What restoring a geometry text asks for.
struct SHmWindowPlacement
{
    bool move = false; // move to (x, y) and resize to width x height
    int x = 0, y = 0, width = 0, height = 0;
    bool maximize = false;
};

template <class TWidget> CHmString CHmUtils::SaveWindowPosAndSize(TWidget* widget)
{
    SHmWindowGeometry g;
    g.normalGeometry = widget->normalGeometry();
    g.geometry = widget->geometry();
    g.framePosition = widget->pos();
    g.maximized = (widget->windowState() & Qt::WindowMaximized) != 0;
    return WindowGeometryText(g);
}

template <class TWidget> void CHmUtils::LoadWindowPosAndSize(TWidget* widget, const CHmString& text)
{
    const SHmWindowPlacement p = WindowPlacementFromText(text, widget->width(), widget->height(), widget->screen());
    if (p.move) {
        widget->move(p.x, p.y);
        widget->resize(p.width, p.height);
    }
    if (p.maximize)
        widget->setWindowState(widget->windowState() | Qt::WindowMaximized);
}

template <class TWidget> void CHmUtils::EnsureWindowVisibleOnScreen(TWidget* widget)
{
    if (QScreen* screen = widget->screen())
        widget->setGeometry(FitRectIntoArea(widget->geometry(), screen->availableGeometry()));
}
