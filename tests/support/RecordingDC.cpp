/*
 * Turns each drawing call into a named entry in m_vecCalls instead of painting, and lets tests
 * search that list by name or position or read it as text. Most overrides just widen their
 * arguments to double and pass them to Record. Those that switch smoothing, interpolation,
 * background mode or background colour also keep the new value and return the previous one, so a
 * caller can restore it. Plain getters and text measurement leave no entry, so asking for them
 * does not disturb an expected sequence.
 */
#include "RecordingDC.h"

#include "graphics/PicBuf.h"

#include <cmath>
#include <cstdio>

std::string SHmDCCall::ToString() const
{
    std::string s = name + "(";
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        if (i)
            s += ",";
        char buf[64];
        const double v = args[i];
        // Whole numbers go through %lld because %g keeps six significant digits: 16777215 would
        // print as 1.67772e+07. The 1e15 limit also keeps the cast in range and sends infinity,
        // which equals its own floor, to %g.
        if (v == std::floor(v) && std::abs(v) < 1e15)
            std::snprintf(buf, sizeof buf, "%lld", (long long)v);
        else
            std::snprintf(buf, sizeof buf, "%g", v);
        s += buf;
    }
    // The comma appears only when numbers precede the text, so a font entry reads
    // SelectFont_int("Arial"). An empty text adds nothing, not even quotes.
    if (!text.empty())
        s += (args.empty() ? "\"" : ",\"") + text + "\"";
    return s + ")";
}

void CHmRecordingDC::Record(const char* name, std::vector<double> args, std::string text)
{
    // The entry owns its copy of the text, so it stays valid after the caller's string is gone.
    m_vecCalls.push_back({name, std::move(args), std::move(text)});
}

std::vector<std::string> CHmRecordingDC::Names() const
{
    std::vector<std::string> names;
    for (const auto& c : m_vecCalls)
        names.push_back(c.name);
    return names;
}

std::vector<std::string> CHmRecordingDC::Strings(const std::vector<std::string>& only) const
{
    std::vector<std::string> out;
    for (const auto& c : m_vecCalls)
    {
        // An empty filter accepts every call from the start; otherwise the name must equal one of
        // the filter's names exactly.
        bool wanted = only.empty();
        for (const auto& n : only)
            wanted = wanted || n == c.name;
        if (wanted)
            out.push_back(c.ToString());
    }
    return out;
}

int CHmRecordingDC::Count(const std::string& name) const
{
    int n = 0;
    for (const auto& c : m_vecCalls)
        n += c.name == name;
    return n;
}

int CHmRecordingDC::Find(const std::string& name, int from) const
{
    // A negative start counts as 0, and a start past the end gives -1. Passing the last hit plus
    // one finds the next call of that name.
    for (int i = std::max(0, from); i < (int)m_vecCalls.size(); ++i)
        if (m_vecCalls[(std::size_t)i].name == name)
            return i;
    return -1;
}

namespace {
std::vector<double> Flatten(const HmPOINT* points, int count)
{
    std::vector<double> v;
    // A null array gives an empty list whatever the count, so the call still shows up, as
    // "Polygon()". Points (1,2) and (3,4) become 1, 2, 3, 4.
    for (int i = 0; points && i < count; ++i)
    {
        v.push_back(points[i].x);
        v.push_back(points[i].y);
    }
    return v;
}
} // namespace

int CHmRecordingDC::GetDPI()
{
    return m_nDPI;
}

bool CHmRecordingDC::EnableSmoothing(bool on)
{
    Record("EnableSmoothing", {(double)on});
    const bool previous = m_bSmoothing;
    m_bSmoothing = on;
    return previous;
}

bool CHmRecordingDC::SetInterpolationQuality(bool smooth)
{
    Record("SetInterpolationQuality", {(double)smooth});
    const bool previous = m_bInterpolation;
    m_bInterpolation = smooth;
    return previous;
}

void CHmRecordingDC::SelectGradientBrush(unsigned colour1, unsigned colour2, int angle, HmRECT& box)
{
    // Recorded before the base class runs, so the entry holds the box as passed in and precedes
    // anything the base class records through this object.
    Record("SelectGradientBrush",
           {(double)colour1, (double)colour2, (double)angle, (double)box.left, (double)box.top, (double)box.right,
            (double)box.bottom});
    CHmDC::SelectGradientBrush(colour1, colour2, angle, box);
}

void CHmRecordingDC::SelectTextureBrush(double scale, double angle, int offsetX, int offsetY, CHmPicBuf* picture)
{
    // The picture is noted by its size, as a pointer would differ from run to run; a null picture
    // gives 0 and 0.
    Record("SelectTextureBrush", {scale, angle, (double)offsetX, (double)offsetY,
                                  picture ? (double)picture->m_nWidth : 0.0,
                                  picture ? (double)picture->m_nHeight : 0.0});
    CHmDC::SelectTextureBrush(scale, angle, offsetX, offsetY, picture);
}

int CHmRecordingDC::GetBkMode()
{
    return m_nBkMode;
}

int CHmRecordingDC::SetBkMode(int mode)
{
    Record("SetBkMode", {(double)mode});
    const int previous = m_nBkMode;
    // Other modes are recorded but not kept: SetBkMode(5) while the mode is 1 returns 1 and leaves
    // it at 1.
    if (mode == 1 || mode == 2)
        m_nBkMode = mode;
    return previous;
}

unsigned CHmRecordingDC::GetBkColor()
{
    return m_nBkColor;
}

unsigned CHmRecordingDC::SetBkColor(unsigned colour, unsigned char alpha)
{
    // The converted colour is what gets recorded, kept and later returned. Pen and brush colours
    // below are recorded as received.
    const unsigned c = C2G(colour);
    Record("SetBkColor", {(double)c, (double)alpha});
    const unsigned previous = m_nBkColor;
    m_nBkColor = c;
    return previous;
}

void CHmRecordingDC::SelectPen_int(unsigned style, int width, unsigned colour, unsigned char alpha)
{
    Record("SelectPen_int", {(double)style, (double)width, (double)colour, (double)alpha});
}

void CHmRecordingDC::SelectBrush_int(unsigned type, unsigned colour, int hatch, unsigned char alpha)
{
    Record("SelectBrush_int", {(double)type, (double)colour, (double)hatch, (double)alpha});
}

void CHmRecordingDC::SelectFont_int(const CHmFont& font)
{
    // Only the face is kept, so fonts that differ in other properties give equal entries.
    Record("SelectFont_int", {}, font.m_sFace.c_str());
}

void CHmRecordingDC::Line(int x1, int y1, int x2, int y2)
{
    Record("Line", {(double)x1, (double)y1, (double)x2, (double)y2});
}

void CHmRecordingDC::MoveTo(int x, int y)
{
    Record("MoveTo", {(double)x, (double)y});
}

void CHmRecordingDC::LineTo(int x, int y)
{
    Record("LineTo", {(double)x, (double)y});
}

void CHmRecordingDC::Rectangle(int left, int top, int right, int bottom)
{
    Record("Rectangle", {(double)left, (double)top, (double)right, (double)bottom});
}

void CHmRecordingDC::RoundRect(int left, int top, int right, int bottom, int radius)
{
    Record("RoundRect", {(double)left, (double)top, (double)right, (double)bottom, (double)radius});
}

void CHmRecordingDC::Ellipse(int left, int top, int right, int bottom)
{
    Record("Ellipse", {(double)left, (double)top, (double)right, (double)bottom});
}

void CHmRecordingDC::Pie(int left, int top, int right, int bottom, int, int, int, int, float start, float sweep)
{
    // The four unnamed integers are left out of the entry; the angles follow the box directly. Arc
    // does the same.
    Record("Pie", {(double)left, (double)top, (double)right, (double)bottom, start, sweep});
}

void CHmRecordingDC::Arc(int left, int top, int right, int bottom, int, int, int, int, float start, float sweep)
{
    Record("Arc", {(double)left, (double)top, (double)right, (double)bottom, start, sweep});
}

void CHmRecordingDC::Polygon(const HmPOINT* points, int count)
{
    Record("Polygon", Flatten(points, count));
}

void CHmRecordingDC::Polyline(const HmPOINT* points, int count)
{
    Record("Polyline", Flatten(points, count));
}

void CHmRecordingDC::PolyBezier(const HmPOINT* points, int count)
{
    Record("PolyBezier", Flatten(points, count));
}

void CHmRecordingDC::PolyBezierTo(const HmPOINT* points, int count)
{
    Record("PolyBezierTo", Flatten(points, count));
}

void CHmRecordingDC::SetPixelV(int x, int y, unsigned colour)
{
    Record("SetPixelV", {(double)x, (double)y, (double)colour});
}

void CHmRecordingDC::DrawText(const CHmString& text, HmRECT& box, unsigned flags, unsigned colour, bool label)
{
    Record("DrawText", {(double)box.left, (double)box.top, (double)box.right, (double)box.bottom, (double)flags,
                        (double)C2G(colour)},
           text.c_str());
    // The entry above already holds the box as it came in; only now is it fitted to the text. With
    // the default sizes, three bytes at left 10, top 20 give right 34 and bottom 36.
    if (flags & 0x400)
    {
        box.right = box.left + m_nCharWidth * text.Length();
        box.bottom = box.top + m_nTextHeight;
    }
}

void CHmRecordingDC::TextOut(const CHmString& text, int x, int y, unsigned flags, unsigned colour)
{
    Record("TextOut", {(double)x, (double)y, (double)flags, (double)C2G(colour)}, text.c_str());
}

bool CHmRecordingDC::GetTextExtentPoint(const CHmString& text, HmSIZE& size)
{
    // The same measure as in DrawText; the two must stay in step for layouts that use both.
    size.cx = m_nCharWidth * text.Length();
    size.cy = m_nTextHeight;
    return true;
}

void CHmRecordingDC::BeginPath()
{
    Record("BeginPath", {});
}

void CHmRecordingDC::EndPath()
{
    Record("EndPath", {});
}

void CHmRecordingDC::StrokeAndFillPath()
{
    Record("StrokeAndFillPath", {});
}

void CHmRecordingDC::SetClipRect(const HmRECT& box)
{
    Record("SetClipRect", {(double)box.left, (double)box.top, (double)box.right, (double)box.bottom});
}

void CHmRecordingDC::ClearClipping()
{
    Record("ClearClipping", {});
}

void CHmRecordingDC::DrawPicture(int x, int y, int w, int h, double angle, CHmPicBuf* picture, bool smooth)
{
    Record("DrawPicture", {(double)x, (double)y, (double)w, (double)h, angle,
                           picture ? (double)picture->m_nWidth : 0.0, picture ? (double)picture->m_nHeight : 0.0,
                           (double)smooth});
}
