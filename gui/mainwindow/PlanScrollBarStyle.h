#pragma once

#include <QProxyStyle>

// The plan view's scroll bars as the application's style draws them, drawn
// in strips of a few rows each, over the window's colour.
//
// The toolkit's raster painter hands every fill or line of more than about
// a hundred spans to its thread pool when the painter has no clip of its
// own, and waits for it. A bar the height of the window is such a fill many
// times over, and its edges such lines; the pool's wake-ups made each repaint
// of a bar about a millisecond, paid on every scroll and zoom step. A strip
// of at most kStripRows rows, drawn with a clip, is drawn on the window's
// thread.
class CHmPlanScrollBarStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // A style like the application's (its base is made anew by name; the
    // application keeps its own).
    CHmPlanScrollBarStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    static constexpr int kStripRows = 64;
};
