#pragma once

// The shared test double of the drawing context: it draws nothing and records
// every device call with its arguments, in order. Calls made by the stack
// layer (SelectPen_int and friends) are recorded too, so tests can check both
// what was drawn and that selections were undone innermost first.

#include "graphics/ADrawingDC.h"

#include <string>
#include <vector>

struct SHmDCCall
{
    std::string name;           // operation name, e.g. "Polygon"
    std::vector<double> args;   // numeric arguments in order; points flattened x, y
    std::string text;           // text argument of DrawText / TextOut / SelectFont_int (face)

    // "Name(a,b,c)" with integers printed as such; colours are plain numbers.
    std::string ToString() const;
};

class CHmRecordingDC : public CHmDC
{
public:
    explicit CHmRecordingDC(bool quality = true, bool grey = false) : CHmDC(quality, grey) {}

    std::vector<SHmDCCall> m_vecCalls;

    // Size GetTextExtentPoint reports: m_nCharWidth per byte, m_nTextHeight high.
    int m_nCharWidth = 8;
    int m_nTextHeight = 16;
    int m_nDPI = 96;

    void Clear() { m_vecCalls.clear(); }
    // Names of all calls, in order.
    std::vector<std::string> Names() const;
    // ToString of all calls, in order; with a filter only calls with those names.
    std::vector<std::string> Strings(const std::vector<std::string>& only = {}) const;
    int Count(const std::string& name) const;
    // Index of the first call with the name at or after `from`, -1 if none.
    int Find(const std::string& name, int from = 0) const;

    int GetDPI() override;
    bool EnableSmoothing(bool on) override;
    bool SetInterpolationQuality(bool smooth) override;
    void SelectGradientBrush(unsigned colour1, unsigned colour2, int angle, HmRECT& box) override;
    void SelectTextureBrush(double scale, double angle, int offsetX, int offsetY, CHmPicBuf* picture) override;
    int GetBkMode() override;
    int SetBkMode(int mode) override;
    unsigned GetBkColor() override;
    unsigned SetBkColor(unsigned colour, unsigned char alpha) override;
    void SelectPen_int(unsigned style, int width, unsigned colour, unsigned char alpha) override;
    void SelectBrush_int(unsigned type, unsigned colour, int hatch, unsigned char alpha) override;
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
    void BeginPath() override;
    void EndPath() override;
    void StrokeAndFillPath() override;
    void SetClipRect(const HmRECT& box) override;
    void ClearClipping() override;
    void DrawPicture(int x, int y, int w, int h, double angle, CHmPicBuf* picture, bool smooth) override;

    using CHmDC::Line;
    using CHmDC::LineTo;
    using CHmDC::MoveTo;

private:
    void Record(const char* name, std::vector<double> args, std::string text = {});
    bool m_bSmoothing = true;
    bool m_bInterpolation = true;
    int m_nBkMode = 1;
    unsigned m_nBkColor = 0xFFFFFF;
};
