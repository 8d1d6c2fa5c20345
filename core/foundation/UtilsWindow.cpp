/*
 * Turns a window's place into text and back, and scales pixel lengths by one global factor. Saving
 * writes five fields, each closed by '|'; reading takes them in the same order and returns a
 * request that the header's templates apply to the widget, so both functions must change together.
 */
#include "foundation/UtilsWindow.h"

#include "foundation/AppHelper.h"

#include <QGuiApplication>

#include <algorithm>

double g_dHighDpiScale = 1.0;

// ---- High-DPI factor ------------------------------------------------------------------

void CHmUtils::SetHighDPIScaleFactor(double factor)
{
    g_dHighDpiScale = factor;
}

int CHmUtils::ScaleToHighDPI(int pixels)
{
    // Factors up to 1.1 count as no scaling. Above that, adding 0.5 before the cast rounds to the
    // nearest pixel: 15 at 1.5 gives 22.5, then 23.
    if (g_dHighDpiScale > 1.1)
        return (int)(pixels * g_dHighDpiScale + 0.5);
    return pixels;
}

// ---- Window places ----------------------------------------------------------------------

CHmString CHmUtils::WindowGeometryText(const SHmWindowGeometry& g)
{
    // Shifting by the distance between normal and current client area lets a maximised window save
    // its normal place: frame at 0, client left 8 now and 108 normally, gives x = 100.
    const int x = g.framePosition.x() + g.normalGeometry.left() - g.geometry.left();
    const int y = g.framePosition.y() + g.normalGeometry.top() - g.geometry.top();
    CHmString text;
    text.sprintf("%d|%d|%d|%d|%d|", g.normalGeometry.width(), g.normalGeometry.height(), x, y, g.maximized ? 1 : 0);
    return text;
}

SHmWindowPlacement CHmUtils::WindowPlacementFromText(const CHmString& text, int currentWidth, int currentHeight,
                                                     QScreen* ownScreen)
{
    int width = 0, height = 0, x = -1, y = -1;
    bool maximized = false;
    CHmStringTokenizerUtf8 fields(text, '|');
    for (int i = 0; i < 5 && fields.IsNextToken(); ++i)
    {
        const CHmString field = fields.GetNextToken();
        switch (i)
        {
        case 0:
            width = field.ToIntDef(0);
            break;
        case 1:
            height = field.ToIntDef(0);
            break;
        case 2:
            x = field.ToIntDef(-1);
            break;
        case 3:
            y = field.ToIntDef(-1);
            break;
        default:
            maximized = field == "1";
            break;
        }
    }
    SHmWindowPlacement p;
    // Missing or unreadable coordinates stay -1, and then no move is asked for.
    if (x != -1 && y != -1)
    {
        width = std::max(width, currentWidth);
        height = std::max(height, currentHeight);
        // Null when the point lies on no screen, for instance after a monitor was removed.
        QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
        if (!screen)
            screen = ownScreen;
        if (screen)
        {
            const QRect area = screen->availableGeometry();
            x = std::max(x, area.left());
            // right() is the last column inside the area: x 1500 with width 800 ends at 2299, so
            // for right() 1919 x becomes 1120.
            if (x + width - 1 > area.right())
                x = area.right() + 1 - width;
            y = std::max(y, area.top());
            if (y + height - 1 > area.bottom())
                y = area.bottom() + 1 - height;
        }
        p.move = true;
        p.x = x;
        p.y = y;
        p.width = width;
        p.height = height;
    }
    p.maximize = maximized || g_pAppHelper->IsTouchOnlyDevice();
    return p;
}

// The size is cut before the position is checked, as the position tests depend on it.
QRect CHmUtils::FitRectIntoArea(const QRect& rect, const QRect& area)
{
    QRect r = rect;
    if (r.width() > area.width())
        r.setWidth(area.width());
    if (r.height() > area.height())
        r.setHeight(area.height());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    if (r.right() > area.right())
        r.moveLeft(area.right() - r.width());
    if (r.bottom() > area.bottom())
        r.moveTop(area.bottom() - r.height());
    return r;
}
