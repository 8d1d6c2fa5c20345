/*
 * Draws objects seen from one of four sides, and the symbols of objects that come in several
 * designs. DrawSideToHdc picks the route: line-like objects go to the plan drawing, a complex
 * object recurses into its sub-parts, and the rest try the library drawing before falling back to
 * SubTypeDraw, a plain polygon or DrawPart. SubTypeDraw sizes a pixel box, decides which way a
 * door faces and hands over to the door, window, compass or angle routine. They all draw on the
 * caller's device context, so each pen or brush selected here is paired with a SelectOld call. The
 * factor z turns object lengths into pixels.
 */
#include "objects/Parts.h"

#include <algorithm>
#include <cmath>

#include "foundation/Angles.h"
#include "foundation/CoreState.h"
#include "foundation/Units.h"
#include "graphics/ADrawingDC.h"
#include "graphics/GdiMinus.h"
#include "objects/PartsDrawSupport.h"
#include "walls/WindowSubTypes.h"

using namespace hm_partdraw;

namespace
{
constexpr unsigned kGlass = 0xFFFFF3;
constexpr unsigned kHandleFill = 0xC8C8C8;
constexpr unsigned kPlatePen = 0x707070;

// Id 246 is absent on purpose of SubTypeDraw's order: this test runs first there, so adding 246
// would cut off its own branch further down.
bool IsDoorDesign(int type, int libId)
{
    return type == HM_PT_DOOR || (libId >= 195 && libId <= 200) || (libId >= 263 && libId <= 266) ||
           (libId >= 280 && libId <= 283) || (libId >= 308 && libId <= 312);
}

double UnitCal(int unit)
{
    // The range check guards the table index; an unknown unit gets the neutral factor 1, which is
    // also harmless as the divisor in DrawWindowFront.
    return (unit >= 0 && unit < CHmUnits::kUnitCount) ? CHmUnits::dUnitCal[unit] : 1.0;
}

// The door's front-view box in pixels.
struct SBox
{
    // Rect and Line take fractions of the box, with 0, 0 at its top left and 1, 1 at its bottom
    // right. Values outside 0 to 1 are meant to reach beyond it, as the window frame does.
    CHmDC& dc;
    double x, y, w, h;
    void Rect(double l, double t, double r, double b) const { GMDrawScaledRect(dc, x, y, w, h, l, t, r, b); }
    void Line(double x1, double y1, double x2, double y2) const
    {
        GMDrawScaledLine(dc, x, y, w, h, x1, y1, x2, y2);
    }
};

void Circle(CHmDC& dc, double cx, double cy, double r)
{
    // The right and bottom edges are rounded one pixel further because a GDI ellipse leaves those
    // edges out. With cx 10 and r 3 the bounds are 7 and 14, which cover pixels 7 to 13 evenly
    // around 10.
    dc.Ellipse(static_cast<int>(std::floor(cx - r + 0.5)), static_cast<int>(std::floor(cy - r + 0.5)),
               static_cast<int>(std::floor(cx + r + 1)), static_cast<int>(std::floor(cy + r + 1)));
}
} // namespace

// Translates a side of the view into a side of the object by counting the quarter turns in the
// saved plan rotation, not in m_dRotation. DrawSideToHdc uses it for sub-parts and for DrawPart.
int CHmPart::TurnSide(int side) const
{
    // The angle markers of objects whose rotations differ are not turned.
    const bool marker = m_dSavedPlanRotation == 19182.0 || m_dSavedPlanRotation == 19181.0;
    // Anything that is not finite is replaced by 0 before the cast below, since casting it to int
    // would be undefined.
    double r = -m_dSavedPlanRotation;
    if (!std::isfinite(r))
        r = 0.0;
    else if (!marker)
        r = HM_NormalizeDegrees(r);
    // The 0.05 lets an angle just short of a quarter turn count as one: 89.96 becomes 90, where
    // plain truncation would give 89 and lose the turn.
    const int theta = static_cast<int>(std::trunc(r + 0.05));
    // Integer division drops incomplete quarter turns. For side 0 and theta 90 the sum is 0 - 1 +
    // 4 = 3; the second modulo keeps the result within 0 to 3 even if the sum is negative.
    return ((side + theta / -90 + 4) % 4 + 4) % 4;
}

// The point x, y is the top left of the box in pixels. With sideView the box is made from the plan
// depth m_dHeight and the saved plan rotation counts; without it, the vertical size m_dZHeight and
// the current rotation do.
void CHmPart::SubTypeDraw(CHmDC* dc, int unit, double x, double y, double z, bool sideView, bool mirror)
{
    double w, h, turning;
    if (sideView)
    {
        // A door takes the longer of its width and its vertical size here, so its box need not be
        // m_dWidth wide.
        w = (m_nType == HM_PT_DOOR && m_dZHeight > m_dWidth ? m_dZHeight : m_dWidth) * z;
        h = m_dHeight * z;
        turning = m_dSavedPlanRotation;
    }
    else
    {
        w = m_dWidth * z;
        h = m_dZHeight * z;
        turning = m_dRotation;
    }
    // The flag is kept because the brush and pen selected below must be given back at the end
    // under the same condition.
    const bool frontView = AreSubTypesForFrontView(m_nType, m_nLibObjID);
    if (frontView)
    {
        const unsigned fill = GetFillColor();
        if (HmIsNoColor(fill))
            dc->SelectBrush(1, fill);
        else
            dc->SelectBrush(0, fill);
        dc->SelectPen(0, 0, 0);
    }
    const int subTypes = GetSubTypeCount(m_nType, m_nLibObjID);
    bool H = turning < 170.0;
    // The upper 16 bits of m_nAttachedWall hold the door's turn against its wall, as SnapToWall
    // stores it. Below 65536 the turn is 0; wall 3 at 90 degrees is stored as 5898243, whose upper
    // half is 90. Both give true, while 180 and 270 give false, whatever the rotation said before.
    if (m_nType == HM_PT_DOOR && m_nAttachedWall != -1)
        H = m_nAttachedWall < 65536 || ((m_nAttachedWall >> 16) & 0xFFFF) == 90;
    if (subTypes >= 2 && mirror)
        H = !H;
    const SBox box{*dc, x, y, w, h};

    auto payloadFront = [&](bool libraryToo) {
        // The corners start at the bottom right and run round to the top right, so the quad's
        // first corner is the one opposite x, y.
        HmPOINT quad[4] = {ToDevice(CHmDPoint(x + w, y + h)), ToDevice(CHmDPoint(x, y + h)),
                           ToDevice(CHmDPoint(x, y)), ToDevice(CHmDPoint(x + w, y))};
        if (m_pPayload && m_pPayload->DrawPartSide(this, dc, HmObjSideFront, unit, quad, m_bFrontColorEnable, false, 0))
            return true;
        if (libraryToo && LibDrawPartSide_low(dc, m_nLibObjID, HmObjSideFront, quad, m_bFrontColorEnable, false))
            return true;
        return false;
    };

    // An object without a choice of designs is drawn by its payload, else by the library, else as
    // a bare rectangle, so something appears in each case.
    if (subTypes < 2)
    {
        if (!payloadFront(true))
            box.Rect(0, 0, 1, 1);
    }
    else if (IsDoorDesign(m_nType, m_nLibObjID))
        DrawDoorFront(dc, unit, x, y, w, h, z, H);
    else if (m_nType == HM_PT_WINDOW)
        DrawWindowFront(dc, unit, x, y, w, h, z);
    else if (m_nType == HM_PT_COMPASS)
        DrawCompassSymbol(dc, x, y, z);
    else if (m_nType == HM_PT_ANGLE)
        DrawAngleSymbol(dc, x, y, z);
    else if (m_nLibObjID == 246)
    {
        // Subtypes 1 and 2 share the three horizontal lines and differ only in the pen; other
        // subtypes keep just the outline.
        box.Rect(0, 0, 1, 1);
        if (m_nSubType == 1)
            dc->SelectPen(1, 0, 0);
        if (m_nSubType == 1 || m_nSubType == 2)
            for (double v : {0.25, 0.5, 0.75})
                box.Line(0, v, 1, v);
        if (m_nSubType == 1)
            dc->SelectOldPen();
    }
    else if (frontView)
        payloadFront(false);
    else
        DrawToHdc(dc, nullptr, unit, x, y, z, 0, 0, 1.0);

    if (frontView)
    {
        dc->SelectOldPen();
        dc->SelectOldBrush();
    }
}

// Draws n leaves side by side from the glass panes and bars of one door model, then the handles
// and last the frame. H tells on which side a door without mirrored leaf pairs has its handle:
// near the right edge if true, near the left if false.
void CHmPart::DrawDoorFront(CHmDC* dc, int unit, double x, double y, double w, double h, double z, bool H)
{
    int n = 1;
    bool alternate = false;
    // A value above 0 also switches leafLeft and leafWidth to the unequal layout, which knows only
    // two leaves, so it may be set only together with n = 2.
    double first = 0.0; // width of the first of two unequal leaves; 0 for equal leaves
    switch (m_nLibObjID)
    {
    case 200: case 283: case 308: case 309:
        n = 2, alternate = true;
        break;
    case 197: case 198:
        n = 2;
        break;
    case 263: case 264:
        n = 3;
        break;
    case 265: case 266:
        n = 4;
        break;
    case 311: case 312: {
        n = 2, alternate = true;
        // Ids 311 and 312 are mirror images. With a width of 1000 and an active width of 700 the
        // first leaf takes 0.7 of the door for 311 and 0.3 for 312. The clamp keeps both leaves
        // visible, and a zero width falls back to halves.
        const double r = m_dWidth != 0.0 ? m_dActiveWidth / m_dWidth : 0.5;
        first = std::clamp(m_nLibObjID == 311 ? r : 1.0 - r, 0.05, 0.95);
        break;
    }
    case 310:
        n = 8, alternate = true;
        break;
    default:
        break;
    }
    auto leafLeft = [&](int i) { return first > 0.0 ? (i == 0 ? 0.0 : first) : static_cast<double>(i) / n; };
    auto leafWidth = [&](int i) { return first > 0.0 ? (i == 0 ? first : 1.0 - first) : 1.0 / n; };

    const SBox box{*dc, x, y, w, h};
    // g mirrors the model inside a leaf through |g - x|: 0 leaves x as it is, 1 turns it into 1 -
    // x. In the right half of a two-leaf door an edge at 0.2 lands at 0.6 with g = 0 and at 0.9
    // with g = 1.
    int g = alternate ? 0 : (H ? 0 : 1);
    const std::vector<CHmWindowSubTypes::CHmGlassPaneItem>* panes = nullptr;
    // This call has to come before the loop, which reads the panes through the pointer passed
    // here.
    const auto& bars = CHmWindowSubTypes::GetInstance()->GetDoorModel(m_nSubType, panes);
    for (int i = 0; i < n; ++i)
    {
        const double L = leafLeft(i), f = leafWidth(i);
        box.Rect(L, 0, L + f, 1);
        dc->SelectBrush(0, kGlass);
        for (const auto& p : *panes)
            box.Rect(L + std::fabs(g - p.m_Rect.left) * f, p.m_Rect.top, L + std::fabs(g - p.m_Rect.right) * f,
                     p.m_Rect.bottom);
        for (const auto& b : bars)
            box.Line(L + std::fabs(g - b.m_Start.x) * f, b.m_Start.y, L + std::fabs(g - b.m_End.x) * f, b.m_End.y);
        dc->SelectOldBrush();
        // Flipping g after each leaf makes neighbours mirror each other, as in double doors.
        if (alternate)
            g = 1 - g;
    }

    // Handles: x values of the handle table count from N, mirrored by q.
    auto drawHandle = [&](double N, int q) {
        // Offsets are scaled by an equal leaf width, w / n, even for unequal leaves. For one leaf
        // 100 pixels wide, x0 = 0.92 lies 92 pixels from N with q = 0 and 8 pixels with q = 1.
        auto hx = [&](double x0) { return N + std::fabs(q - x0) / n * w; };
        auto hy = [&](double y0) { return y + y0 * h; };
        auto plateRect = [&](double x0, double x1, double y0, double y1) {
            dc->SelectPen(0, 1, kPlatePen);
            // Mirroring swaps the two x values, hence the min and max below. The unit box 0, 0, 1,
            // 1 passes pixel positions through unscaled.
            const double a = hx(x0), b = hx(x1);
            GMDrawScaledRect(*dc, 0, 0, 1, 1, std::min(a, b), hy(y0), std::max(a, b), hy(y1));
            dc->SelectOldPen();
        };
        auto line = [&](double x0, double y0, double x1, double y1) {
            GMDrawScaledLine(*dc, 0, 0, 1, 1, hx(x0), hy(y0), hx(x1), hy(y1));
        };
        auto circle = [&](double cx, double cy, double r) {
            dc->SelectPen(0, 1, kPlatePen);
            // The radius follows the leaf width alone, so the circle stays round whatever the
            // door's height.
            Circle(*dc, hx(cx), hy(cy), r / n * w);
            dc->SelectOldPen();
        };
        dc->SelectBrush(0, kHandleFill);
        switch (m_nHandleType)
        {
        case 1:
            plateRect(0.89, 0.94, 0.5, 0.6);
            line(0.92, 0.53, 0.82, 0.53);
            break;
        case 2:
            circle(0.92, 0.53, 0.025);
            line(0.92, 0.53, 0.82, 0.53);
            break;
        case 3:
            plateRect(0.89, 0.95, 0.5, 0.6);
            circle(0.91, 0.535, 0.055);
            break;
        case 4:
            circle(0.91, 0.535, 0.055);
            break;
        case 5:
            line(0.9, 0.5, 0.9, 0.6);
            break;
        case 6:
            line(0.9, 0.45, 0.9, 0.65);
            break;
        case 7:
            dc->SelectPen(0, 1, kPlatePen);
            // This handle spans the leaf from 0.1 to 0.9 and is symmetrical, so q plays no part.
            GMDrawScaledRect(*dc, 0, 0, 1, 1, N + 0.1 / n * w, hy(0.55), N + 0.9 / n * w, hy(0.63));
            dc->SelectOldPen();
            break;
        case 8:
            plateRect(0.85, 0.95, 0.45, 0.55);
            break;
        default:
            break;
        }
        dc->SelectOldBrush();
    };
    const bool two = m_nLibObjID == 200 || m_nLibObjID == 283 || m_nLibObjID == 308 || m_nLibObjID == 309 ||
                     m_nLibObjID == 311 || m_nLibObjID == 312 || m_nLibObjID == 310;
    if (two)
    {
        // N is the joint where the two handles meet: the middle for the eight leaves of 310, the
        // start of the last leaf otherwise.
        const double N = x + (m_nLibObjID == 310 ? leafLeft(n / 2) : leafLeft(n - 1)) * w;
        drawHandle(N, 1);
        // Starting one equal leaf width further left puts this handle just before the joint. With
        // w = 100 and two leaves, N is 50 and the handles lie around 54 and 46; a joint at 70
        // gives 74 and 66.
        drawHandle(N - w / n, 0);
    }
    else if (H)
        drawHandle(x + leafLeft(n - 1) * w, 0);
    else
        drawHandle(x + leafLeft(0) * w, 1);

    if (m_bDoorframe && m_dThickness > 0.0)
    {
        const double T = m_dThickness * z;
        // The outline runs up, across and down the opening and returns around the outside, T
        // pixels further out. It stays open at the bottom, so the leaves drawn before are not
        // covered.
        const CHmDPoint pts[8] = {{0, h}, {0, 0}, {w, 0}, {w, h}, {w + T, h}, {w + T, -T}, {-T, -T}, {-T, h}};
        HmPOINT dev[8];
        for (int i = 0; i < 8; ++i)
            dev[i] = HmPOINT{static_cast<int>(pts[i].x + x + 0.5), static_cast<int>(pts[i].y + y + 0.5)};
        const bool front = m_bFrontColorEnable && !HmIsNoColor(GetFrontColor());
        if (front)
            dc->SelectBrush(0, GetFrontColor());
        dc->Polygon(dev, 8);
        if (front)
            dc->SelectOldBrush();
    }
    (void)unit;
}

// Paints from back to front: frame, glass, then the bars of the window model.
void CHmPart::DrawWindowFront(CHmDC* dc, int unit, double x, double y, double w, double h, double z)
{
    const SBox box{*dc, x, y, w, h};
    if (m_bDoorframe && m_dThickness > 0.0 && w > 0 && h > 0)
    {
        const double T = m_dThickness * z;
        const bool front = m_bFrontColorEnable && !HmIsNoColor(GetFrontColor());
        if (front)
            dc->SelectBrush(0, GetFrontColor());
        // The frame is one rectangle T pixels larger on all four sides; the glass painted next
        // leaves only its border showing. The check on w and h above protects these divisions.
        box.Rect(-T / w, -T / h, 1 + T / w, 1 + T / h);
        if (front)
            dc->SelectOldBrush();
    }
    dc->SelectBrush(0, kGlass);
    box.Rect(0, 0, 1, 1);
    dc->SelectOldBrush();
    if (!(w > 0) || !(h > 0))
        return;
    const double bar = 8.0 / UnitCal(unit) * z;
    // sx and sy are half a bar's thickness as fractions of the box, which is why an empty box has
    // to be turned away first.
    const double sx = bar / (2 * w), sy = bar / (2 * h);
    for (const auto& b : CHmWindowSubTypes::GetInstance()->GetWindowModel(m_nSubType))
    {
        if (!b.m_bFrame)
            box.Line(b.m_Start.x, b.m_Start.y, b.m_End.x, b.m_End.y);
        else if (b.IsVertical())
        {
            // Squeezes positions 0 to 1 into sx to 1 - sx so that edge bars stay inside the
            // window. With sx = 0.04, a bar at 0 covers 0 to 0.08, one at 1 covers 0.92 to 1, and
            // one at 0.5 stays centred.
            const double xc = (1 - 2 * sx) * b.m_Start.x + sx;
            box.Rect(xc - sx, b.m_Start.y, xc + sx, b.m_End.y);
        }
        else
        {
            const double yc = (1 - 2 * sy) * b.m_Start.y + sy;
            box.Rect(b.m_Start.x, yc - sy, b.m_End.x, yc + sy);
        }
    }
}

// Positions are fractions of the object's cached corner quad, while the circle radii come from the
// width alone. Subtypes outside 1 to 3 get the default needle and return early.
void CHmPart::DrawCompassSymbol(CHmDC* dc, double x, double y, double z)
{
    const HmPOINT* q = GetCachedRect(x, y, z);
    dc->SelectBrush(1, 0);
    auto circle = [&](double u, double v, int r) {
        const HmPOINT c = QuadPoint(q, u, v);
        dc->Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
    };
    const int sub = m_nSubType;
    if (sub < 1 || sub > 3)
    {
        circle(0.5, 0.6, static_cast<int>(z * m_dWidth / 6.0));
        QuadPolygon(*dc, q, {{0.5, 0}, {9 / 16.0, 1}, {0.5, 15 / 16.0}, {7 / 16.0, 1}});
        QuadLine(*dc, q, 0.5, 0, 0.5, 15 / 16.0);
        QuadLine(*dc, q, 1 / 6.0, 0.6, 5 / 6.0, 0.6);
        const HmPOINT p = QuadPoint(q, 5 / 6.0, 0.6);
        dc->SetPixelV(p.x, p.y, m_clLineColor);
        dc->SelectOldBrush();
        return;
    }
    const double rr = sub == 1 ? z * m_dWidth / 2.0 : z * m_dWidth * 7.0 / 16.0;
    circle(0.5, 0.5, static_cast<int>(std::floor(rr + 0.5)));
    QuadLine(*dc, q, 0, 0.5, 0.5, 0.5);
    QuadLine(*dc, q, 1, 0.5, 0.5, 0.5);
    QuadLine(*dc, q, 0.5, 1, 0.5, 0.5);
    // Remembered so that the coloured brush is taken off only if it was put on; the outer brush is
    // released separately after it.
    const bool colour = !HmIsNoColor(m_clLineColor);
    if (colour)
        dc->SelectBrush(0, m_clLineColor);
    switch (sub)
    {
    case 1:
        QuadPolygon(*dc, q, {{5 / 12.0, 0.5}, {7 / 12.0, 0.5}, {0.5, 0}});
        break;
    case 2:
        // The left half of the needle is drawn with the unfilled brush; giving it back restores
        // the line colour for the right half.
        dc->SelectBrush(1, 0);
        QuadPolygon(*dc, q, {{0.4, 0.5}, {0.5, 0}, {0.5, 0.5}});
        dc->SelectOldBrush();
        QuadPolygon(*dc, q, {{0.5, 0}, {0.5, 0.5}, {0.6, 0.5}});
        break;
    default:
        QuadLine(*dc, q, 0.5, 0, 0.5, 1 / 16.0);
        QuadPolygon(*dc, q, {{7 / 17.0, 0.5}, {9 / 19.0, 0.5}, {9 / 19.0, 1 / 16.0}, {7 / 17.0, 1 / 16.0}});
        QuadPolygon(*dc, q, {{10 / 19.0, 0.5}, {10 / 17.0, 0.5}, {10 / 17.0, 1 / 16.0}, {10 / 19.0, 1 / 16.0}});
        break;
    }
    if (colour)
        dc->SelectOldBrush();
    dc->SelectOldBrush();
}

void CHmPart::DrawAngleSymbol(CHmDC* dc, double x, double y, double z)
{
    const HmPOINT* q = GetCachedRect(x, y, z);
    CHmDPoint vertex, first, second;
    GetAnglePartPoints(vertex, first, second);
    const HmPOINT v = QuadPoint(q, vertex.x, vertex.y), a = QuadPoint(q, first.x, first.y),
                  b = QuadPoint(q, second.x, second.y);
    const HmPOINT pts[3] = {a, v, b};
    dc->Polyline(pts, 3);
    const double dist = std::hypot(first.x - vertex.x, first.y - vertex.y);
    // The arc's radius is half the first leg in pixels: a leg of 0.8 on a width of 100 at z = 1
    // gives 40.
    const int r = static_cast<int>(std::floor(dist * m_dWidth * z / 2.0 + 0.5));
    double sweep = m_dAngle;
    // Subtype 1 shows the smaller of the two angles, so a sweep of 270 becomes -90. The marker for
    // differing values must skip this, as normalising would turn it into an ordinary angle.
    if (m_nSubType == 1 && !HM_IsDiffersMarker(sweep))
    {
        sweep = HM_NormalizeDegrees(sweep);
        if (sweep > 180.0)
            sweep -= 360.0;
    }
    dc->Arc(v.x - r, v.y - r, v.x + r, v.y + r, a.x, a.y, b.x, b.y, static_cast<float>(m_dRotation),
            static_cast<float>(-sweep));
}

// The view's origin is x, y in pixels. Attributes of the device context are restored at the end of
// the ordinary path; the two early branches leave that to the calls they make.
void CHmPart::DrawSideToHdc(CHmDC* dc, int side, int unit, int flags, double x, double y, double z)
{
    if (m_nType == HM_PT_LINE || m_nType == HM_PT_MEASLINE || m_nType == HM_PT_ANGLE || m_nType == HM_PT_POLYLINE)
    {
        DrawToHdc(dc, nullptr, unit, x, y, z, flags, 0, 1.0);
        return;
    }
    if (m_nType == HM_PT_COMPLEX)
    {
        const int turned = TurnSide(side);
        for (CHmPart& sub : m_SubParts)
        {
            const double oldZ = sub.m_dZHeight;
            // Sub-parts are drawn at a scale taken from the parent's width, so their vertical size
            // is corrected beforehand. With a parent 2000 wide and 1000 high, a sub-part height of
            // 500 becomes 250, and the scale of 2 brings it to 500, the intended 1000 / 1000 of
            // its own value.
            if (m_dWidth != 0.0)
                sub.m_dZHeight *= m_dZHeight / m_dWidth;
            // Corners cached under the other height would be stale, so they are dropped after the
            // change and again after the old value is put back.
            sub.DropCachedCorners();
            sub.DrawSideToHdc(dc, turned, unit, 0, x + m_dPosX * z, y + m_dPosY * z, m_dWidth / 1000.0 * z);
            sub.m_dZHeight = oldZ;
            sub.DropCachedCorners();
        }
        return;
    }
    const unsigned oldBk = dc->GetBkColor();
    const int oldMode = dc->GetBkMode();
    const unsigned fill = GetFillColor();
    dc->SelectBrush(HmIsNoColor(fill) ? 1 : 0, fill);
    unsigned style = PenStyleOf(m_nLineStyle, HM_GetCoreState()->m_bPrinting);
    if (HmIsNoColor(m_clLineColor) || m_nType == HM_PT_LABEL)
        style = 5;
    else if (m_nLineStyle != 0 && !HmIsNoColor(fill))
    {
        // Fills the gaps of a patterned line with the object's own colour instead of letting the
        // background show through.
        dc->SetBkColor(fill, 255);
        dc->SetBkMode(2);
    }
    dc->SelectPen(style, 0, m_clLineColor, 255);

    // A library drawing that succeeds replaces everything inside, the caption included.
    if (!LibDrawPartSide(dc, m_nLibObjID, side, unit, flags, x, y, z))
    {
        if (AreSubTypesForFrontView(m_nType, m_nLibObjID) && GetSubTypeCount(m_nType, m_nLibObjID) >= 2)
        {
            double w = m_dWidth;
            // For a door on a wall, the turn and the side viewed together decide whether its
            // vertical size or its width is the extent along x.
            const int turn = (m_nAttachedWall >> 16) & 0xFFFF;
            if (m_nType == HM_PT_DOOR && m_nAttachedWall != -1 &&
                ((turn == 90 && (side == 1 || side == 2)) || (turn == 270 && (side == 0 || side == 3))))
                w = m_dZHeight;
            // The object's position is the box's bottom right corner here, so width and depth are
            // subtracted to reach the top left that SubTypeDraw expects.
            SubTypeDraw(dc, unit, x + (m_dPosX - w) * z, y + (m_dPosY - m_dHeight) * z, z, true, side == 0 || side == 3);
        }
        else if (std::fabs(m_dRotation3D) < 1e-7)
            dc->Polygon(GetCachedRect(x, y, z), 4);
        else
            DrawPart(dc, nullptr, unit, x, y, z, flags, 0, 1.0, TurnSide(side));

        if (!HmIsNoColor(m_clTextColor) && !m_sCaption.IsEmpty())
        {
            // Labels show their text regardless of the flags; other objects need HM_DRAW_CAPTIONS,
            // which sub-parts of a complex object never receive because they are drawn with flags
            // 0.
            if (m_nType == HM_PT_LABEL)
                DrawLabelCaption(dc, unit, x, y, z, 1.0);
            else if (flags & HM_DRAW_CAPTIONS)
            {
                HmRECT box;
                GetCachedBoundingRect(&box, static_cast<int>(x), static_cast<int>(y), z);
                DrawCaption(dc, box, unit, 0.0, 1.0);
            }
        }
    }
    dc->SelectOldPen();
    dc->SelectOldBrush();
    dc->SetBkColor(oldBk, 255);
    dc->SetBkMode(oldMode);
}
