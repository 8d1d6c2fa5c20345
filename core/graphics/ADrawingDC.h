#pragma once

// The one abstract drawing surface of the core. The device layer (the pure
// virtual operations) is supplied by the platform; the stack layer on top
// keeps every selected pen, brush and font so that drawers can undo their
// selections innermost first, and applies the colour mode before a colour
// reaches the device.

#include "foundation/Decimal.h"
#include "foundation/hmString.h"
#include "graphics/Materials.h"

#include <vector>

class CHmPicBuf;

// A size in device pixels. It belongs with the device points and rectangles;
// it lives here until those define it.
struct HmSIZE
{
    int cx;
    int cy;
};

// Fill styles of objects, walls and rooms; the drawing context turns them
// into brushes.
enum EHmFillStyle : int
{
    HmFillSolid = 0,
    HmFillNone = 1,
    HmFillHorizontal = 2,
    HmFillVertical = 3,
    HmFillForwardDiagonal = 4,
    HmFillBackwardDiagonal = 5,
    HmFillCross = 6,
    HmFillDiagonalCross = 7
};

class CHmDC
{
public:
    enum EHmColorMode
    {
        ColorModeNormal = 0,
        ColorModeGray = 1,
        ColorModeFaded = 2
    };

    struct CHmPen
    {
        unsigned style = 0;
        int width = 0;
        unsigned color = 0;
        unsigned char alpha = 255;
    };

    struct CHmBrush
    {
        unsigned type = 0;  // 0 solid, 1 hollow, 2 hatched
        unsigned color = 0;
        int hatch = 0;      // 0 horizontal .. 5 diagonal cross
        unsigned char alpha = 255;
    };

    CHmDC(bool quality, bool grey);

    // Device layer, in table order.
    virtual ~CHmDC();
    virtual int GetDPI() = 0;
    virtual bool EnableSmoothing(bool on) = 0;
    virtual bool SetInterpolationQuality(bool smooth) = 0;
    virtual void SelectGradientBrush(unsigned colour1, unsigned colour2, int angle, HmRECT& box);
    virtual void SelectTextureBrush(double scale, double angle, int offsetX, int offsetY, CHmPicBuf* picture);
    virtual int GetBkMode() = 0;
    virtual int SetBkMode(int mode) = 0;
    virtual unsigned GetBkColor() = 0;
    virtual unsigned SetBkColor(unsigned colour, unsigned char alpha) = 0;
    virtual void SelectPen_int(unsigned style, int width, unsigned colour, unsigned char alpha) = 0;
    virtual void SelectBrush_int(unsigned type, unsigned colour, int hatch, unsigned char alpha) = 0;
    virtual void SelectFont_int(const CHmFont& font) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void RoundRect(int left, int top, int right, int bottom, int radius) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    // The ellipses one after another with the current pen and brush, as that
    // many Ellipse calls draw them; a context may draw them faster.
    virtual void Ellipses(const HmRECT* boxes, int count);
    // The same for rectangles, as that many Rectangle calls draw them.
    virtual void Rectangles(const HmRECT* boxes, int count);
    // The lines from ends[2i] to ends[2i + 1] one after another, as that
    // many Line calls draw them; a context may draw them faster.
    virtual void Lines(const HmPOINT* ends, int count);
    // A closed outline from points[0] through the Bezier curves of the
    // points after it (three a curve), stroked and filled, as BeginPath,
    // MoveTo, PolyBezierTo, EndPath and StrokeAndFillPath draw it; a context
    // may keep what it made of an outline drawn before.
    virtual void BezierOutline(const HmPOINT* points, int count);
    virtual void Pie(int left, int top, int right, int bottom, int, int, int, int, float start, float sweep) = 0;
    virtual void Arc(int left, int top, int right, int bottom, int, int, int, int, float start, float sweep) = 0;
    virtual void Polygon(const HmPOINT* points, int count) = 0;
    virtual void Polyline(const HmPOINT* points, int count) = 0;
    virtual void PolyBezier(const HmPOINT* points, int count) = 0;
    virtual void PolyBezierTo(const HmPOINT* points, int count) = 0;
    virtual void SetPixelV(int x, int y, unsigned colour) = 0;
    virtual void DrawText(const CHmString& text, HmRECT& box, unsigned flags, unsigned colour, bool label) = 0;
    virtual void TextOut(const CHmString& text, int x, int y, unsigned flags, unsigned colour) = 0;
    virtual bool GetTextExtentPoint(const CHmString& text, HmSIZE& size) = 0;
    // The device rectangle that TextOut(text, x, y, flags, ...) in the
    // selected font would draw its pixels within; false when this context
    // cannot tell.
    virtual bool GetTextOutBounds(const CHmString& /*text*/, int /*x*/, int /*y*/, unsigned /*flags*/, HmRECT& /*box*/)
    {
        return false;
    }
    virtual void BeginPath() = 0;
    virtual void EndPath() = 0;
    virtual void StrokeAndFillPath() = 0;
    virtual void SetClipRect(const HmRECT& box) = 0;
    // Clips to `box`, a part of what a redraw of the whole view would clip to
    // (`whole`): what such a clip would draw differently where it cuts it
    // (a line wider than a pixel, which the toolkit steps from where a clip
    // cuts it) is drawn as under `whole` and shown within `box`.
    virtual void SetPartialClipRect(const HmRECT& box, const HmRECT& whole)
    {
        (void)whole;
        SetClipRect(box);
    }
    virtual void ClearClipping() = 0;
    virtual void DrawPicture(int x, int y, int w, int h, double angle, CHmPicBuf* picture, bool smooth) = 0;
    virtual void DrawPictureRect(int x, int y, int w, int h, CHmPicBuf* picture, int sx, int sy, int sw, int sh,
                                 bool smooth);

    // Stack layer.
    // The platform installs the maker of off-screen contexts; without one
    // CreateNewDC returns null.
    using HmNewDCFactory = CHmDC* (*)(int w, int h, bool quality);
    static void SetNewDCFactory(HmNewDCFactory factory);
    static CHmDC* CreateNewDC(int w, int h, bool quality);
    static void InitDrawing() {}
    bool EllipsesBenchmark() { return false; }

    unsigned C2G(unsigned colour) const;
    void SelectPen(unsigned style, int width, unsigned colour, unsigned char alpha = 255);
    void SelectBrush(unsigned type, unsigned colour, int hatch = 0, unsigned char alpha = 255);
    void SelectHatchBrush(unsigned colour, EHmFillStyle style, unsigned char alpha, unsigned background);
    void SelectFont(const CHmFont& font);
    void SelectOldPen();
    void SelectOldBrush();
    void SelectOldFont();
    void ClearOldPensAndBrushes();
    unsigned GetCurrentPenColor() const;
    unsigned GetCurrentBrushColor() const;
    bool IsPenNeeded() const;
    bool IsBrushNeeded() const;
    bool GetCurrentFont(CHmFont& out) const;
    bool SetKeepSameAlpha(bool keep);

    void Line(const HmPOINT& a, const HmPOINT& b) { Line(a.x, a.y, b.x, b.y); }
    void MoveTo(const HmPOINT& p) { MoveTo(p.x, p.y); }
    void LineTo(const HmPOINT& p) { LineTo(p.x, p.y); }

    const std::vector<CHmPen>& PenStack() const { return m_vecPens; }
    const std::vector<CHmBrush>& BrushStack() const { return m_vecBrushes; }
    const std::vector<CHmFont>& FontStack() const { return m_vecFonts; }

    int m_nColorMode = ColorModeNormal;
    bool m_bQuality = false;
    bool m_bOffScreen = false;
    int m_nFontResolution = -1;

protected:
    bool m_bKeepSameAlpha = false;
    unsigned char m_nPenAlpha = 255;
    unsigned char m_nBrushAlpha = 255;
    std::vector<CHmPen> m_vecPens;
    std::vector<CHmBrush> m_vecBrushes;
    std::vector<CHmFont> m_vecFonts;
};
