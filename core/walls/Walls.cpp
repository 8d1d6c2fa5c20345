// One wall: its record, the recalculation of its cached geometry and its
// Bezier curve with the 16 straight sub-walls that approximate it.

#include "walls/Walls.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "foundation/Options.h"

namespace
{
// Keeps one wall's record and derives from it the length, direction, side lines and curve pieces.
// Set and LoadFromString fill in the fields and end in RecalculateProperites, which puts the ends
// in order, computes the cached values and then has FillBezierSubWalls rebuild the pieces. Each
// piece is a wall of its own made through Set with the curve flag off, which ends the recursion.
// Code that assigns fields directly must recalculate afterwards, or the cached values stay those
// of the old fields.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

CHmDPoint DirectionVector(double degrees)
{
    return CHmDPoint(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad));
}
} // namespace

CHmWall::CHmWall()
{
    // The options supply the fill style, so they must be available before the first wall is made.
    m_nFillStyle = static_cast<unsigned>(HM_GetOptions()->nDefWallFillStyle);
    ResetIntersections();
}

// Returns true when the ends were exchanged to keep their order. Offset and curve values are not
// parameters, yet a swap mirrors them and custom alignment reads the offset, so they must be in
// place before the call.
bool CHmWall::Set(double x1, double y1, double x2, double y2, int alignment, double thickness, double startHeight,
                  double endHeight, bool visible, bool curved)
{
    m_Start.Set(x1, y1);
    m_End.Set(x2, y2);
    m_nAlignment = alignment;
    m_dThickness = thickness;
    m_dStartZHeight = startHeight;
    m_dEndZHeight = endHeight;
    m_bVisible = visible;
    m_bCurved = curved;
    return RecalculateProperites();
}

bool CHmWall::RecalculateProperites()
{
    // Every consumer relies on the start being the end with the smaller x (then
    // the smaller y): the direction stays in (-90, 90] and the sides keep
    // their meaning. Swapping the ends therefore swaps everything that is tied
    // to one end or one side.
    const bool swap = m_Start.x > m_End.x || (m_Start.x == m_End.x && m_Start.y > m_End.y);
    if (swap)
    {
        std::swap(m_Start, m_End);
        std::swap(m_dStartZHeight, m_dEndZHeight);
        std::swap(m_nAppear1, m_nAppear2);
        if (m_nAlignment == ALIGN_SIDE_B)
            m_nAlignment = ALIGN_SIDE_A;
        else if (m_nAlignment == ALIGN_SIDE_A)
            m_nAlignment = ALIGN_SIDE_B;
        std::swap(m_dBezFraction1, m_dBezFraction2);
        const double oldAngle1 = m_dBezAngle1;
        // Curve angles count from the wall's direction, which the swap turns by 180 degrees. A
        // wall at 180 with angle 30 points its control arm at 210; afterwards the wall lies at 0
        // and that end holds 210, the same arm.
        m_dBezAngle1 = m_dBezAngle2 + 180.0;
        m_dBezAngle2 = oldAngle1 + 180.0;
        // The offset is the distance from the axis to side A, and the sides change places: 10 of a
        // thickness of 30 becomes 20.
        m_dOffset = m_dThickness - m_dOffset;
    }

    const double dx = m_End.x - m_Start.x;
    const double dy = m_End.y - m_Start.y;
    const double d2 = dx * dx + dy * dy;
    if (d2 != 0.0)
    {
        m_dLength = std::sqrt(d2);
        // Rounding could push the quotient just past 1, for which acos gives NaN.
        m_dCos = std::clamp(dx / m_dLength, -1.0, 1.0);
        m_dSin = dy / m_dLength;
        // Direction divided by length: its dot product with a vector from the start is 0 at the
        // start and 1 at the end. For a wall of 4 along x it is 0.25, so a point 2 along gives
        // 0.5.
        m_dProjX = dx / d2;
        m_dProjY = dy / d2;
    }
    else
    {
        // Coinciding ends have no direction. A unit length along x stands in, so that later
        // divisions by the length stay defined.
        m_dCos = 1.0;
        m_dSin = 0.0;
        m_dLength = 1.0;
        m_dProjX = 1.0;
        m_dProjY = 0.0;
    }
    // acos yields 0 to 180 and the sine supplies the sign: dx 3, dy -4 gives 53.13, then -53.13.
    m_dAngle = std::acos(m_dCos) * kRadToDeg;
    if (m_dSin < 0.0)
        m_dAngle = -m_dAngle;

    if (!m_bVisible)
    {
        // An invisible wall has no width: both sides fall on its axis, whatever the thickness.
        m_SideAStart = m_Start;
        m_SideAEnd = m_End;
        m_SideBStart = m_Start;
        m_SideBEnd = m_End;
    }
    else
    {
        const double t = m_dThickness;
        // p is the distance from the axis to side A and q the distance to side B; together they
        // make up the thickness.
        double p = 0.0;
        double q = 0.0;
        bool known = true;
        switch (m_nAlignment)
        {
        case ALIGN_SIDE_B: p = 0.0; q = t; break;
        case ALIGN_CENTER: p = t / 2.0; q = t / 2.0; break;
        case ALIGN_SIDE_A: p = t; q = 0.0; break;
        case ALIGN_CUSTOM:
            if (t <= 0.0)
            {
                p = t / 2.0;
                q = t / 2.0;
            }
            else
            {
                p = m_dOffset;
                q = t - m_dOffset;
            }
            break;
        // With an unknown alignment the side points keep their former values.
        default: known = false; break;
        }
        if (known)
        {
            // The direction turned 90 degrees counterclockwise. For a wall along x with p 10 and q
            // 20, side A lies at y 10 and side B at y -20 from the axis.
            const CHmDPoint n(-m_dSin, m_dCos);
            m_SideAStart = m_Start + n * p;
            m_SideAEnd = m_End + n * p;
            m_SideBStart = m_Start - n * q;
            m_SideBEnd = m_End - n * q;
        }
    }

    // Comes last, because the pieces are built from the angle and length computed above.
    FillBezierSubWalls();
    return swap;
}

// Writes 19 fields, the last one also followed by a bar. Their order is the case numbering in
// LoadFromString, so the two must change together.
CHmString CHmWall::SaveToString() const
{
    std::string s;
    s.reserve(160);
    // Each field as DblSave, "%d" and "%u" give it, made in place: no string
    // of its own for each field of every wall.
    char text[kDblSaveTextSize];
    auto addDouble = [&](double v) {
        s.append(text, DblSaveTo(text, v));
        s += '|';
    };
    auto addNumber = [&](auto v) {
        const auto end = std::to_chars(text, text + sizeof(text), v).ptr;
        s.append(text, static_cast<size_t>(end - text));
        s += '|';
    };
    addDouble(m_Start.x);
    addDouble(m_Start.y);
    addDouble(m_End.x);
    addDouble(m_End.y);
    addNumber(m_nAlignment);
    addDouble(m_dThickness);
    addDouble(m_dStartZHeight);
    addDouble(m_dEndZHeight);
    addNumber(m_nAppear1);
    addNumber(m_nAppear2);
    addNumber(m_nLineStyle);
    addNumber(m_nFillStyle);
    s += m_bVisible ? "1|" : "0|";
    s += m_bCurved ? "1|" : "0|";
    addDouble(m_dBezFraction1);
    addDouble(m_dBezAngle1);
    addDouble(m_dBezFraction2);
    addDouble(m_dBezAngle2);
    addDouble(m_dOffset);
    return CHmString(std::move(s));
}

// Takes fields by position; a short record leaves the rest at the presets below, or at the
// object's present values where there is no preset. Fields past the nineteenth are ignored.
void CHmWall::LoadFromString(const CHmString& text)
{
    m_nAppear1 = -1;
    m_nAppear2 = -1;
    m_nLineStyle = 0;
    m_nFillStyle = 0;
    m_dEndZHeight = -1.0;
    m_bVisible = true;
    m_bCurved = false;

    CHmStringTokenizerUtf8 tok(text, '|');
    for (int field = 0; field < 19 && tok.IsNextToken(); ++field)
    {
        const CHmString f = tok.GetNextToken();
        switch (field)
        {
        case 0: m_Start.x = DblLoad(f, m_Start.x); break;
        case 1: m_Start.y = DblLoad(f, m_Start.y); break;
        case 2: m_End.x = DblLoad(f, m_End.x); break;
        case 3: m_End.y = DblLoad(f, m_End.y); break;
        case 4: m_nAlignment = f.ToIntDef(m_nAlignment); break;
        case 5: m_dThickness = DblLoad(f, m_dThickness); break;
        case 6: m_dStartZHeight = DblLoad(f, m_dStartZHeight); break;
        case 7: m_dEndZHeight = DblLoad(f, -1.0); break;
        case 8: m_nAppear1 = f.ToIntDef(-1); break;
        case 9: m_nAppear2 = f.ToIntDef(-1); break;
        case 10: m_nLineStyle = static_cast<unsigned>(f.ToIntDef(static_cast<int>(m_nLineStyle))); break;
        case 11: m_nFillStyle = static_cast<unsigned>(f.ToIntDef(static_cast<int>(m_nFillStyle))); break;
        case 12: m_bVisible = f.ToBoolDef(m_bVisible); break;
        case 13: m_bCurved = f.ToBoolDef(m_bCurved); break;
        case 14: m_dBezFraction1 = DblLoad(f, m_dBezFraction1); break;
        case 15: m_dBezAngle1 = DblLoad(f, m_dBezAngle1); break;
        case 16: m_dBezFraction2 = DblLoad(f, m_dBezFraction2); break;
        case 17: m_dBezAngle2 = DblLoad(f, m_dBezAngle2); break;
        case 18: m_dOffset = DblLoad(f, m_dOffset); break;
        default: break;
        }
    }
    // Records of walls with one height leave the end height out or write -1.
    if (m_dEndZHeight == -1.0)
        m_dEndZHeight = m_dStartZHeight;
    // Must follow the filling in of the end height, since a swap exchanges the heights. A record
    // with its ends in the other order is turned round here.
    RecalculateProperites();
}

// ---- Curves ---------------------------------------------------------------------------

bool CHmWall::GetBezierControlPoints(CHmDPoint* first, CHmDPoint* second) const
{
    if (!m_bCurved)
        return false;
    // A control point lies at a fraction of the length from its own end. For a wall from (0,0) to
    // (10,0), fraction 0.3 and angle 90 give (0,3). The second angle also counts from the
    // start-to-end direction, so 180 there points back at the start.
    if (first)
        *first = m_Start + DirectionVector(m_dAngle + m_dBezAngle1) * (m_dLength * m_dBezFraction1);
    if (second)
        *second = m_End + DirectionVector(m_dAngle + m_dBezAngle2) * (m_dLength * m_dBezFraction2);
    return true;
}

// The same curve fitted between two other points, a null one meaning the wall's own end. Distances
// scale with the new span but the angle remains the wall's, so the line should run parallel to it.
bool CHmWall::GetBezierControlPointsOnLine(CHmDPoint* first, CHmDPoint* second, const CHmDPoint* p,
                                           const CHmDPoint* q) const
{
    if (!m_bCurved)
        return false;
    const CHmDPoint& from = p ? *p : m_Start;
    const CHmDPoint& to = q ? *q : m_End;
    const double len = from.Distance(to);
    if (first)
        *first = from + DirectionVector(m_dAngle + m_dBezAngle1) * (len * m_dBezFraction1);
    if (second)
        *second = to + DirectionVector(m_dAngle + m_dBezAngle2) * (len * m_dBezFraction2);
    return true;
}

// The inverse of GetBezierControlPoints; a null pointer leaves that end's values alone. It does
// not make a straight wall curved.
void CHmWall::SetBezierControlPoints(const CHmDPoint* first, const CHmDPoint* second)
{
    auto store = [this](const CHmDPoint& c, const CHmDPoint& end, double& fraction, double& angle) {
        const CHmDPoint v = c - end;
        const double d = std::sqrt(v.x * v.x + v.y * v.y);
        // A control point on its end has no direction, so the former fraction and angle stay.
        if (d == 0.0)
            return;
        const double k = v.x / d;
        double b;
        if (k < -1.0)
            b = 180.0;
        else if (k > 1.0)
            b = 0.0;
        else
            b = std::acos(k) * kRadToDeg;
        if (v.y < 0.0)
            b = -b;
        fraction = d / m_dLength;
        // Not brought back into a fixed range; the cosine and sine that use it do not mind.
        angle = b - m_dAngle;
    };
    if (first)
        store(*first, m_Start, m_dBezFraction1, m_dBezAngle1);
    if (second)
        store(*second, m_End, m_dBezFraction2, m_dBezAngle2);
    FillBezierSubWalls();
}

void CHmWall::FillBezierSubWalls()
{
    m_SubWalls.clear();
    m_SubWallReversed.clear();
    if (!m_bCurved)
        return;

    CHmDPoint c1, c2;
    GetBezierControlPoints(&c1, &c2);
    CHmDPoint prev = m_Start;
    float prevT = 0.0f;
    m_SubWalls.reserve(kSubWallCount);
    m_SubWallReversed.reserve(kSubWallCount);
    for (int i = 1; i <= kSubWallCount; ++i)
    {
        // 0.0625 is 1/16 and exact in a float, so the last step is exactly 1. It has to match
        // kSubWallCount.
        const float t = static_cast<float>(i) * 0.0625f;
        CHmDPoint q;
        GetBezierInterpolation(q, m_Start, c1, c2, m_End, t);
        // Heights change evenly with t: from 200 to 360, the first piece runs from 200 to 210.
        const double h0 = (1.0 - prevT) * m_dStartZHeight + prevT * m_dEndZHeight;
        const double h1 = (1.0 - t) * m_dStartZHeight + t * m_dEndZHeight;

        CHmWall sub;
        // Set before the call below, which reads the offset for custom alignment and mirrors it if
        // the piece is turned.
        sub.m_dOffset = m_dOffset;
        // Where the curve runs towards smaller x, the piece swaps its ends and its start is the
        // later point on the curve. The flag, kept at the same position as the piece, records
        // that.
        const bool reversed = sub.Set(prev.x, prev.y, q.x, q.y, m_nAlignment, m_dThickness, h0, h1, m_bVisible, false);
        sub.m_nLineStyle = m_nLineStyle;
        sub.m_nFillStyle = m_nFillStyle;
        m_SubWalls.push_back(std::move(sub));
        m_SubWallReversed.push_back(reversed);
        // Continues from the curve point, as the piece's own end may have been swapped.
        prev = q;
        prevT = t;
    }
}

// The length of a curve is that of its chords, a little under the true arc unless the curve is
// straight.
double CHmWall::GetBezierLength() const
{
    if (!m_bCurved)
        return m_dLength;
    if (!m_SubWalls.empty())
    {
        double sum = 0.0;
        for (const CHmWall& sub : m_SubWalls)
            sum += sub.m_dLength;
        return sum;
    }
    // Without stored pieces the same points are sampled again and their distances summed.
    CHmDPoint c1, c2;
    GetBezierControlPoints(&c1, &c2);
    double sum = 0.0;
    CHmDPoint prev = m_Start;
    for (int i = 1; i <= kSubWallCount; ++i)
    {
        CHmDPoint q;
        GetBezierInterpolation(q, m_Start, c1, c2, m_End, static_cast<double>(i) / kSubWallCount);
        sum += prev.Distance(q);
        prev = q;
    }
    return sum;
}
