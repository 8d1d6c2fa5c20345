/*
 * Turns a part's caption into the text that is shown and draws it. The drawing methods get their
 * text through ShownCaption, which calls ProcessCaptionVars only when the caption holds a '%' or
 * '~'; that scan takes its numbers from GetCaptionLength and GetCaptionArea. Angle parts differ:
 * DrawCaption replaces their variables itself and places the text by m_CachedDevCorners, so the
 * corners must already have been computed for the same position and zoom. The label and
 * measuring-line methods compute the corners themselves. A font or background mode changed here is
 * put back before returning.
 */
#include "objects/Parts.h"

#include <QLocale>
#include <cmath>

#include "foundation/ALocalize.h"
#include "foundation/Angles.h"
#include "foundation/AppHelper.h"
#include "foundation/CoreState.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "foundation/hmStringOps.h"
#include "graphics/ADrawingDC.h"
#include "objects/PartsDrawSupport.h"

using namespace hm_partdraw;

namespace
{
constexpr double kPi = 3.141592653589793;

double Round2(double v)
{
    return std::floor(v * 100.0 + 0.5) / 100.0;
}

// Two fixed decimals in the user's locale: "123.45", never an exponent form.
CHmString FixedTwoDecimals(double v)
{
    QLocale loc = hm_strdetail::DisplayLocale();
    loc.setNumberOptions(loc.numberOptions() | QLocale::OmitGroupSeparator);
    return CHmString(loc.toString(v, 'f', 2));
}


// Every caption variable starts with '%' or '~': a caption without either
// (most name the object) is shown as written. Asked of every caption at
// every repaint: one pass over the bytes (a search for either of a set
// looks each byte up in the set by a call of its own).
bool HoldsCaptionVars(const CHmString& text)
{
    const std::string& s = text.str();
    for (const char c : s)
        if (c == '%' || c == '~')
            return true;
    return false;
}

// The caption as shown: the part's own text where it holds no variable (not
// copied: a repaint draws thousands), else `processed`, made of it.
template <class TProcess>
const CHmString& ShownCaption(const CHmString& caption, CHmString& processed, TProcess process)
{
    if (!HoldsCaptionVars(caption))
        return caption;
    // `processed` belongs to the caller because the result is a reference to it or to `caption`;
    // both must outlive the drawing and stay unchanged during it.
    processed = process();
    return processed;
}

// The angle folded onto 0..90 for slope and gradient.
double FoldedAngle(double a)
{
    // Expects 0..360. The first step mirrors the upper half turn, the second the obtuse angles:
    // 200 becomes 160 and then 20, and 135 becomes 45.
    double g = a > 180.0 ? 360.0 - a : a;
    if (g > 90.0)
        g = 180.0 - g;
    return g;
}
} // namespace

// Lists what can be offered for a type but restricts nothing: ProcessCaptionVars replaces the
// variables it knows whatever the type, and slope and gradient are replaced in the angle branch of
// DrawCaption. A new name has to be added both here and where it is replaced.
std::vector<CHmString> CHmPart::GetPossibleCaptionVars(int type, int libId)
{
    const bool plain = libId == 0;
    std::vector<CHmString> vars;
    auto add = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            vars.emplace_back(n);
    };
    switch (type)
    {
    case HM_PT_RECTANGLE:
        add({"%DATE%", "%TIME%", "%USER%", "%WIDTH%", "%LENGTH%", "%HEIGHT%"});
        if (plain)
            add({"%AREA%"});
        break;
    case HM_PT_CIRCLE:
    case HM_PT_ELLIPSE:
    case HM_PT_TRIANGLE:
    case HM_PT_HEXAGON:
    case HM_PT_OCTAGON:
        if (plain)
            add({"%AREA%", "%HEIGHT%"});
        break;
    case HM_PT_LINE:
    case HM_PT_MEASLINE:
    case HM_PT_POLYLINE:
        add({"~", "%LENGTH_INCH%", "%LENGTH_M%", "%LENGTH_YD%"});
        break;
    case HM_PT_POLYGON:
        add({"~", "%LENGTH_INCH%", "%LENGTH_M%", "%LENGTH_YD%"});
        if (plain)
            add({"%AREA%", "%HEIGHT%"});
        break;
    case HM_PT_ANGLE:
        add({"~", "%SLOPE%", "%GRADIENT%"});
        break;
    case HM_PT_LABEL:
        add({"%DATE%", "%TIME%", "%USER%"});
        break;
    default:
        break;
    }
    return vars;
}

double CHmPart::GetCaptionArea(int unit) const
{
    const double w = m_dWidth, h = m_dHeight;
    double area;
    switch (m_nType)
    {
    case HM_PT_CIRCLE:
    case HM_PT_ELLIPSE:
        area = w * h * kPi / 4.0;
        break;
    case HM_PT_TRIANGLE:
        area = w * h / 2.0;
        break;
    case HM_PT_HEXAGON:
        // Points at mid-height and a flat top from one quarter to three quarters cut off four
        // corner triangles of w/4 by h/2, each w*h/16, which leaves 0.75.
        area = w * h * 0.75;
        break;
    case HM_PT_OCTAGON:
        area = w * h - 0.171573 * w * h;
        break;
    case HM_PT_POLYGON:
        area = m_Polygon.GetArea() / 1000000.0 * w * h;
        break;
    default:
        area = w * h;
        break;
    }
    if (unit < 0 || unit >= CHmUnits::kUnitCount)
        return area;
    // The area is shown in a unit of its own, chosen from the caption's unit. The length ratio
    // applies once for each dimension: with a ratio of 0.01, 50000 becomes 5.
    const int stat = GetCaptionAreaUnit(unit);
    const double ratio = CHmUnits::dUnitCal[unit] / CHmUnits::dUnitCal[stat];
    return area * ratio * ratio;
}

double CHmPart::GetCaptionLength() const
{
    switch (m_nType)
    {
    case HM_PT_POLYGON:
    case HM_PT_POLYLINE:
        return m_Polygon.GetPerimeter(m_nType == HM_PT_POLYLINE, m_dWidth / 1000.0, m_dHeight / 1000.0);
    case HM_PT_LINE:
    case HM_PT_MEASLINE:
        return m_dHeight;
    default:
        return 2.0 * (m_dWidth + m_dHeight);
    }
}

CHmString CHmPart::ProcessCaptionVars(const CHmString& text, int unit, double scale) const
{
    if (unit < 0 || unit >= CHmUnits::kUnitCount)
        unit = HM_GetCoreState()->GetUnitSettings().nUnit;
    const CHmString& in = text;
    const char* s = in.c_str();
    const int n = in.Length();
    const double length = GetCaptionLength() * scale;
    auto lengthIn = [&](CHmUnits::EUnit to) {
        return Round2(CHmUnits::ConvertLength(length, static_cast<CHmUnits::EUnit>(unit), to));
    };
    auto tilde = [&](EHmDblFormat format) {
        // In metres a fraction keeps two decimals, so 2.5 reads 2.50, while 3.0 goes to
        // HM_DblFormat. After Round2 the smallest real fraction is 0.01, so the 0.0001 only
        // absorbs floating-point noise.
        const double v = Round2(length);
        if (unit == CHmUnits::eMeter && std::fabs(v - std::floor(v)) > 0.0001)
            return FixedTwoDecimals(v);
        return HM_DblFormat(v, format, true, unit);
    };

    // One scan from left to right: replacement texts are not scanned again,
    // so a user name holding a variable cannot make the caption grow.
    CHmString out;
    int i = 0;
    while (i < n)
    {
        auto at = [&](const char* var) { return std::strncmp(s + i, var, std::strlen(var)) == 0; };
        CHmString piece;
        // `used` is the variable's length in bytes and stays 0 when nothing matches. "~~" has to
        // be tested before "~", or a double tilde would be read as two single ones. Without
        // g_pAppHelper the date, time and user name become empty text, but the variable is still
        // consumed.
        int used = 0;
        // Every variable starts with one of these two.
        if (s[i] != '%' && s[i] != '~')
        {
        }
        else if (at("%AREA%"))
            piece = HM_DblFormatAreaValue(GetCaptionArea(unit), GetCaptionAreaUnit(unit)), used = 6;
        else if (at("%WIDTH%"))
            piece = HM_DblFormat(m_dWidth * scale, eHmDblFeetInchesGlyphs, true, unit), used = 7;
        else if (at("%LENGTH%"))
            piece = HM_DblFormat(m_dHeight * scale, eHmDblFeetInchesGlyphs, true, unit), used = 8;
        else if (at("%HEIGHT%"))
            piece = HM_DblFormat(m_dZHeight * scale, eHmDblFeetInchesGlyphs, true, unit), used = 8;
        else if (at("~~"))
            piece = tilde(eHmDblInchesGlyphs), used = 2;
        else if (at("~"))
            piece = tilde(eHmDblFeetInchesGlyphs), used = 1;
        else if (at("%LENGTH_INCH%"))
            piece = HM_DblFormat(lengthIn(CHmUnits::eInch), eHmDblInchesGlyphs, true, CHmUnits::eInch), used = 13;
        else if (at("%LENGTH_M%"))
            piece = FixedTwoDecimals(lengthIn(CHmUnits::eMeter)) + " m", used = 10;
        else if (at("%LENGTH_YD%"))
            piece = FixedTwoDecimals(lengthIn(CHmUnits::eYard)) + " yd", used = 11;
        else if (at("%DATE%"))
            piece = g_pAppHelper ? g_pAppHelper->SysGetCurrentTime("ddddd") : CHmString(), used = 6;
        else if (at("%TIME%"))
            piece = g_pAppHelper ? g_pAppHelper->SysGetCurrentTime("t") : CHmString(), used = 6;
        else if (at("%USER%"))
            piece = g_pAppHelper ? g_pAppHelper->SysGetUserName() : CHmString(), used = 6;
        if (used == 0)
        {
            // Copies up to the next possible start. Beginning at i + 1 takes an unknown '%' along
            // as plain text and makes sure the scan advances: "50% of %WIDTH%" is copied as "50"
            // and "% of " before the width is replaced.
            int j = i + 1;
            while (j < n && s[j] != '%' && s[j] != '~')
                ++j;
            out += in.Mid(i, j - i);
            i = j;
            continue;
        }
        out += piece;
        i += used;
    }
    return out;
}

void CHmPart::DrawCaption(CHmDC* dc, const HmRECT& box, int unit, double, double scale)
{
    const unsigned colour = m_clTextColor & 0xFFFFFFu;
    if (m_nType == HM_PT_ANGLE)
    {
        const bool differs = HM_IsDiffersMarker(m_dAngle);
        const double a = differs ? m_dAngle : HM_NormalizeDegrees(m_dAngle);
        CHmString text = m_sCaption;
        int pos = text.Find('~');
        if (pos >= 0)
        {
            const double shown = (m_nSubType == 1 && a > 180.0) ? 360.0 - a : a;
            CHmString t;
            t.sprintf("%d\xC2\xB0", static_cast<int>(std::round(shown)));
            text.ReplaceIn(pos, 1, t.c_str());
        }
        const double g = FoldedAngle(a);
        pos = text.Find("%SLOPE%");
        if (pos >= 0)
        {
            CHmString t;
            // The tangent at 90 degrees comes out as a huge finite number, so the vertical is
            // tested apart. 45 gives 100%, and so does 135 after folding.
            if (g == 90.0)
                t = "inf%";
            else
                t.sprintf("%d%%", static_cast<int>(std::round(std::tan(g * kPi / 180.0) * 100.0)));
            text.ReplaceIn(pos, 7, t.c_str());
        }
        pos = text.Find("%GRADIENT%");
        if (pos >= 0)
        {
            CHmString t = "1 : ";
            if (g == 90.0)
                t += "0";
            else
            {
                // The run for a rise of one, to one decimal: at 30 degrees 10 / 0.577 is 17.3,
                // rounded to 17 and shown as 1 : 1.7. Nearly flat angles show 0 to avoid dividing
                // by almost nothing.
                const double tg = std::tan(g * kPi / 180.0);
                t += tg * 100.0 < 0.01 ? CHmString(0.0) : CHmString(std::round(10.0 / tg) / 10.0);
            }
            text.ReplaceIn(pos, 10, t.c_str());
        }
        CHmDPoint vertex, first, second;
        GetAnglePartPoints(vertex, first, second);
        // `box` plays no part for an angle. These corners are the ones cached when the shape was
        // drawn; DrawToHdc calls DrawPart before this method.
        const HmPOINT* q = m_CachedDevCorners;
        const HmPOINT v = QuadPoint(q, vertex.x, vertex.y), p1 = QuadPoint(q, first.x, first.y),
                      p2 = QuadPoint(q, second.x, second.y);
        // Weighted 1:2:2, this lies four fifths of the way from the vertex to the middle between
        // the arm ends: a vertex at 0 with ends at 100 and 50 gives 60.
        const int x = static_cast<int>(std::round((v.x + 2.0 * p1.x + 2.0 * p2.x) / 5.0));
        const int y = static_cast<int>(std::round((v.y + 2.0 * p1.y + 2.0 * p2.y) / 5.0));
        dc->TextOut(text, x, y, 24, colour);
        return;
    }

    const int oldMode = dc->SetBkMode(1);
    CHmString processed;
    const CHmString& text =
        ShownCaption(m_sCaption, processed, [&] { return ProcessCaptionVars(m_sCaption, unit, scale); });
    HmRECT rect = box;
    HmRECT measured = box;
    dc->DrawText(text, measured, 0x8415, colour, false);
    // Negative when the wrapped text is higher than the box. A box of 40 and text of 30 leave 10,
    // and the top moves down by 5 below, unless the context draws in quality mode.
    const int spare = (rect.bottom - rect.top) - (measured.bottom - measured.top);
    unsigned flags = 0x8015;
    // Lines and polylines skip the fitting: their box can be thinner than one line of text, which
    // would otherwise reduce the caption to an ellipsis.
    if (m_nType == HM_PT_LINE || m_nType == HM_PT_POLYLINE)
        flags = 0x8115;
    else if (spare < 0)
    {
        HmRECT single = box;
        dc->DrawText(text, single, 0x8435, colour, false);
        const int spare1 = (rect.bottom - rect.top) - (single.bottom - single.top);
        if (spare1 < 0)
            dc->DrawText("...", rect, 0x125, colour, false);
        else
        {
            rect.top += spare1 / 2;
            dc->DrawText(text, rect, 0x8035, colour, false);
        }
        if (oldMode != 1)
            dc->SetBkMode(oldMode);
        return;
    }
    if (spare > 0 && !dc->m_bQuality)
        rect.top += spare / 2;
    dc->DrawText(text, rect, flags, colour, false);
    if (oldMode != 1)
        dc->SetBkMode(oldMode);
}

namespace
{
// The most lines a turned label places one by one (the last holds the rest).
constexpr int kLabelLines = 100;
} // namespace

// Gives 0 for anything but a turned label, and -1 where the starts of the lines cannot be bounded
// from the caption. The limit matches DrawLabelCaption, which joins the lines past kLabelLines:
// 100 lines pass, the hundredth line break gives -1.
double CHmPart::GetTextStartSpread() const
{
    if (m_nType != HM_PT_LABEL || std::fabs(m_dRotation) < 1e-7)
        return 0.0;
    int lines = 1;
    const char* c = m_sCaption.c_str();
    for (int i = 0, n = m_sCaption.Length(); i < n; ++i)
    {
        // Unsigned, since UTF-8 bytes from 0x80 up would be negative in a signed char and pass for
        // control characters.
        const unsigned char b = static_cast<unsigned char>(c[i]);
        if (b == '\n')
        {
            if (++lines > kLabelLines)
                return -1.0;
        }
        else if (b < 0x20 && b != '\r')
            return -1.0;
        // U+2028 and U+2029 break a laid-out line as well.
        else if (b == 0xE2 && i + 2 < n && static_cast<unsigned char>(c[i + 1]) == 0x80 &&
                 (static_cast<unsigned char>(c[i + 2]) == 0xA8 || static_cast<unsigned char>(c[i + 2]) == 0xA9))
            return -1.0;
    }
    // Each line starts inside the turned rectangle as long as no line is
    // measured wider than the box and the lines no higher than it, which the
    // text's own layout gives. The lines are measured in the screen's
    // metrics and the box in the context's: half more covers a context whose
    // text is up to a third smaller (a vector file of 72 dots an inch).
    return 0.5;
}

void CHmPart::DrawLabelCaption(CHmDC* dc, int unit, double dx, double dy, double zoom, double scale)
{
    CHmString processed;
    const CHmString& text =
        ShownCaption(m_sCaption, processed, [&] { return ProcessCaptionVars(m_sCaption, unit, scale); });
    if (text.IsEmpty())
        return;
    const unsigned colour = m_clTextColor & 0xFFFFFFu;
    HmRECT rect;
    // The width is rounded apart from the position, so a label keeps its size when moved: left
    // 10.4 and width 20.4 give 10 and 30, not 31.
    rect.left = static_cast<int>(std::floor(dx + m_dPosX * zoom + 0.5));
    rect.top = static_cast<int>(std::floor(m_dPosY * zoom + dy + 0.5));
    rect.right = rect.left + static_cast<int>(std::floor(m_dWidth * zoom + 0.5));
    rect.bottom = rect.top + static_cast<int>(std::floor(m_dHeight * zoom + 0.5));

    CHmFont font;
    if (m_pFont)
        font = *m_pFont;
    else
        GetProjectCaptionFont(font);
    // For the sub-parts of a complex part, DrawPart multiplies zoom by width / 1000 and passes the
    // same factor as scale. Dividing takes it out again, so the text keeps its size: zoom 0.2 with
    // scale 2 gives 0.1.
    const double k = scale != 0.0 ? scale : 1.0;
    font.m_dSize = std::max(4.0, zoom / k * font.m_dSize);
    if (HM_GetCoreState()->m_bPrinting && dc->GetDPI() > 0)
        font.m_dSize *= 96.0 / dc->GetDPI();
    font.m_dAngle = m_dRotation;
    dc->SelectFont(font);

    // For a label m_clLineColor holds the alignment instead of a colour: 1 centres, 2 aligns
    // right, anything else left.
    const unsigned align = m_clLineColor == 1 ? 1u : m_clLineColor == 2 ? 2u : 0u;
    HmRECT measured = rect;
    dc->DrawText(text, measured, 0x400 | 0x100 | 0x4 | align, colour, true);
    if (std::fabs(m_dRotation) < 1e-7)
    {
        HmRECT target = dc->m_bQuality ? rect : measured;
        dc->DrawText(text, target, 0x100 | 0x4 | align, colour, true);
        dc->SelectOldFont();
        return;
    }
    const int w = measured.right - measured.left, h = measured.bottom - measured.top;
    std::vector<CHmString> lines = text.Split('\n');
    if (lines.size() > kLabelLines)
    {
        CHmString rest = lines[kLabelLines - 1];
        for (size_t i = kLabelLines; i < lines.size(); ++i)
            rest += "\n" + lines[i];
        lines.resize(kLabelLines - 1);
        lines.push_back(rest);
    }
    int D = 0;
    std::vector<HmSIZE> sizes(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
    {
        sizes[i] = HmSIZE{0, 0};
        dc->GetTextExtentPoint(lines[i], sizes[i]);
        D = std::max(D, sizes[i].cy);
    }
    const int E = static_cast<int>(lines.size());
    GetCachedRect(dx, dy, zoom);
    dc->Polygon(m_CachedDevCorners, 4);
    // Centres the block of lines: h 100 with three lines of 20 starts at 20, then 40 and 60. It
    // goes negative when the lines are higher than the box.
    int K = (h - D * E) / 2;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        int x = 0;
        if (align == 1)
            x = (w - sizes[i].cx) / 2;
        else if (align == 2)
            x = w - sizes[i].cx;
        HmPOINT p;
        GetPointInRectL(&p, m_CachedDevCorners, x, w, K, h);
        dc->TextOut(lines[i], p.x, p.y, 0, colour);
        K += D;
    }
    dc->SelectOldFont();
}

void CHmPart::DrawMeasLineCaption(CHmDC* dc, int unit, double dx, double dy, double zoom, double scale)
{
    CHmString processed;
    const CHmString& text =
        ShownCaption(m_sCaption, processed, [&] { return ProcessCaptionVars(m_sCaption, unit, scale); });
    if (text.IsEmpty())
        return;
    const unsigned colour = m_clTextColor & 0xFFFFFFu;
    CHmDPoint c[4];
    GetCachedRect(dx, dy, zoom, c);
    HmSIZE size{0, 0};
    dc->GetTextExtentPoint(text, size);
    const double L = zoom * m_dHeight;
    double e = HM_NormalizeDegrees(m_dRotation + 90.0);
    // The share of the line before the text: 200 long with text of 80 gives 60 / 200 = 0.3. Text
    // longer than the line gives a negative share and starts outside it; a line without length
    // avoids the division.
    const double along = L > 0.0 ? static_cast<int>((L - size.cx) / 2.0) / L : 0.0;
    CHmDPoint start;
    // Text that would run leftwards starts from the other end and is turned by 180, so it is not
    // upside down: rotation 90 gives direction 180, which becomes 0. The tolerance keeps a
    // rotation of 0, direction 90, firmly in this branch.
    if (e >= 90.0 - 1e-7 && e <= 270.0 + 1e-7)
    {
        start = QuadPointD(c, 0.5, 1.0 - along);
        e = HM_NormalizeDegrees(e + 180.0);
    }
    else
        start = QuadPointD(c, 0.5, along);
    bool selected = false;
    if (HM_GetOptions()->bRotatedMeasLineCaption)
    {
        CHmFont font;
        if (GetProjectCaptionFont(font))
        {
            font.m_dAngle = e;
            dc->SelectFont(font);
            selected = true;
        }
    }
    const HmPOINT p = ToDevice(start);
    dc->TextOut(text, p.x, p.y, 8, colour);
    if (selected)
        dc->SelectOldFont();
}
