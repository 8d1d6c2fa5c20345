/*
 * Draws the plan symbols of doors, windows, tables and energy labels into a device context,
 * working from the four screen corners q of the object. Shapes are mostly given as fractions of
 * that quad and mapped by the shared quad helpers, so they follow the object's rotation without
 * trigonometry of their own. A door attached to a wall also cuts its opening into the wall and
 * passes the unrounded opening on to the frame drawing. A table lays out its sub-objects, resizes
 * them for the moment of drawing and puts their sizes back. Pens, brushes and fonts work as a
 * stack here: what a routine selects, it deselects before it returns.
 */
#include "objects/Parts.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "foundation/Angles.h"
#include "foundation/Units.h"
#include "graphics/ADrawingDC.h"
#include "graphics/GdiMinus.h"
#include "objects/PartsDrawSupport.h"
#include "walls/Walls.h"
#include "walls/WindowSubTypes.h"

using namespace hm_partdraw;

namespace
{
constexpr double kPi = 3.141592653589793;

// Rating colours from the best class to the worst.
constexpr unsigned kRatingColours[7] = {0x52A800, 0x47B751, 0x2BD8BD, 0x09F1FD, 0x13B8FD, 0x2270F2, 0x2219F2};

// Mixes the two palette entries around t, channel by channel. For t = 1.5 the low byte lies
// halfway between 0x51 (81) and 0xBD (189), which gives 135. The mix stays between two byte
// values, so no channel spills into the next. A whole t has f = 0 and gives the entry itself.
unsigned RatingColour(double t)
{
    const int lo = std::clamp(static_cast<int>(std::floor(t)), 0, 6);
    const int hi = std::clamp(static_cast<int>(std::ceil(t)), 0, 6);
    const double f = t - std::floor(t);
    unsigned out = 0;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const double a = (kRatingColours[lo] >> shift) & 0xFF, b = (kRatingColours[hi] >> shift) & 0xFF;
        out |= static_cast<unsigned>(a + (b - a) * f) << shift;
    }
    return out;
}

// A table's cell that its drawing would leave without a pixel: a blank label
// (no caption, no fill, no pen) drawn opaque in colour. Its drawing then
// only places the cell and leaves the context as it finds it but for the
// background colour's alpha and the keep-alpha reset, which the caller
// repeats.
bool CellDrawsNothing(const CHmPart& cell, int flags, int fade)
{
    if (cell.m_nType != HM_PT_LABEL || !cell.m_sCaption.IsEmpty() || !(cell.m_nAppTag & 8))
        return false;
    if (flags & (CHmPart::HM_DRAW_OUTLINE_ONLY | CHmPart::HM_DRAW_BLACK_WHITE))
        return false;
    if ((flags & CHmPart::HM_DRAW_MARKERS) && !(cell.m_sFileLink.IsEmpty() && cell.m_sSoundClip.IsEmpty()))
        return false;
    // An alpha other than opaque would stay behind in the context.
    const int t = cell.m_AppearFill.m_Material1.m_nTransparency;
    if (fade != 0 || (t >= 1 && t <= 99))
        return false;
    // The label's brush: hollow for a fill of "no colour".
    return (cell.GetFillColor() >> 24) == 0xEF;
}

// Shared by all objects and read for each table cell. It is atomic so that it can be switched
// while another thread draws.
std::atomic<bool> g_bDrawShortcuts{true};

// A unit outside the table counts as 1.0, which keeps the index in range and the divisions by the
// result defined.
double UnitCal(int unit)
{
    return (unit >= 0 && unit < CHmUnits::kUnitCount) ? CHmUnits::dUnitCal[unit] : 1.0;
}
} // namespace

void CHmPart::SetDrawShortcutsEnabled(bool on)
{
    g_bDrawShortcuts = on;
}

bool CHmPart::DrawShortcutsEnabled()
{
    return g_bDrawShortcuts;
}

// The swing and the leaf are drawn for any door; the wall opening and the frame follow only when
// the door snaps to a wall that can be found on the floor.
void CHmPart::DrawDoorSymbol(CHmDC* dc, CHmFloor* floor, int unit, double zoom, const HmPOINT* q, const CHmDPoint* cd)
{
    SHmFloorLook look;
    const bool haveFloor = GetFloorLook(floor, look);
    // Read before the door's own pen is selected, because the opening further down is drawn with
    // the colour the caller had set.
    const unsigned penAtEntry = dc->GetCurrentPenColor();
    // A pen of "no colour" is an invisible pen on the stack.
    const bool ownPen = !dc->IsPenNeeded() && haveFloor;
    if (ownPen)
        dc->SelectPen(0, 0, look.wallsColor);
    // The inner control points lie three quarters of the way from corners 0 and 2 toward corner 1,
    // which bends the curve into a near quarter circle. With x running from 0 to 100 the first one
    // is at 75.
    const HmPOINT swing[4] = {q[0], HmPOINT{(q[0].x + 3 * q[1].x) / 4, (q[0].y + 3 * q[1].y) / 4},
                              HmPOINT{(q[2].x + 3 * q[1].x) / 4, (q[2].y + 3 * q[1].y) / 4}, q[2]};
    dc->PolyBezier(swing, 4);
    const HmPOINT leaf[3] = {q[0], q[3], q[2]};
    dc->Polyline(leaf, 3);
    if (ownPen)
        dc->SelectOldPen();

    if (!m_bSnapToWall || !haveFloor || !look.walls)
        return;
    const CHmWall* wall = look.walls->SafeGetWall(m_nAttachedWall & 0xFFFF);
    // The masked index of a negative value could still name a wall, so the sign is tested
    // separately.
    if (!wall || m_nAttachedWall < 0)
        return;
    // The upper 16 bits hold the door's turn against the wall in degrees, the lower 16 the wall
    // index: 0x005A0003 is wall 3 with a turn of 90.
    const int turn = (m_nAttachedWall >> 16) & 0xFFFF;
    const double theta = (m_dRotation - turn) * kPi / 180.0;
    const double s = std::sin(theta), c = std::cos(theta);
    double d = wall->m_dThickness * zoom;
    // For a horizontal or vertical wall the thickness comes from the wall's own whole-pixel
    // outline, since thickness times zoom may differ from it by a fraction of a pixel.
    if (!HM_IsDiffersMarker(wall->m_dAngle))
    {
        const double a = HM_NormalizeDegrees(wall->m_dAngle);
        HmPOINT outline[6];
        wall->GetCachedRect(outline, 0, 0, zoom);
        auto near = [a](double x) { return std::fabs(a - x) < 1e-7; };
        if (near(0) || near(180) || near(360))
            d = std::abs(outline[1].y - outline[5].y);
        else if (near(90) || near(270))
            d = std::abs(outline[1].x - outline[5].x);
    }
    // A vector across the wall with the wall's thickness as its length. For theta = 0 and d = 10
    // it is (0, 10).
    CHmDPoint h(-d * s, d * c);
    CHmDPoint A, B;
    // The turn decides which edge of the door lies on the wall: 3 to 2 for 0 and 180, otherwise 3
    // to 0. For 90 and 180 the wall lies on the other side, so h is reversed.
    if (turn == 0 || turn == 180)
        A = cd[3], B = cd[2];
    else
        A = cd[3], B = cd[0];
    if (turn == 90 || turn == 180)
        h = CHmDPoint(-h.x, -h.y);
    // DrawDoorFrame relies on this corner order: u runs along the opening and v through the wall.
    CHmDPoint opening[4] = {A, B, B + h, A + h};
    HmPOINT dev[4];
    for (int i = 0; i < 4; ++i)
        dev[i] = ToDevice(opening[i]);
    GMDrawWallOpeningRect(*dc, dev, penAtEntry, m_nLineStyle, floor);
    // Eight points, as many as each frame polygon has corners.
    HmPOINT scratch[8];
    DrawDoorFrame(dc, unit, opening, scratch, wall->m_dThickness);
}

void CHmPart::DrawDoorFrame(CHmDC* dc, int unit, CHmDPoint* o, HmPOINT* points, double wallThickness)
{
    // Written as negated comparisons so that a NaN size is turned away too; width and wall
    // thickness are divisors below.
    if (!m_bDoorframe || !m_bSnapToWall || !(m_dThickness > 1e-7) || !(m_dWidth > 0.0) || !(wallThickness > 0.0))
        return;
    const bool ownBrush = m_bFrontColorEnable && !HmIsNoColor(GetFrontColor());
    if (ownBrush)
        dc->SelectBrush(0, GetFrontColor());
    const double a = m_dThickness / m_dWidth;
    const double i = 2.54 / UnitCal(unit);
    // Sizes become fractions of the opening. With a width of 80, a thickness of 8, a wall of 10
    // and a unit of 1 cm, a is 0.1, e is 0.254 and f is about 0.032.
    const double e = i / wallThickness, f = i / m_dWidth;
    auto casing = [&](std::initializer_list<SUV> uv) {
        int k = 0;
        for (const SUV& p : uv)
            points[k++] = ToDevice(QuadPointD(o, p.u, p.v));
        dc->Polygon(points, k);
    };
    // Each side is a C shape: a strip of width f through the wall, with flanges of width a that
    // stand out by e beyond both wall faces. The second polygon mirrors the first at the other
    // end.
    casing({{-a, 0}, {-a, -e}, {0, -e}, {0, 1 + e}, {-a, 1 + e}, {-a, 1}, {-f, 1}, {-f, 0}});
    casing({{1 + a, 0}, {1 + a, -e}, {1, -e}, {1, 1 + e}, {1 + a, 1 + e}, {1 + a, 1}, {1 + f, 1}, {1 + f, 0}});
    if (ownBrush)
        dc->SelectOldBrush();
}

void CHmPart::DrawWindowSymbol(CHmDC* dc, CHmFloor* floor, int unit, const HmPOINT* q)
{
    SHmFloorLook look;
    unsigned outline = m_clLineColor;
    if (GetFloorLook(floor, look))
        outline = (look.wallsContour & HM_COLOR_NONE_MASK) ? look.wallsColor : look.wallsContour;
    HmPOINT quad[4] = {q[0], q[1], q[2], q[3]};
    GMDrawWallOpeningRect(*dc, quad, outline, 0, nullptr);
    // These library ids get the bare opening. The return comes before the pen is selected, so
    // nothing has to be put back.
    if (m_nLibObjID >= 10 && m_nLibObjID <= 199)
        return;
    dc->SelectPen(0, 0, outline, 255);
    dc->SelectBrush(0, 0xFFFFF3);
    QuadRect(*dc, q, 0, 0.33, 1, 0.67);
    dc->SelectOldBrush();
    auto widePenLine = [&](int width, double u0, double v0, double u1, double v1) {
        dc->SelectPen(0, width, outline);
        QuadLine(*dc, q, u0, v0, u1, v1);
        dc->SelectOldPen();
    };
    // The two ids are mirror images: lines run from both ends of the pane to a point near one side
    // at v = 2, one full window depth outside the quad.
    if (m_nLibObjID == 278)
    {
        widePenLine(1, 1, 0.67, 0.98, 2);
        widePenLine(2, 0, 0.67, 0.98, 2);
    }
    else if (m_nLibObjID == 279)
    {
        widePenLine(1, 0, 0.67, 0.02, 2);
        widePenLine(2, 1, 0.67, 0.02, 2);
    }
    if (!(m_clLineColor & HM_COLOR_NONE_MASK) && m_dWidth > 0.0)
    {
        // Half a bar's width as a fraction of the window, for bars 8 cm wide. A 160 cm window
        // gives 0.025.
        const double m = 8.0 / UnitCal(unit) / (2.0 * m_dWidth);
        for (const auto& bar : CHmWindowSubTypes::GetInstance()->GetWindowModel(m_nSubType))
        {
            if (!bar.m_bFrame || !bar.IsVertical())
                continue;
            // Scaling by 1 - 2m keeps the last bar inside: with m = 0.025, starts of 0, 0.5 and 1
            // give bars from 0, 0.475 and 0.95, each 0.05 wide.
            const double u = (1 - 2 * m) * bar.m_Start.x;
            QuadRect(*dc, q, u, 0.33, u + 2 * m, 0.67);
        }
    }
    dc->SelectOldPen();
}

void CHmPart::DrawTableSymbol(CHmDC* dc, CHmFloor* floor, int unit, double dx, double dy, double zoom, int flags,
                              int fade, double frameScale, const HmPOINT* q)
{
    if (!HmIsNoColor(GetFillColor()))
        dc->Polygon(q, 4);
    int R = 0, C = 0;
    GetTableRowsCols(R, C);
    if (R <= 0 || C <= 0)
        return;
    std::vector<double> widths(C, 0.0), heights(R, 0.0);
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c)
        {
            const size_t idx = static_cast<size_t>(r) * C + c;
            if (idx >= m_SubParts.size())
                continue;
            widths[c] = std::max(widths[c], m_SubParts[idx].m_dWidth);
            heights[r] = std::max(heights[r], m_SubParts[idx].m_dHeight);
        }
    // Columns and rows without a size take the smallest real one, so that the
    // spare space spreads evenly over all of them.
    auto fillZero = [](std::vector<double>& v) {
        // If no column has a size, all become 100000 and the negative spare space shrinks them
        // again: two columns in a width of 200 get 100000 - 99900 = 100 each.
        double smallest = 100000.0;
        for (double x : v)
            if (x > 1e-4)
                smallest = std::min(smallest, x);
        for (double& x : v)
            if (x <= 1e-4)
                x = smallest;
    };
    fillZero(widths);
    fillZero(heights);
    double sumW = 0, sumH = 0;
    for (double w : widths)
        sumW += w;
    for (double h : heights)
        sumH += h;
    const double ew = (m_dWidth - sumW) / C, eh = (m_dHeight - sumH) / R;
    std::vector<double> xs(C + 1, 0.0), ys(R + 1, 0.0);
    for (int i = 1; i <= C; ++i)
        xs[i] = xs[i - 1] + widths[i - 1] + ew;
    for (int j = 1; j <= R; ++j)
        ys[j] = ys[j - 1] + heights[j - 1] + eh;
    CHmDPoint cd[4];
    GetCachedRect(dx, dy, zoom, cd);
    auto grid = [&](int i, int j) {
        return QuadPointD(cd, m_dWidth > 0 ? xs[i] / m_dWidth : 0, m_dHeight > 0 ? ys[j] / m_dHeight : 0);
    };

    // A margin of five device pixels, expressed in plan units.
    const double m = 5.0 / zoom;
    const double th = m_dRotation * kPi / 180.0;
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < C; ++c)
        {
            const size_t idx = static_cast<size_t>(r) * C + c;
            if (idx >= m_SubParts.size())
                continue;
            CHmPart& cell = m_SubParts[idx];
            cell.m_dRotation = m_dRotation;
            cell.m_dPosX = m * std::cos(th) - m * std::sin(th);
            cell.m_dPosY = m * std::sin(th) + m * std::cos(th);
            // The stored sizes feed the column and row maxima of the next drawing, so they must be
            // put back or the layout would drift with each repaint.
            const double oldW = cell.m_dWidth, oldH = cell.m_dHeight;
            cell.m_dWidth = widths[c] + ew - 2 * m;
            cell.m_dHeight = heights[r] + eh - 2 * m;
            cell.DropCachedCorners();
            const CHmDPoint g = grid(c, r);
            if (g_bDrawShortcuts && CellDrawsNothing(cell, flags, fade))
            {
                // What drawing the blank cell leaves behind, without its calls.
                const unsigned bk = dc->GetBkColor();
                const int bkMode = dc->GetBkMode();
                dc->SetKeepSameAlpha(dc->SetKeepSameAlpha(true));
                // Called for the cell's cached corners, which were dropped above and are shifted
                // below; the result itself is not needed.
                cell.GetCachedRect(g.x, g.y, zoom);
                dc->SetBkColor(bk, 255);
                dc->SetBkMode(bkMode);
            }
            else
                cell.DrawToHdc(dc, floor, unit, g.x, g.y, zoom, flags, fade, frameScale);
            cell.m_dWidth = oldW;
            cell.m_dHeight = oldH;
            // The corners were computed for origin g. The shift makes them count from the table's
            // origin: g = (130, 40) with a table at (100, 20) adds (30, 20).
            for (CHmDPoint& p : cell.m_CachedCorners)
                p = p + CHmDPoint(g.x - dx, g.y - dy);
        }
    // The grid in one batch: the context strokes each line as on its own.
    std::vector<HmPOINT> ends;
    ends.reserve(static_cast<size_t>(2 * (R + C + 2)));
    for (int j = 0; j <= R; ++j)
    {
        ends.push_back(ToDevice(grid(0, j)));
        ends.push_back(ToDevice(grid(C, j)));
    }
    for (int i = 0; i <= C; ++i)
    {
        ends.push_back(ToDevice(grid(i, 0)));
        ends.push_back(ToDevice(grid(i, R)));
    }
    // The count is in lines, not points: 3 rows and 2 columns make 4 + 3 = 7 lines from 14 ends.
    dc->Lines(ends.data(), R + C + 2);
}

void CHmPart::DrawEnergyLabelSymbol(CHmDC* dc, double zoom, int flags, const HmPOINT* q)
{
    if (!HmIsNoColor(GetFillColor()))
    {
        dc->SelectPen(5, 0, 0);
        dc->Polygon(q, 4);
        dc->SelectOldPen();
    }
    std::vector<CHmString> rows = (m_sCaption.IsEmpty() ? CHmString("A;<B;C;D;E;F;G") : m_sCaption).Split(';');
    const int n = static_cast<int>(rows.size());
    if (n == 0)
        return;
    bool marked = false;
    for (const CHmString& r : rows)
        marked = marked || r.StartsWith("<");
    // Arrow lengths in 32nds of the label width. With a marked row they run from 8 to 16, which
    // leaves the right side free for the black arrow; without one they run from 16 to 30.
    const int b = marked ? 8 : 16, k = marked ? 8 : 14, single = marked ? 16 : 30;
    // Label height in drawing units. Seven rows give 264, which is also the y of the last row, so
    // the last marker arrow ends exactly at the lower edge.
    const double U = 37.0 * n + 5.0;
    CHmFont font;
    const bool texts = dc->GetCurrentFont(font) && !HmIsNoColor(m_clTextColor) && !(flags & HM_DRAW_NO_TEXTS);
    const int dpi = dc->GetDPI() > 0 ? dc->GetDPI() : 96;
    if (texts)
    {
        CHmFont rowFont = font;
        // A text height of 20 label units in pixels, converted to points: 20 pixels at 96 dpi are
        // 15 points.
        rowFont.m_dSize = zoom * m_dHeight * 20.0 / U * 72.0 / dpi;
        rowFont.m_dAngle = m_dRotation;
        dc->SelectFont(rowFont);
        font = rowFont;
    }
    for (int i = 0; i < n; ++i)
    {
        const double y = 42.0 + 37.0 * i;
        // A single row is handled apart because n - 1 would be a zero divisor.
        const int e = n == 1 ? single : (i * k) / (n - 1) + b;
        const unsigned colour = n == 1 ? kRatingColours[0] : RatingColour(6.0 * i / (n - 1));
        dc->SelectBrush(0, colour);
        QuadPolygon(*dc, q, {{0, (y - 37) / U}, {e / 32.0, (y - 37) / U}, {(e + 2) / 32.0, (y - 21) / U},
                             {e / 32.0, (y - 5) / U}, {0, (y - 5) / U}});
        dc->SelectOldBrush();
        CHmString text = rows[static_cast<size_t>(i)];
        if (text.StartsWith("<"))
        {
            text = text.Mid(1);
            dc->SelectBrush(0, 0x0A0A0A);
            QuadPolygon(*dc, q, {{1, (y - 42) / U}, {26 / 32.0, (y - 42) / U}, {23 / 32.0, (y - 21) / U},
                                 {26 / 32.0, y / U}, {1, y / U}});
            dc->SelectOldBrush();
            if (texts)
            {
                CHmFont big = font;
                big.m_dSize = zoom * m_dHeight * 30.0 / U * 72.0 / dpi;
                dc->SelectFont(big);
                const HmPOINT p = QuadPoint(q, 27 / 32.0, (y - 6) / U);
                dc->TextOut(text, p.x, p.y, 24, 0xFFFFFF);
                dc->SelectOldFont();
            }
        }
        if (texts)
        {
            const HmPOINT p = QuadPoint(q, 2 / 32.0, (y - 11) / U);
            dc->TextOut(text, p.x, p.y, 24, m_clTextColor & 0xFFFFFFu);
        }
    }
    if (texts)
        dc->SelectOldFont();
}
