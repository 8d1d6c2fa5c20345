/*
 * Replaces drawing by bookkeeping: each drawing call reduces its shape to a box and hands it to
 * Add, which widens it and merges it into the extent. Pen width, font and cursor are left behind
 * by the select and move calls for the drawing calls after them, so the order must be that of real
 * drawing. Text sizes come from the measuring context or, failing that, from an estimate based on
 * the font size.
 */
#include "graphics/ExtentDC.h"

#include <algorithm>
#include <cmath>

namespace
{
// Smoothing and rounding reach a pixel or so past what was asked for.
constexpr int kBleed = 2;

// Rounds up, so 12.2 gives 13, and caps at 100 million, which leaves room in an int for adding a
// coordinate.
int SaturatedRadius(double value)
{
    // Written as a negation so that NaN also ends up as 0.
    if (!(value > 0.0))
        return 0;
    return value > 1e8 ? 100000000 : static_cast<int>(std::ceil(value));
}
} // namespace

CHmExtentDC::CHmExtentDC(CHmDC* measure) : CHmDC(true, false), m_pMeasure(measure)
{
    m_bOffScreen = true;
}

void CHmExtentDC::AddTo(HmRECT& rect, bool replace) const
{
    // An empty extent leaves the rectangle untouched, even with replace.
    if (m_bEmpty)
        return;
    if (replace)
        rect = m_Extent;
    else
        HmUnionRect(&rect, &rect, &m_Extent);
}

int CHmExtentDC::GetDPI()
{
    return m_pMeasure ? m_pMeasure->GetDPI() : 96;
}

bool CHmExtentDC::EnableSmoothing(bool on)
{
    // The setters return the old value for the caller to restore. Smoothing does not alter the
    // extent, because Add allows for it in any case.
    const bool old = m_bSmoothing;
    m_bSmoothing = on;
    return old;
}

bool CHmExtentDC::SetInterpolationQuality(bool smooth)
{
    const bool old = m_bInterpolation;
    m_bInterpolation = smooth;
    return old;
}

int CHmExtentDC::SetBkMode(int mode)
{
    const int old = m_nBkMode;
    m_nBkMode = mode;
    return old;
}

unsigned CHmExtentDC::SetBkColor(unsigned colour, unsigned char)
{
    const unsigned old = m_nBkColor;
    m_nBkColor = colour;
    return old;
}

void CHmExtentDC::SelectPen_int(unsigned, int width, unsigned, unsigned char)
{
    // The clamp bounds the growth in Add: the widest pen, 10000, reaches 7071 pixels.
    m_nPenWidth = std::clamp(width, 0, 10000);
}

void CHmExtentDC::SelectFont_int(const CHmFont& font)
{
    m_Font = font;
    // The measuring context must hold the same font, or its sizes would not fit the text drawn
    // here.
    if (m_pMeasure)
        m_pMeasure->SelectFont_int(font);
}

void CHmExtentDC::Add(int left, int top, int right, int bottom)
{
    // A pen of width 10 reaches 8 pixels, plus 2 of bleed: a line from (0, 0) to (100, 0) covers
    // (-10, -10) to (110, 10). Corners may come in any order.
    const int grow = (m_nPenWidth <= 1 ? 0 : HM_SquareEndReach(m_nPenWidth)) + kBleed;
    const HmRECT r{std::min(left, right) - grow, std::min(top, bottom) - grow, std::max(left, right) + grow,
                   std::max(top, bottom) + grow};
    // The first box replaces the stored rectangle, which is stale after Reset and would otherwise
    // be merged in.
    if (m_bEmpty)
        m_Extent = r;
    else
        HmUnionRect(&m_Extent, &m_Extent, &r);
    m_bEmpty = false;
}

void CHmExtentDC::AddPoints(const HmPOINT* points, int count)
{
    if (!points || count <= 0)
        return;
    int left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i)
    {
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    Add(left, top, right, bottom);
}

void CHmExtentDC::AddAround(int x, int y, int radius)
{
    Add(x - radius, y - radius, x + radius, y + radius);
}

int CHmExtentDC::FontPixels() const
{
    // Points to pixels at 96 per inch: 12 points give 16. Sizes below 1 count as 1, so the
    // estimate never drops to zero.
    return SaturatedRadius(std::max(1.0, m_Font.m_dSize) * 96.0 / 72.0);
}

void CHmExtentDC::Line(int x1, int y1, int x2, int y2)
{
    Add(x1, y1, x2, y2);
    m_Cursor = HmPOINT{x2, y2};
}

void CHmExtentDC::MoveTo(int x, int y)
{
    m_Cursor = HmPOINT{x, y};
}

void CHmExtentDC::LineTo(int x, int y)
{
    Add(m_Cursor.x, m_Cursor.y, x, y);
    m_Cursor = HmPOINT{x, y};
}

void CHmExtentDC::Rectangle(int left, int top, int right, int bottom)
{
    Add(left, top, right, bottom);
}

void CHmExtentDC::RoundRect(int left, int top, int right, int bottom, int)
{
    // The rounding only takes away from the corners, so the plain box covers it.
    Add(left, top, right, bottom);
}

void CHmExtentDC::Ellipse(int left, int top, int right, int bottom)
{
    Add(left, top, right, bottom);
}

void CHmExtentDC::Pie(int left, int top, int right, int bottom, int, int, int, int, float, float)
{
    // The box of the whole ellipse is taken, whatever the angles.
    Add(left, top, right, bottom);
}

void CHmExtentDC::Arc(int left, int top, int right, int bottom, int, int, int, int, float, float)
{
    Add(left, top, right, bottom);
}

void CHmExtentDC::Polygon(const HmPOINT* points, int count)
{
    AddPoints(points, count);
}

void CHmExtentDC::Polyline(const HmPOINT* points, int count)
{
    AddPoints(points, count);
    // A following LineTo or PolyBezierTo starts from this last point.
    if (points && count > 0)
        m_Cursor = points[count - 1];
}

void CHmExtentDC::PolyBezier(const HmPOINT* points, int count)
{
    // A Bezier segment stays inside the hull of its control points.
    AddPoints(points, count);
    if (points && count > 0)
        m_Cursor = points[count - 1];
}

void CHmExtentDC::PolyBezierTo(const HmPOINT* points, int count)
{
    // The curve starts at the cursor, which is not among the points. It has to be added before
    // PolyBezier moves the cursor.
    Add(m_Cursor.x, m_Cursor.y, m_Cursor.x, m_Cursor.y);
    PolyBezier(points, count);
}

void CHmExtentDC::SetPixelV(int x, int y, unsigned)
{
    Add(x, y, x, y);
}

void CHmExtentDC::DrawText(const CHmString& text, HmRECT& box, unsigned flags, unsigned colour, bool label)
{
    const bool measureOnly = (flags & 0x400) != 0;
    HmRECT measured = box;
    // Bit 0x400 asks for the size alone. It is added here, and the work is done on a copy, so the
    // caller's box changes only when the caller set that bit.
    if (m_pMeasure)
        m_pMeasure->DrawText(text, measured, flags | 0x400, colour, label);
    else
    {
        // Every line as wide as the widest could be, and a line a word.
        HmSIZE size{0, 0};
        GetTextExtentPoint(text, size);
        measured.right = measured.left + size.cx;
        // At 12 points a line is taken as 32 high, so three words give 4 * 32 = 128.
        measured.bottom = measured.top + size.cy * (1 + static_cast<int>(text.Split(' ').size()));
    }
    if (measureOnly)
    {
        box = measured;
        return;
    }
    if (std::fabs(m_Font.m_dAngle) > 1e-7)
    {
        const int w = std::max(box.right - box.left, measured.right - measured.left);
        const int h = std::max(box.bottom - box.top, measured.bottom - measured.top);
        // The text may turn to any side of the box's corner, so the diagonal is the radius: 30 by
        // 40 gives 50.
        AddAround(box.left, box.top, SaturatedRadius(std::hypot(w, h)));
        return;
    }
    // Aligned text may lie anywhere along the box: the box's own span plus
    // the measured size on each side covers every alignment.
    const int w = measured.right - measured.left, h = measured.bottom - measured.top;
    // With bit 0x100 the text may leave its box: a box from 0 to 50 with text 80 wide spans -30 to
    // 80. Without the bit only the box counts.
    if (flags & 0x100)
        Add(std::min(box.left, box.right - w), std::min(box.top, box.bottom - h), std::max(box.right, box.left + w),
            std::max(box.bottom, box.top + h));
    else
        Add(box.left, box.top, box.right, box.bottom);
}

void CHmExtentDC::TextOut(const CHmString& text, int x, int y, unsigned flags, unsigned)
{
    HmRECT box{0, 0, 0, 0};
    if (m_pMeasure && m_pMeasure->GetTextOutBounds(text, x, y, flags, box))
    {
        Add(box.left, box.top, box.right, box.bottom);
        return;
    }
    HmSIZE size{0, 0};
    GetTextExtentPoint(text, size);
    // Turned or not, and whichever of its points the text is placed by, it
    // stays within its width and height of the point.
    AddAround(x, y, SaturatedRadius(static_cast<double>(size.cx) + size.cy));
}

bool CHmExtentDC::GetTextExtentPoint(const CHmString& text, HmSIZE& size)
{
    if (m_pMeasure && m_pMeasure->GetTextExtentPoint(text, size))
        return true;
    // Each character is taken to be as wide as the font is high: five at 16 pixels give 80 by 32.
    const int px = FontPixels();
    size.cx = SaturatedRadius(static_cast<double>(text.Length()) * px);
    size.cy = SaturatedRadius(2.0 * px);
    return true;
}

void CHmExtentDC::DrawPicture(int x, int y, int w, int h, double angle, CHmPicBuf*, bool)
{
    if (std::fabs(angle) < 1e-7)
    {
        Add(x, y, x + w, y + h);
        return;
    }
    // Turned about its corner or its centre, it stays within its diagonal
    // of the corner.
    AddAround(x, y, SaturatedRadius(std::hypot(static_cast<double>(w), static_cast<double>(h))));
}

void CHmExtentDC::DrawPictureRect(int x, int y, int w, int h, CHmPicBuf*, int, int, int, int, bool)
{
    // The source rectangle has no influence on where the pixels land.
    Add(x, y, x + w, y + h);
}
