#pragma once

// A drawing context that draws nothing and keeps the rectangle, in device
// pixels, that everything it was asked to draw covers: where a drawer's
// pixels reach (captions, markers, handles) before a part of the view is
// drawn again. Text is measured by a measuring context when one is given and
// estimated generously from the font size otherwise. The rectangle errs on
// the large side (pen widths, smoothing, rotated text and pictures), never
// on the small one.

#include "graphics/ADrawingDC.h"

// How far the square end of a line `width` pixels wide reaches past its end
// point in x or y: its half width along and across the line, up to 0.71 of
// the width, rounded up.
constexpr int HM_SquareEndReach(int width)
{
    return (width * 181 + 255) / 256;
}

class CHmExtentDC : public CHmDC
{
public:
    // The measuring context stays the caller's; its font is changed.
    explicit CHmExtentDC(CHmDC* measure = nullptr);

    bool IsEmpty() const { return m_bEmpty; }
    // Only meaningful when not empty.
    const HmRECT& GetExtent() const { return m_Extent; }
    // Adds the extent to the rectangle, or sets it when replace is given.
    void AddTo(HmRECT& rect, bool replace) const;
    void Reset() { m_bEmpty = true; }

    int GetDPI() override;
    bool EnableSmoothing(bool on) override;
    bool SetInterpolationQuality(bool smooth) override;
    int GetBkMode() override { return m_nBkMode; }
    int SetBkMode(int mode) override;
    unsigned GetBkColor() override { return m_nBkColor; }
    unsigned SetBkColor(unsigned colour, unsigned char alpha) override;
    void SelectPen_int(unsigned style, int width, unsigned colour, unsigned char alpha) override;
    void SelectBrush_int(unsigned, unsigned, int, unsigned char) override {}
    void SelectFont_int(const CHmFont& font) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int radius) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Pie(int left, int top, int right, int bottom, int, int, int, int, float start, float sweep) override;
    void Arc(int left, int top, int right, int bottom, int, int, int, int, float start, float sweep) override;
    void Polygon(const HmPOINT* points, int count) override;
    void Polyline(const HmPOINT* points, int count) override;
    void PolyBezier(const HmPOINT* points, int count) override;
    void PolyBezierTo(const HmPOINT* points, int count) override;
    void SetPixelV(int x, int y, unsigned colour) override;
    void DrawText(const CHmString& text, HmRECT& box, unsigned flags, unsigned colour, bool label) override;
    void TextOut(const CHmString& text, int x, int y, unsigned flags, unsigned colour) override;
    bool GetTextExtentPoint(const CHmString& text, HmSIZE& size) override;
    void BeginPath() override {}
    void EndPath() override {}
    void StrokeAndFillPath() override {}
    void SetClipRect(const HmRECT&) override {}
    void ClearClipping() override {}
    void DrawPicture(int x, int y, int w, int h, double angle, CHmPicBuf* picture, bool smooth) override;
    void DrawPictureRect(int x, int y, int w, int h, CHmPicBuf* picture, int sx, int sy, int sw, int sh,
                         bool smooth) override;

    using CHmDC::Line;
    using CHmDC::LineTo;
    using CHmDC::MoveTo;

private:
    // Grown by what a pen of its width reaches past its points (a square line
    // end up to 0.71 of the width) and two pixels of smoothing on each side.
    void Add(int left, int top, int right, int bottom);
    void AddPoints(const HmPOINT* points, int count);
    // A square around a point that anything turned about it stays inside.
    void AddAround(int x, int y, int radius);
    int FontPixels() const;

    CHmDC* m_pMeasure;
    HmRECT m_Extent{0, 0, 0, 0};
    bool m_bEmpty = true;
    int m_nPenWidth = 0;
    int m_nBkMode = 1;
    unsigned m_nBkColor = 0xFFFFFF;
    bool m_bSmoothing = true;
    bool m_bInterpolation = true;
    HmPOINT m_Cursor{0, 0};
    CHmFont m_Font;
};
