// The handles of selected objects: which handles an object gets, where they
// sit, and what a drag of one does to its object. Every move of a drag is
// computed from the object as it was when the drag started, so rounding never
// accumulates over the moves.

#include "objects/PartSel.h"

#include <algorithm>
#include <cmath>

#include "foundation/Angles.h"
#include "foundation/CoreState.h"
#include "objects/Parts.h"

namespace
{
constexpr double kPi = 3.141592653589793;
// Anything below this counts as zero: with a zoom, a distance to the pivot or a line length that
// small there is nothing usable to divide by or to take a direction from.
constexpr double kEps = 1e-7;
// Bits of the flags argument. Shift snaps turns to steps of 45 degrees and locks the aspect ratio
// of a resize; Alt switches MagneticAngle off.
constexpr unsigned kShift = 1;
constexpr unsigned kAlt = 4;
constexpr int kSourceTouch = 1;
constexpr unsigned kRotationHandleColor = 0x64FF64;
// Polyline vertices lie in a frame of 0 to 1000 across and down the quad.
constexpr double kFrame = 1000.0;

double Radians(double degrees) { return degrees * kPi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / kPi; }

// Three groups turn an object: the free rotation handle, 20 to 27 for a resize handle that became
// a rotation handle, and 30 to 37 for the corners of a measure line. MouseMovePart tests this
// before it asks for the resize capability, so an object without resize handles can still be
// turned.
bool IsTurningCode(int code)
{
    return code == CHmSelSymbol::eRotate || (code >= 20 && code <= 27) || (code >= 30 && code <= 37);
}

// Rounds as the open project rounds what the user moves; without one the
// value stays as it is.
void CorrectPosition(double& x, double& y)
{
    if (const CHmUnitSettings units = HM_GetCoreState()->GetUnitSettings(); units.bHasProject)
        units.SubUnitCorrection(x, y, eHmDblPlain);
}

void CorrectPosition(CHmDPoint& p)
{
    CorrectPosition(p.x, p.y);
}

void CorrectSize(double& v)
{
    if (const CHmUnitSettings units = HM_GetCoreState()->GetUnitSettings(); units.bHasProject)
        units.SubUnitCorrection(v, eHmDblInches);
}

// The point at (u, v) of a quad of corners 0 (u = v = 0), 1 (u = 1), 2, 3 (v = 1).
CHmDPoint QuadPoint(const CHmDPoint* q, double u, double v)
{
    // The four weights add up to 1; at u = v = 0.5 each corner counts 0.25. Values below 0 or
    // above 1 are allowed and give points outside the quad, which is how handles come to stand off
    // the outline.
    return q[0] * ((1.0 - u) * (1.0 - v)) + q[1] * (u * (1.0 - v)) + q[2] * (u * v) + q[3] * ((1.0 - u) * v);
}

HmPOINT ToDevice(const CHmDPoint& p)
{
    return HmPOINT{HmRoundToDevice(p.x), HmRoundToDevice(p.y)};
}

// A polyline vertex placed in device corners as the drawing places it: its
// frame coordinates cut to whole numbers.
HmPOINT PolylineVertex(const HmPOINT* quad, const CHmDPoint& framePoint)
{
    HmPOINT p{};
    CHmPart::GetPointInRectL(&p, quad, HmTruncToDevice(framePoint.x), static_cast<int>(kFrame),
                             HmTruncToDevice(framePoint.y), static_cast<int>(kFrame));
    return p;
}

// The object's corners at zoom 1 in whole plan units.
void WholeUnitCorners(const CHmPart& part, HmPOINT quad[4])
{
    CHmDPoint corners[4];
    part.GetRect(corners, 1.0);
    for (int i = 0; i < 4; ++i)
        quad[i] = ToDevice(corners[i]);
}

// A polyline with fewer than two points has no vertex handles and falls through to the ordinary
// resize handles.
bool IsPolylineWithVertices(const CHmPart& part)
{
    return part.m_nType == HM_PT_POLYLINE && part.m_Polygon.m_Points.size() > 1;
}

bool IsOnWall(const CHmPart& part)
{
    return part.m_bSnapToWall && part.m_nAttachedWall != -1;
}

// How an object's resize set may turn it.
struct SRotationRule
{
    // Only ResizeCodes reads this, to pick the handles of a narrow object. Which handle turns is
    // decided by index alone, so a rule with allowed = false and index 3 still yields a rotation
    // handle.
    bool allowed;
    int code;    // the code the rotation handle takes
    int flat;    // which handles a flat object keeps
    int index;   // the resize handle that becomes the rotation handle, -1 none
};

SRotationRule GetRotationRule(const CHmPart& part, bool sideEditorActive)
{
    // Index -1 matches no handle code, so under this rule each handle stays a resize handle.
    const SRotationRule none{false, 19, -3, -1};
    const SRotationRule corner{true, 21, 1, 1};
    if (!part.HasCap(HM_CAP_ROTATE_HANDLE))
        return none;
    if (sideEditorActive)
        return part.m_nType == HM_PT_MEASLINE ? corner : none;
    if (part.m_nType == HM_PT_DOOR && IsOnWall(part))
    {
        // A door in a wall turns only about the wall's own direction.
        const int turn = (part.m_nAttachedWall >> 16) & 0xFFFF;
        // The turn sits in the upper 16 bits of m_nAttachedWall, in degrees. At 0 or 180 the
        // handle at corner 7 becomes rotation code 27, at any other turn the one at corner 3
        // becomes code 23. TurnPart needs that code to know which corner is being pulled.
        if (turn == 0 || turn == 180)
            return SRotationRule{true, 27, 5, 7};
        return SRotationRule{false, 23, 1, 3};
    }
    return corner;
}

// Takes the side lengths on screen and the symbol distance d. An object small both ways gets just
// the centre handle, and one thin in a single direction gets three, so that handles don't pile up.
// The handle named by rule.index must be in the set or the object could not be turned: with the
// corner rule a narrow object gets 1, 2, 4 and a flat one 1, 4, 6.
std::vector<int> ResizeCodes(double a, double b, double d, const SRotationRule& rule)
{
    if (a <= d && b <= d)
        return {CHmSelSymbol::eCentre};
    if (a <= d)
        return {rule.allowed ? rule.index : 0, 2, rule.allowed ? 4 : (rule.index == 3 ? 3 : 4)};
    if (b <= d)
    {
        if (rule.index == 7)
            return {2, 4, 7};
        return {rule.flat == 1 ? rule.index : 2, 4, 6};
    }
    return {1, 3, 5, 7, 0, 2, 4, 6};
}

double MagneticAngle(double r)
{
    if (r >= 357.0 || r <= 3.0)
        return 0.0;
    for (int k = 1; k < 8; ++k)
        if (std::fabs(r - 45.0 * k) <= 3.0)
            return 45.0 * k;
    return r;
}

// The switch to the next step comes at 23 degrees, not 22.5: 22 gives 0 and 23 gives 45. The
// result can be 360 or negative (350 gives 360), so callers normalize it afterwards.
double Snap45(double degrees)
{
    return 45.0 * std::floor((degrees + 22.0) / 45.0);
}
} // namespace

// ---- Placing handles ----------------------------------------------------------------------

void CHmPartSelection::AddPartSymbols(CHmPart* part, int owner, double zoom, bool sideEditorActive)
{
    CHmDPoint q[4];
    // q receives the corners at this zoom as doubles, dev the same corners in whole device units.
    // Lengths and offsets are computed from q to avoid rounding twice.
    const HmPOINT* dev = part->GetCachedRect(0.0, 0.0, zoom, q);
    const bool positionLocked = (part->m_nLocked & 1) != 0;
    // Use the returned reference before the next add, because a growing container may move its
    // symbols.
    auto add = [&](const HmPOINT& pos, int code, double angle, bool disabled) -> CHmSelSymbol& {
        CHmSelSymbol& s = m_Symbols.emplace_back(&pos);
        s.m_nOwner = owner;
        s.m_nCode = code;
        s.m_dAngle = angle;
        s.m_bDisabled = disabled;
        s.m_nKind = CHmSelSymbol::eKindObject;
        s.m_nShape = CHmSelSymbol::eShapeSquare;
        return s;
    };

    if (part->m_nType == HM_PT_LINE)
    {
        // A line has no width to speak of: its axis runs from corner 0 to corner 3, so two handles
        // are enough.
        add(dev[0], CHmSelSymbol::eTopMiddle, part->m_dRotation, positionLocked);
        add(dev[3], CHmSelSymbol::eBottomMiddle, part->m_dRotation, positionLocked);
        return;
    }
    if (IsPolylineWithVertices(*part))
    {
        const std::vector<CHmDPoint>& points = part->m_Polygon.m_Points;
        // m_nSubIndex ties the handle to its point. UpdateSymbol and MovePolylineVertex find the
        // vertex through it, as all these handles share one code.
        for (size_t i = 0; i < points.size(); ++i)
            add(PolylineVertex(dev, points[i]), CHmSelSymbol::eVertex, 0.0, positionLocked).m_nSubIndex =
                static_cast<int>(i);
        return;
    }
    if (part->m_nType == HM_PT_ANGLE)
    {
        CHmDPoint vertex, first, second;
        part->GetAnglePartPoints(vertex, first, second);
        // The points come as fractions of the quad. Codes 4, 5 and 6 stand here for vertex, first
        // and second point, not for resize sides, and UpdateSymbol and MoveAnglePoint rely on the
        // same assignment.
        add(ToDevice(QuadPoint(q, vertex.x, vertex.y)), 4, part->m_dRotation, positionLocked);
        add(ToDevice(QuadPoint(q, first.x, first.y)), 5, part->m_dRotation, positionLocked);
        add(ToDevice(QuadPoint(q, second.x, second.y)), 6, part->m_dRotation, positionLocked);
        return;
    }

    const double a = q[1].Distance(q[0]), b = q[3].Distance(q[0]);
    const SRotationRule rule = GetRotationRule(*part, sideEditorActive);
    // Either of the two low lock bits disables resizing, but the rotation handle below is disabled
    // by bit 1 alone. With m_nLocked = 2 the object can still be turned though not resized.
    const bool disabled = (part->m_nLocked & 3) != 0 || !part->HasCap(HM_CAP_RESIZE_HANDLES);
    for (int code : ResizeCodes(a, b, CHmHitDist::g_nSymbolDist, rule))
    {
        // The position is a placeholder. UpdateRegularSymbolPos reads m_nCode, so it must run
        // after the code has been changed below; otherwise a measure line's corner handles would
        // stand off the outline instead of on it.
        CHmSelSymbol& s = add(HmPOINT{0, 0}, code, part->m_dRotation, disabled);
        if (part->m_nType == HM_PT_MEASLINE)
        {
            // The corners of a measure line turn and stretch it at once, so they get codes of
            // their own. The side handles keep their plain resize codes.
            if (code % 2 == 1 && code < 8)
                s.m_nCode = CHmSelSymbol::eMeasureLine + code;
        }
        else if (code == rule.index)
        {
            s.m_nColor = kRotationHandleColor;
            s.m_bDisabled = positionLocked;
            s.m_nCode = rule.code;
        }
        UpdateRegularSymbolPos(s, q, a, b);
    }
}

// Expects quad, width and length in device units at the current zoom, since the symbol distance is
// a screen distance. An unknown code leaves the symbol where it is.
void CHmPartSelection::UpdateRegularSymbolPos(CHmSelSymbol& symbol, const CHmDPoint* quad, double width,
                                              double length)
{
    int code = symbol.m_nCode;
    const bool onOutline = code >= 30 && code <= 37;
    // The last digit names the place on the outline: 27 and 37 both sit at corner 7, the top left,
    // the first off the outline and the second on it.
    if ((code >= 20 && code <= 27) || onOutline)
        code %= 10;
    // Handles stand off the outline by the symbol distance, unless the
    // object is too thin on screen for that to mean anything.
    const double d = CHmHitDist::g_nSymbolDist;
    // Offsets are turned into fractions of the side: with d = 10 and a width of 200 the handles
    // sit at u = -0.05 and 1.05, which is 10 units outside at any rotation. The test against d
    // also keeps a width of 0 out of the division.
    double left = 0.0, right = 1.0, top = 0.0, bottom = 1.0;
    if (!onOutline && width > d)
    {
        left = -d / width;
        right = (width + d) / width;
    }
    if (!onOutline && length > d)
    {
        top = -d / length;
        bottom = (length + d) / length;
    }
    double u = 0.5, v = 0.5;
    switch (code)
    {
    case 0: v = top; break;
    case 1: u = right; v = top; break;
    case 2: u = right; break;
    case 3: u = right; v = bottom; break;
    case 4: v = bottom; break;
    case 5: u = left; v = bottom; break;
    case 6: u = left; break;
    case 7: u = left; v = top; break;
    case 8: break;
    case 9:
    {
        // This handle stays level with the centre and to its right whatever the object's rotation.
        // TurnPart counts on that when it adds the pointer's direction to the starting rotation.
        const CHmDPoint centre = QuadPoint(quad, 0.5, 0.5);
        symbol = ToDevice(CHmDPoint(centre.x + CHmHitDist::g_nSymbolRotDist, centre.y));
        return;
    }
    default:
        return;
    }
    symbol = ToDevice(QuadPoint(quad, u, v));
}

// Moves the existing handles after a change and neither adds nor removes any, so an object that
// has become thin keeps the set it was given by AddPartSymbols.
void CHmPartSelection::UpdateSymbol(CHmPart* part, int owner, double zoom)
{
    if (!part)
        return;
    // The handles of one owner must stand next to each other in m_Symbols: the loop starts at the
    // first and stops at the first of another owner. AddPartSymbols appends them that way.
    auto it = std::find_if(m_Symbols.begin(), m_Symbols.end(),
                           [owner](const CHmSelSymbol& s) { return s.m_nOwner == owner; });
    if (it == m_Symbols.end())
        return;
    CHmDPoint q[4];
    const HmPOINT* dev = part->GetCachedRect(0.0, 0.0, zoom, q);
    const double a = q[1].Distance(q[0]), b = q[3].Distance(q[0]);
    for (; it != m_Symbols.end() && it->m_nOwner == owner; ++it)
    {
        CHmSelSymbol& s = *it;
        s.m_dAngle = part->m_dRotation;
        // Assigning a point to a symbol has to move it and leave its code, owner and sub index
        // alone, since the loop and later drags read them again.
        if (part->m_nType == HM_PT_LINE)
            s = s.m_nCode != 0 ? dev[3] : dev[0];
        else if (IsPolylineWithVertices(*part))
        {
            const std::vector<CHmDPoint>& points = part->m_Polygon.m_Points;
            if (s.m_nSubIndex >= 0 && s.m_nSubIndex < static_cast<int>(points.size()))
                s = PolylineVertex(dev, points[static_cast<size_t>(s.m_nSubIndex)]);
        }
        else if (part->m_nType == HM_PT_ANGLE)
        {
            CHmDPoint vertex, first, second;
            part->GetAnglePartPoints(vertex, first, second);
            const CHmDPoint* at = s.m_nCode == 4 ? &vertex : s.m_nCode == 5 ? &first : s.m_nCode == 6 ? &second
                                                                                                      : nullptr;
            if (at)
                s = ToDevice(QuadPoint(q, at->x, at->y));
        }
        else
            UpdateRegularSymbolPos(s, q, a, b);
    }
}

// The result is in plan units at zoom 1, so TurnPart multiplies it by the zoom before comparing it
// with the pointer. A null part gives a default point.
CHmDPoint CHmPartSelection::GetRotationCenter(CHmPart* part, int code)
{
    if (!part)
        return CHmDPoint();
    if (part->m_nType == HM_PT_MEASLINE && code >= 30 && code <= 37)
    {
        // A measure line turns about the far end of the side that is dragged.
        CHmDPoint q[4];
        part->GetRect(q, 1.0);
        switch (code)
        {
        // Code 31 is the corner at q[1]; its side along the length ends at q[2], which has to stay
        // put. The other three pair up in the same way.
        case 31: return q[2];
        case 33: return q[1];
        case 35: return q[0];
        case 37: return q[3];
        default: return QuadPoint(q, 0.5, 0.5);
        }
    }
    CHmDRect box;
    part->GetBoundingRect(box, 1.0);
    return box.CenterPoint();
}

// ---- Dragging ---------------------------------------------------------------------------

void CHmPartSelection::CaptureInitialState(CHmPart* part, int code)
{
    // Runs on the first move of a drag, before anything is changed. Later moves compute from these
    // values, so a field that a drag alters and also reads as its start must be captured here.
    m_dInitWidth = part->m_dWidth;
    // A door's plan length follows its width, so the width stands in for it. This keeps the aspect
    // computations and the check for a positive length meaningful for doors.
    m_dInitLength = part->m_nType == HM_PT_DOOR ? part->m_dWidth : part->m_dHeight;
    m_dInitZHeight = part->m_dZHeight;
    m_InitPos.Set(part->m_dPosX, part->m_dPosY);
    m_dInitRotation = part->m_dRotation;
    m_dInitAngle = part->m_dAngle;
    m_dTrackedRotation = part->m_dRotation;
    m_Pivot = GetRotationCenter(part, code);
    // In device units, unlike the pivot and the position, which are in plan units.
    m_HandleStart = GetResizingSymbolPos();
    // Zero marks that no vertex was captured; MovePolylineVertex then puts the vertex at the
    // pointer itself.
    m_InitVertex.Zero();
    if (part->m_nType == HM_PT_POLYLINE)
    {
        const CHmSelSymbol* s = GetResizingSymbol();
        const std::vector<CHmDPoint>& points = part->m_Polygon.m_Points;
        if (s && s->m_nSubIndex >= 0 && s->m_nSubIndex < static_cast<int>(points.size()))
        {
            HmPOINT quad[4];
            WholeUnitCorners(*part, quad);
            m_InitVertex = CHmDPoint(PolylineVertex(quad, points[static_cast<size_t>(s->m_nSubIndex)]));
        }
    }
    m_bFirstMovePending = false;
}

// Sends a drag to the method for its handle and object type. The order counts: turning comes
// before the resize capability, and lines and polyline vertices come before the size check. False
// is returned for a null part or a zoom near 0, while a handle the object has no capability for
// returns true and changes nothing.
bool CHmPartSelection::MouseMovePart(int code, double angle, CHmPart* part, double x, double y, double zoom,
                                     unsigned flags, EHmEventSource source)
{
    if (!part || std::fabs(zoom) < kEps)
        return false;
    if (m_bFirstMovePending)
        CaptureInitialState(part, code);

    if (IsTurningCode(code))
        return TurnPart(code, part, x, y, zoom, flags, source);
    if (!part->HasCap(HM_CAP_RESIZE_HANDLES))
        return true;
    if (part->m_nType == HM_PT_LINE)
        return MoveLineEnd(code, part, x, y, zoom, flags);
    if (part->m_nType == HM_PT_POLYLINE && code == CHmSelSymbol::eVertex)
        return MovePolylineVertex(part, x, y, zoom);
    // ResizeFromHandle divides by both starting sizes and depends on this check. Lines and
    // polyline vertices are handled above because they may well have no extent in one direction.
    if (m_dInitWidth <= 0.0 || m_dInitLength <= 0.0)
        return false;
    if (part->m_nType == HM_PT_ANGLE && code >= 4 && code <= 6)
        return MoveAnglePoint(code, part, x, y, zoom, flags);
    return ResizeFromHandle(code, angle, part, x, y, zoom, flags);
}

bool CHmPartSelection::TurnPart(int code, CHmPart* part, double x, double y, double zoom, unsigned flags,
                                EHmEventSource source)
{
    if (!part->HasCap(HM_CAP_ROTATE_HANDLE))
        return true;
    CHmDPoint pointer(x, y);
    // A pan gesture reports where the finger is, not where the handle was:
    // the handle follows the finger's travel instead.
    if (static_cast<int>(source) == kSourceTouch)
        pointer = m_HandleStart + (pointer - m_ResizingStart);
    // The pointer is in device units, so the pivot is scaled up to match.
    const CHmDPoint v = pointer - m_Pivot * zoom;
    const double length = v.Length();
    if (length < kEps)
        return true;
    // phi runs from -180 to 180, is 0 to the right of the pivot and grows clockwise on screen, as
    // y points down. The clamp keeps a ratio rounded to just over 1 from making acos return NaN.
    double phi = Degrees(std::acos(std::clamp(v.x / length, -1.0, 1.0)));
    if (v.y < 0.0)
        phi = -phi;

    double r = m_dInitRotation;
    if (code == CHmSelSymbol::eRotate)
        r = m_dInitRotation + phi;
    else if (code >= 20 && code <= 27)
    {
        // The corner handle's own direction from the centre at no turn.
        const double diagonal = std::hypot(m_dInitWidth, m_dInitLength);
        // Written as a negated comparison so that a NaN diagonal is refused too.
        if (!(diagonal >= kEps))
            return false;
        // c cancels the direction the corner has at rotation 0, so phi + c is the new absolute
        // rotation and the starting rotation is not added. For 400 by 300, c is 36.87: corner 21
        // then lies at phi = -36.87 and gives 0, corner 23 at phi = 36.87 gives 360, which is
        // normalized to 0.
        double c = Degrees(std::acos(std::clamp(m_dInitWidth / diagonal, -1.0, 1.0)));
        if (code == 23)
            c = 360.0 - c;
        else if (code == 25)
            c += 180.0;
        else if (code == 27)
            c = 180.0 - c;
        r = phi + c;
    }
    else if (code == 31 || code == 37)
        r = phi + 90.0;
    else if (code == 33 || code == 35)
        r = phi - 90.0;

    if (flags & kShift)
        r = Snap45(r);
    r = HM_NormalizeDegrees(r);
    // Rounds to tenths of a degree. This can bring 359.97 up to 360, hence the wrap to 0 that
    // follows.
    r = std::floor(10.0 * r + 0.5) / 10.0;
    if (r >= 360.0)
        r -= 360.0;
    if (!(flags & kAlt))
        r = MagneticAngle(r);

    if (IsOnWall(*part))
    {
        // Against a wall an object only turns round: a door by quarter turns,
        // anything else by half turns, and only once the pointer is well past.
        const double t = m_dTrackedRotation;
        // q is how far the pointer's rotation has run ahead of the last accepted one, from 0 to
        // below 360; values above 180 mean it went the other way.
        const double q = HM_NormalizeDegrees(r - t);
        if (part->m_nType == HM_PT_DOOR)
        {
            // The gaps between the ranges keep the door from flickering. From t = 0 it flips once
            // r passes 60 and t becomes 90; going back needs q above 260, so r must drop below 30.
            // The door's own rotation moves opposite to the tracked one, which is why the two are
            // kept apart.
            const double step = (q > 60.0 && q < 100.0) ? 90.0 : (q > 260.0 && q < 300.0) ? -90.0 : 0.0;
            m_dTrackedRotation = t + step;
            part->m_dRotation = HM_NormalizeDegrees(part->m_dRotation - step);
        }
        else
        {
            const double step = (q > 140.0 && q < 220.0) ? 180.0 : 0.0;
            part->m_dRotation = HM_NormalizeDegrees(t + step);
            m_dTrackedRotation = part->m_dRotation;
        }
    }
    else
        part->m_dRotation = r;

    if (code >= 30 && code <= 37)
    {
        // The length is the pointer's distance from the fixed end, so a measure line is turned and
        // stretched in the same move.
        part->m_dHeight = (pointer / zoom).Distance(m_Pivot);
        CorrectSize(part->m_dHeight);
        part->InvalidateCache();
    }

    // Turn about the pivot, not about the object's corner 0.
    CHmDPoint pos(part->m_dPosX, part->m_dPosY);
    // Changing the rotation swings the object about its corner 0; this shift brings its centre
    // back to the pivot. A 400 by 200 object at (0, 0) has its pivot at (200, 100). Turned to 90
    // its centre would be at (-100, 200), so the position moves by (300, -100).
    pos += m_Pivot - GetRotationCenter(part, code);
    CorrectPosition(pos);
    part->m_dPosX = pos.x;
    part->m_dPosY = pos.y;
    part->InvalidateCache();
    return true;
}

// Rebuilds both ends from the starting position, rotation and length, moves the dragged one, then
// turns the two ends back into position, rotation and length. The other end stays fixed.
bool CHmPartSelection::MoveLineEnd(int code, CHmPart* part, double x, double y, double zoom, unsigned flags)
{
    const double snap = CHmHitDist::ResizeSnap();
    const double r0 = Radians(m_dInitRotation);
    CHmDPoint start = m_InitPos;
    // At rotation 0 a line runs straight down from its start; (-sin, cos) is that direction
    // turned. The atan2 below is the exact inverse: an end 100 to the left of the start gives 90
    // degrees.
    CHmDPoint end = start + CHmDPoint(-std::sin(r0), std::cos(r0)) * m_dInitLength;
    const CHmDPoint travel = (CHmDPoint(x, y) - m_ResizingStart) / zoom;
    const bool startDragged = code == CHmSelSymbol::eTopMiddle;
    if (startDragged || code == CHmSelSymbol::eBottomMiddle)
    {
        CHmDPoint& moved = startDragged ? start : end;
        const CHmDPoint& other = startDragged ? end : start;
        moved += travel;
        // Close to the other end's axis the line becomes straight.
        if (std::fabs(moved.x - other.x) * zoom < snap)
            moved.x = other.x;
        if (std::fabs(moved.y - other.y) * zoom < snap)
            moved.y = other.y;
    }

    const CHmDPoint v = end - start;
    const double length = v.Length();
    double rotation = length < kEps ? 180.0 : HM_NormalizeDegrees(Degrees(std::atan2(-v.x, v.y)));
    double newLength = length;
    if (flags & kShift)
    {
        rotation = HM_NormalizeDegrees(Snap45(rotation));
        // Snap45 yields exact multiples of 45, so comparing with == works. For a level or upright
        // line the length becomes the extent along that axis, so the end stays beside the pointer;
        // diagonals keep the full length.
        if (rotation == 90.0 || rotation == 270.0)
            newLength = std::fabs(end.x - start.x);
        else if (rotation == 0.0 || rotation == 180.0)
            newLength = std::fabs(end.y - start.y);
        // The stored position is the start. After a snapped turn it has to be worked back from the
        // fixed end, or that end would move instead.
        if (startDragged)
        {
            const double r = Radians(rotation);
            start = end - CHmDPoint(-std::sin(r), std::cos(r)) * newLength;
        }
    }
    part->m_dHeight = newLength;
    part->m_dRotation = rotation;
    CorrectPosition(start);
    part->m_dPosX = start.x;
    part->m_dPosY = start.y;
    part->InvalidateCache();
    return true;
}

// A vertex can leave the old frame, so all vertices are taken to plan coordinates, one is moved,
// and a new upright frame is fitted around them. Every point is then expressed in that frame
// again.
bool CHmPartSelection::MovePolylineVertex(CHmPart* part, double x, double y, double zoom)
{
    const CHmSelSymbol* symbol = GetResizingSymbol();
    if (!symbol)
        return false;
    std::vector<CHmDPoint>& points = part->m_Polygon.m_Points;
    const int n = static_cast<int>(points.size());
    const int j = symbol->m_nSubIndex;
    if (j < 0 || j >= n)
        return false;

    HmPOINT quad[4];
    WholeUnitCorners(*part, quad);
    std::vector<CHmDPoint> plan(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        plan[static_cast<size_t>(i)] = CHmDPoint(PolylineVertex(quad, points[static_cast<size_t>(i)]));

    CHmDPoint& moved = plan[static_cast<size_t>(j)];
    if (m_InitVertex.IsZero())
        moved = CHmDPoint(x, y) / zoom;
    else
        moved = m_InitVertex + (CHmDPoint(x, y) - m_ResizingStart) / zoom;
    const double snap = CHmHitDist::ResizeSnap();
    // Neighbours wrap around, so the first and last vertices snap to each other as well; adding n
    // keeps the index from going negative at j = 0.
    for (int neighbour : {(j - 1 + n) % n, (j + 1) % n})
    {
        const CHmDPoint& other = plan[static_cast<size_t>(neighbour)];
        if (std::fabs(moved.x - other.x) * zoom < snap)
            moved.x = other.x;
        if (std::fabs(moved.y - other.y) * zoom < snap)
            moved.y = other.y;
    }

    // Curve control points keep their place in the plan while the frame
    // changes around them.
    CHmDPoint oldCorners[4];
    // Must be read before position, size and rotation are overwritten below, as the control points
    // are stored relative to the old frame.
    part->GetRect(oldCorners, 1.0);
    std::vector<CHmDPoint> controls;
    for (const CHmDPoint& c : part->m_Polygon.m_BezierControlPoints)
        controls.push_back(QuadPoint(oldCorners, c.x / kFrame, c.y / kFrame));

    double left = plan[0].x, top = plan[0].y, right = left, bottom = top;
    for (const CHmDPoint& p : plan)
    {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    // The lower limit keeps toFrame from dividing by zero when all vertices lie on one horizontal
    // or vertical line.
    const double width = std::max(0.01, right - left), length = std::max(0.01, bottom - top);
    part->m_dPosX = left;
    part->m_dPosY = top;
    part->m_dWidth = width;
    part->m_dHeight = length;
    // The plan coordinates already contain the old rotation, so keeping it would turn the polyline
    // twice.
    part->m_dRotation = 0.0;
    // With left = 100 and width = 400 a point at x = 300 becomes 500, the middle of the frame.
    auto toFrame = [&](const CHmDPoint& p) {
        return CHmDPoint((p.x - left) * kFrame / width, (p.y - top) * kFrame / length);
    };
    for (int i = 0; i < n; ++i)
        points[static_cast<size_t>(i)] = toFrame(plan[static_cast<size_t>(i)]);
    for (size_t i = 0; i < controls.size(); ++i)
        part->m_Polygon.m_BezierControlPoints[i] = toFrame(controls[i]);
    part->InvalidateCache();
    return true;
}

// Works on a temporary object filled with the starting values, so that two of the points stay
// where they were at the start however often the real object is rewritten during the drag.
bool CHmPartSelection::MoveAnglePoint(int code, CHmPart* part, double x, double y, double zoom, unsigned flags)
{
    // The three points as they were at the start of the drag.
    CHmPart start{CHmPart::RawTag{}};
    start.m_nType = HM_PT_ANGLE;
    start.m_dPosX = m_InitPos.x;
    start.m_dPosY = m_InitPos.y;
    start.m_dWidth = m_dInitWidth;
    start.m_dHeight = m_dInitLength;
    start.m_dZHeight = m_dInitZHeight;
    start.m_dRotation = m_dInitRotation;
    start.m_dAngle = m_dInitAngle;
    CHmDPoint vertex, first, second;
    start.GetAnglePartPoints(vertex, first, second);
    CHmDPoint corners[4];
    start.GetRect(corners, 1.0);
    vertex = QuadPoint(corners, vertex.x, vertex.y);
    first = QuadPoint(corners, first.x, first.y);
    second = QuadPoint(corners, second.x, second.y);

    // The dragged point goes to the pointer itself, not by its travel as in the other drags.
    const CHmDPoint pointer = CHmDPoint(x, y) / zoom;
    if (code == 4)
        vertex = pointer;
    else if (code == 5)
        first = pointer;
    else
        second = pointer;
    part->SetAnglePartPoints(vertex, first, second, code, (flags & kShift) != 0);
    part->InvalidateCache();
    return true;
}

// Works out new sizes and the shift of corner 0, both in the object's own axes and from the
// starting values, and applies them together. Relies on MouseMovePart having checked that both
// starting sizes are above 0.
bool CHmPartSelection::ResizeFromHandle(int code, double angle, CHmPart* part, double x, double y, double zoom,
                                        unsigned flags)
{
    // The travel in the object's own axes.
    CHmDPoint travel = CHmDPoint(x, y) - m_ResizingStart;
    travel.Rotate(-angle);
    travel /= zoom;
    CorrectPosition(travel);
    const double dx = travel.x, dy = travel.y;

    bool keep = false, scaleHeight = false;
    const CHmCoreState* core = HM_GetCoreState();
    if (core->IsSideEditorActive())
    {
        // In an elevation the visible width is the plan width only on the
        // sides the object faces.
        const int side = core->GetSideEditorEditedSide();
        const double r = part->m_dRotation;
        const bool straight = std::fabs(r) < kEps || std::fabs(r - 180.0) < kEps;
        // Sides 0 and 2 show the plan width of an object at 0 or 180 degrees, sides 1 and 3 that
        // of one turned otherwise. The ratio is locked when side and rotation match and the
        // texture demands it.
        keep = ((side == 0 || side == 2) == straight) && part->KeepXZAspect(true);
    }
    else
    {
        keep = part->KeepAspect();
        scaleHeight = part->KeepXZAspect(true);
    }
    if (flags & kShift)
        keep = true;

    const double W0 = m_dInitWidth, L0 = m_dInitLength;
    // A size left at 0 means this handle does not change it; the lines after the switch fill in
    // the current value.
    double w = 0.0, l = 0.0;
    CHmDPoint offset;
    switch (code)
    {
    // Dragging the top edge moves corner 0 along, so the bottom edge stays. With L0 = 200 and dy =
    // -50 the length becomes 250 and the offset -50; with the ratio kept, a width of 400 grows to
    // 500.
    case 0:
        l = L0 - dy;
        offset.Set(0.0, dy);
        if (keep)
            w = l * W0 / L0;
        break;
    case 1:
        w = W0 + dx;
        l = L0 - dy;
        offset.Set(0.0, dy);
        if (keep)
        {
            // The width leads here, so the offset comes from the resulting length and not from dy;
            // otherwise the bottom edge would drift.
            l = w * L0 / W0;
            offset.Set(0.0, L0 - l);
        }
        break;
    case 2:
        w = W0 + dx;
        if (keep)
            l = L0 * w / W0;
        break;
    case 3:
        w = W0 + dx;
        l = L0 + dy;
        if (keep)
        {
            // The longer starting side leads, and the other follows it in proportion.
            if (W0 > L0)
                l = L0 * w / W0;
            else
                w = W0 * l / L0;
        }
        break;
    case 4:
        l = L0 + dy;
        if (keep)
            w = W0 * l / L0;
        break;
    case 5:
        w = W0 - dx;
        l = L0 + dy;
        offset.Set(dx, 0.0);
        if (keep)
        {
            w = l * W0 / L0;
            offset.Set(W0 - w, 0.0);
        }
        break;
    case 6:
        w = W0 - dx;
        offset.Set(dx, 0.0);
        if (keep)
            l = w * L0 / W0;
        break;
    case 7:
        w = W0 - dx;
        l = L0 - dy;
        offset.Set(dx, dy);
        if (keep)
        {
            if (W0 > L0)
            {
                l = w * L0 / W0;
                offset.Set(dx, L0 - l);
            }
            else
            {
                w = l * W0 / L0;
                offset.Set(W0 - w, dy);
            }
        }
        break;
    case 8:
        offset.Set(dx, dy);
        break;
    default:
        return false;
    }

    auto placeAt = [&](CHmDPoint o) {
        // The offset is in the object's axes and has to be turned back into the plan. It is added
        // to the starting position, so repeated moves do not add up.
        o.Rotate(angle);
        CHmDPoint pos = m_InitPos + o;
        CorrectPosition(pos);
        part->m_dPosX = pos.x;
        part->m_dPosY = pos.y;
        part->InvalidateCache();
    };
    if (code == CHmSelSymbol::eCentre)
    {
        placeAt(offset);
        return true;
    }

    if (part->m_nType == HM_PT_DOOR)
        l = 0.0;  // a door's plan length follows its width
    CorrectSize(w);
    CorrectSize(l);
    // 0 stands for "unchanged".
    if (w != part->m_dWidth && w > 0.0)
    {
        if (l == 0.0)
            l = part->m_dHeight;
    }
    else
    {
        // Neither size has a usable change, so the object is left untouched and false is returned.
        if (l == part->m_dHeight || l <= 0.0)
            return false;
        if (w == 0.0)
            w = part->m_dWidth;
    }
    part->ResizePart(w, l);
    if (scaleHeight)
    {
        // Scaled from the starting height: 210 high and widened from 400 to 500 gives 262.5,
        // however many moves led there.
        part->m_dZHeight = m_dInitZHeight * w / W0;
        CorrectSize(part->m_dZHeight);
    }
    // Comes after ResizePart so that the final position is the one computed from the start of the
    // drag.
    placeAt(offset);
    return true;
}
