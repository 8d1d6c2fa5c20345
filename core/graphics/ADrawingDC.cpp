/*
 * Keeps stacks of selected pens, brushes and fonts above the device operations, and gives default
 * versions of the batch and picture calls. SelectPen and SelectBrush convert the colour with C2G,
 * settle the alpha, pass both to the device and push the same values. A SelectOld call pops the
 * top entry and selects the one below it again, so selections must be undone innermost first.
 * Stored colours are already converted, so restoring calls the device directly; going through
 * SelectPen again would fade a faded colour twice.
 */
#include "graphics/ADrawingDC.h"

#include "graphics/PicBuf.h"

namespace {
CHmDC::HmNewDCFactory g_pfnNewDC = nullptr;
}

CHmDC::CHmDC(bool quality, bool grey)
    : m_nColorMode(grey ? ColorModeGray : ColorModeNormal), m_bQuality(quality)
{
}

CHmDC::~CHmDC() = default;

void CHmDC::SetNewDCFactory(HmNewDCFactory factory)
{
    g_pfnNewDC = factory;
}

CHmDC* CHmDC::CreateNewDC(int w, int h, bool quality)
{
    return g_pfnNewDC ? g_pfnNewDC(w, h, quality) : nullptr;
}

unsigned CHmDC::C2G(unsigned c) const
{
    const unsigned r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    // The average goes into all three bytes: 0x0000FF gives 255 / 3 = 85, hence 0x555555.
    if (m_nColorMode == ColorModeGray)
        return ((r + g + b) / 3) * 0x010101u;
    // Channels land between 0xA0 (from 0) and 0xDF (from 255: 63 + 160 = 223), so none carries
    // into its neighbour.
    if (m_nColorMode == ColorModeFaded)
        return (r / 4 + 0xA0) | ((g / 4 + 0xA0) << 8) | ((b / 4 + 0xA0) << 16);
    return c & 0xFFFFFF;
}

void CHmDC::SelectPen(unsigned style, int width, unsigned colour, unsigned char alpha)
{
    const unsigned c = C2G(colour);
    if (m_bKeepSameAlpha)
    {
        // While the flag is set, 255 stands for the remembered alpha: selecting with 128 and then
        // with 255 uses 128 both times.
        if (alpha == 255)
            alpha = m_nPenAlpha;
        else
            m_nPenAlpha = alpha;
    }
    SelectPen_int(style, width, c, alpha);
    m_vecPens.push_back({style, width, c, alpha});
}

void CHmDC::SelectBrush(unsigned type, unsigned colour, int hatch, unsigned char alpha)
{
    const unsigned c = C2G(colour);
    if (m_bKeepSameAlpha)
    {
        if (alpha == 255)
            alpha = m_nBrushAlpha;
        else
            m_nBrushAlpha = alpha;
    }
    SelectBrush_int(type, c, hatch, alpha);
    m_vecBrushes.push_back({type, c, hatch, alpha});
}

// Styles 2 to 6 become hatches 0 to 4 and later ones hatch 5. Every route ends in one SelectBrush
// call, so it adds exactly one entry to the brush stack.
void CHmDC::SelectHatchBrush(unsigned colour, EHmFillStyle style, unsigned char alpha, unsigned background)
{
    const int s = (int)style;
    unsigned type = 2;
    int hatch = 0;
    if ((colour >> 24) == 0xEF || s == 1)
    {
        type = 1;
        hatch = 0;
    }
    else if (s == 0)
    {
        SelectBrush(0, colour, 0, alpha);
        return;
    }
    else
        hatch = (s >= 2 && s <= 6) ? s - 2 : 5;
    unsigned brushColour = colour;
    // With a background given, the two colours change places: colour goes to SetBkColor and
    // background becomes the brush colour.
    if (background != 0xEEFFFFFE && s != 0)
    {
        // Repeats the alpha rule of SelectBrush, which runs only after the background has been
        // set.
        const unsigned char a = (m_bKeepSameAlpha && alpha == 255) ? m_nBrushAlpha : alpha;
        SetBkColor(colour, a);
        SetBkMode(2);
        brushColour = background & 0xFFFFFF;
    }
    SelectBrush(type, brushColour, hatch, alpha);
}

void CHmDC::SelectFont(const CHmFont& font)
{
    SelectFont_int(font);
    m_vecFonts.push_back(font);
}

void CHmDC::SelectOldPen()
{
    if (m_vecPens.empty())
        return;
    m_vecPens.pop_back();
    if (!m_vecPens.empty())
    {
        const CHmPen& p = m_vecPens.back();
        SelectPen_int(p.style, p.width, p.color, p.alpha);
    }
}

void CHmDC::SelectOldBrush()
{
    if (m_vecBrushes.empty())
        return;
    m_vecBrushes.pop_back();
    // An emptied stack puts solid white on the device, matching what GetCurrentBrushColor reports
    // then; SelectOldPen makes no device call in that case.
    if (!m_vecBrushes.empty())
    {
        const CHmBrush& b = m_vecBrushes.back();
        SelectBrush_int(b.type, b.color, b.hatch, b.alpha);
    }
    else
        SelectBrush_int(0, 0xFFFFFF, 0, 255);
}

void CHmDC::SelectOldFont()
{
    if (m_vecFonts.empty())
        return;
    m_vecFonts.pop_back();
    if (!m_vecFonts.empty())
        SelectFont_int(m_vecFonts.back());
}

void CHmDC::ClearOldPensAndBrushes()
{
    // Only the records go; the device keeps what was last selected.
    m_vecPens.clear();
    m_vecBrushes.clear();
    m_vecFonts.clear();
}

unsigned CHmDC::GetCurrentPenColor() const
{
    return m_vecPens.empty() ? 0u : m_vecPens.back().color;
}

unsigned CHmDC::GetCurrentBrushColor() const
{
    return m_vecBrushes.empty() ? 0xFFFFFFu : m_vecBrushes.back().color;
}

bool CHmDC::IsPenNeeded() const
{
    return !m_vecPens.empty() && m_vecPens.back().style != 5;
}

bool CHmDC::IsBrushNeeded() const
{
    return !m_vecBrushes.empty() && m_vecBrushes.back().type != 1;
}

bool CHmDC::GetCurrentFont(CHmFont& out) const
{
    if (m_vecFonts.empty())
        return false;
    out = m_vecFonts.back();
    return true;
}

bool CHmDC::SetKeepSameAlpha(bool keep)
{
    const bool previous = m_bKeepSameAlpha;
    m_bKeepSameAlpha = keep;
    // Forgets the remembered alphas, so turning the flag on again starts from opaque.
    if (!keep)
        m_nPenAlpha = m_nBrushAlpha = 255;
    return previous;
}

void CHmDC::SelectGradientBrush(unsigned colour1, unsigned colour2, int angle, HmRECT& box)
{
    const unsigned a = C2G(colour1), b = C2G(colour2);
    unsigned mixed = 0;
    for (int shift = 0; shift < 24; shift += 8)
        mixed |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
    // Only records an entry, with the channel averages as its colour: 0x0000FF and 0xFF0000 give
    // 0x7F007F. SelectOldBrush can then pop it like any other brush.
    m_vecBrushes.push_back({0, mixed, 0, 255});
}

void CHmDC::SelectTextureBrush(double scale, double angle, int offsetX, int offsetY, CHmPicBuf* picture)
{
    m_vecBrushes.push_back({0, 0xC0C0C0, 0, 255});
}

void CHmDC::Ellipses(const HmRECT* boxes, int count)
{
    for (int i = 0; boxes && i < count; ++i)
        Ellipse(boxes[i].left, boxes[i].top, boxes[i].right, boxes[i].bottom);
}

void CHmDC::BezierOutline(const HmPOINT* points, int count)
{
    if (!points || count < 1)
        return;
    BeginPath();
    MoveTo(points[0].x, points[0].y);
    // The first point is already the current position, so 4 points pass 3 on and make one curve.
    PolyBezierTo(points + 1, count - 1);
    EndPath();
    StrokeAndFillPath();
}

void CHmDC::Rectangles(const HmRECT* boxes, int count)
{
    for (int i = 0; boxes && i < count; ++i)
        Rectangle(boxes[i].left, boxes[i].top, boxes[i].right, boxes[i].bottom);
}

void CHmDC::Lines(const HmPOINT* ends, int count)
{
    for (int i = 0; ends && i < count; ++i)
        Line(ends[2 * i], ends[2 * i + 1]);
}

void CHmDC::DrawPictureRect(int x, int y, int w, int h, CHmPicBuf* picture, int sx, int sy, int sw, int sh,
                            bool smooth)
{
    if (!picture || !picture->m_pPixels || sw <= 0 || sh <= 0)
        return;
    // A source rectangle outside the picture would make the header read
    // outside its rows; such a call draws nothing.
    if (sx < 0 || sy < 0 || sx + sw > picture->m_nWidth || sy + sh > picture->m_nHeight)
        return;
    CHmPicBuf* header = CHmPicBuf::CreateHeaderOver(picture, sx, sy, sw, sh);
    DrawPicture(x, y, w, h, 0, header, smooth);
    // The header was made over the picture's own pixels, so it lets go of them before it is
    // released.
    header->DetachPixels();
    header->Release();
}
