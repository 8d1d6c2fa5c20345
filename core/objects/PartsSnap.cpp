// Attaching objects to the walls of their floor, and the ranges that
// attached objects cut out of a wall.
//
// Positions along a wall are wall parameters: 0 at its start, 1 at its end.
// Walls that share a snap segment id form one straight run; an object may
// slide along the whole run, across the joints between its walls, so its
// parameter may lie outside [0, 1] of the wall it is attached to.

#include <algorithm>
#include <cmath>

#include "foundation/CoreState.h"
#include "foundation/Angles.h"
#include "objects/Parts.h"
#include "walls/WallIndex.h"
#include "walls/Walls.h"


namespace
{
constexpr double kPi = 3.141592653589793;
constexpr double kEps = 1e-7;
constexpr int kTurnShift = 16;
constexpr int32_t kWallMask = 0xFFFF;

// How far (in length units) the ends of a wall may lie off another wall's
// line and still count as one straight run with it.
constexpr double kRunLineTolerance = 1e-3;

bool IsWallOpeningId(int libId)
{
    return libId == 106 || (libId >= 195 && libId <= 200) || libId == 246 || (libId >= 263 && libId <= 266) ||
           (libId >= 280 && libId <= 283) || (libId >= 308 && libId <= 312);
}

double DistanceFromLine(const CHmWall& wall, const CHmDPoint& p)
{
    return std::fabs((p.x - wall.m_Start.x) * wall.m_dSin - (p.y - wall.m_Start.y) * wall.m_dCos);
}

// Whether `other` belongs to the straight run of `wall`. Equal snap segment
// ids say so, but id 0 is also what curved and invisible walls keep and what
// the first free wall gets, so a shared id alone would let an object slide
// along (or cut into) walls that lie elsewhere: the two must also lie on one
// straight line.
bool InSameRun(const CHmRoomWalls& walls, int wallIndex, int otherIndex)
{
    const CHmWall* wall = walls.SafeGetWall(wallIndex);
    const CHmWall* other = walls.SafeGetWall(otherIndex);
    if (!wall || !other || wall->m_nSnapSegment != other->m_nSnapSegment)
        return false;
    if (wallIndex == otherIndex)
        return true;
    if (wall->m_bCurved || other->m_bCurved)
        return false;
    return DistanceFromLine(*wall, other->m_Start) <= kRunLineTolerance &&
           DistanceFromLine(*wall, other->m_End) <= kRunLineTolerance;
}

// A point on side A or B of the wall at parameter t. A straight wall's side
// lines extend beyond its ends (the rest of the run); a curved wall has no
// run and only answers within [0, 1].
CHmDPoint PointOnSide(const CHmWall& wall, double t, bool sideA)
{
    if (wall.m_bCurved)
        t = std::clamp(t, 0.0, 1.0);
    return wall.GetPointOnWallBaseRect(t, sideA);
}

double DirectionAt(const CHmWall& wall, double t)
{
    if (wall.m_bCurved)
        t = std::clamp(t, 0.0, 1.0);
    return wall.GetRotationAtPoint(t);
}

// The parameter of p along a straight wall piece, taken on one of its two
// side lines. The side lines are parallel and start level, so both give
// the same parameter; the value comparison picks one as the record always did.
double SideLineParameter(const CHmWall& piece, const CHmDPoint& p)
{
    double tA = 0.0, tB = 0.0, vA = 0.0, vB = 0.0;
    CHmWall::GetPointOnLine(&piece.m_SideAStart, &piece.m_SideAEnd, p.x, p.y, &tA, &vA);
    CHmWall::GetPointOnLine(&piece.m_SideBStart, &piece.m_SideBEnd, p.x, p.y, &tB, &vB);
    return vA > vB ? tB : tA;
}

bool NearAngle(double value, double target, double within)
{
    return std::fabs(value - target) <= within;
}

bool IsRightAngle(double rotation)
{
    for (double a : {0.0, 90.0, 180.0, 270.0, 360.0})
        if (std::fabs(rotation - a) < kEps)
            return true;
    return false;
}
} // namespace

bool CHmPart::IsWallOpening() const
{
    return m_nType == HM_PT_WINDOW || IsWallOpeningId(m_nLibObjID);
}

void CHmPart::SnapToWall(CHmRoomWalls* walls, double x, double y, bool centred, bool keepWall, bool switchTwin,
                         const CHmWallIndex* index)
{
    if (!m_bSnapToWall || !walls)
        return;

    CHmDPoint corners[4];
    GetRect(corners, 1.0);
    CHmDPoint ref(x, y);
    CHmDPoint second = corners[2];
    if (m_nType == HM_PT_DOOR && !centred)
    {
        ref = corners[3];
        second = corners[1];
    }

    int wallIndex = -1;
    double t = -1.0;
    if (keepWall && m_nAttachedWall != -1 && walls->SafeGetWall(m_nAttachedWall & kWallMask))
    {
        wallIndex = m_nAttachedWall & kWallMask;
        walls->SafeGetWall(wallIndex)->GetDistFromWall(ref.x, ref.y, t);
    }
    else
    {
        wallIndex = index ? index->GetNearestWallEx(ref.x, ref.y, &t, m_dWallRotation, second.x, second.y)
                          : walls->GetNearestWallEx(ref.x, ref.y, &t, m_dWallRotation, second.x, second.y);
        if (wallIndex < 0)
            return;
    }
    m_nAttachedWall = wallIndex;
    const CHmWall& wall = *walls->SafeGetWall(wallIndex);
    m_dWallRotation = wall.m_dAngle;

    double tmin = 0.0;
    double tmax = 1.0;
    // Only walls of the same snap segment can be of the run.
    auto runOf = [&](int i) {
        if (i == wallIndex || !InSameRun(*walls, wallIndex, i))
            return;
        const CHmWall& other = *walls->SafeGetWall(i);
        double ts = 0.0, te = 0.0;
        CHmWall::GetPointOnLine(&wall.m_Start, &wall.m_End, other.m_Start.x, other.m_Start.y, &ts, nullptr);
        CHmWall::GetPointOnLine(&wall.m_Start, &wall.m_End, other.m_End.x, other.m_End.y, &te, nullptr);
        tmin = std::min(tmin, ts);
        tmax = std::max(tmax, te);
    };
    if (index)
        for (int i : index->WallsOfSnapSegment(wall.m_nSnapSegment))
            runOf(i);
    else
        for (int i = 0; i < walls->GetWallCount(); ++i)
            runOf(i);

    const double len = wall.GetBezierLength();
    if (!(len > 0.0))
        return;
    const double half = 0.5 * m_dWidth / len;
    const double span = m_dWidth / len;

    // Forward: the object runs from t towards the end of the run; backward:
    // from t towards its start. Either way it is kept within the run, and a
    // too wide object overhangs the end it starts from.
    auto fitForward = [&]() {
        if (centred)
            t -= half;
        t = std::max(t, tmin);
        if (m_dWidth > (tmax - t) * len)
            t = tmax - span;
    };
    auto fitBackward = [&]() {
        if (centred)
            t += half;
        t = std::min(t, tmax);
        if (m_dWidth > (t - tmin) * len)
            t = tmin + span;
    };

    if (IsWallOpening())
    {
        const double rel = HM_NormalizeDegreesKeepMarker(m_dRotation - m_dWallRotation);
        const int n = std::isfinite(rel) ? static_cast<int>(rel) : 0;
        bool flipped = false;
        const int twin = GetSnapMirrorPartId();
        if (twin != -1 && switchTwin)
        {
            const bool wasLarger = m_nLibObjID > twin;
            if (NearAngle(n, 180, 44))
                flipped = true;
            else if (NearAngle(n, 90, 44))
            {
                m_nLibObjID = twin;
                flipped = wasLarger;
            }
            else if (NearAngle(n, 270, 44))
            {
                m_nLibObjID = twin;
                flipped = !wasLarger;
            }
        }
        else
            flipped = NearAngle(n, 180, 89);

        int turn = 0;
        if (!flipped)
        {
            fitForward();
            const CHmDPoint c0 = PointOnSide(wall, t, false);
            m_dPosX = c0.x;
            m_dPosY = c0.y;
            m_dRotation = DirectionAt(wall, t + half);
        }
        else
        {
            fitBackward();
            const CHmDPoint c0 = PointOnSide(wall, t, true);
            m_dPosX = c0.x;
            m_dPosY = c0.y;
            m_dRotation = DirectionAt(wall, t - half) + 180.0;
            turn = 180;
        }

        m_dHeight = std::fabs(wall.m_dThickness) < kEps ? HM_GetCoreState()->GetUnitSettings().SmallestLength() : wall.m_dThickness;
        m_dRotation = HM_NormalizeDegreesKeepMarker(m_dRotation);
        if (IsRightAngle(m_dRotation))
        {
            if (const CHmUnitSettings units = HM_GetCoreState()->GetUnitSettings(); units.bHasProject)
                units.SubUnitCorrection(m_dPosX, m_dPosY, eHmDblPlain);
            DblRound2(m_dHeight);
        }
        m_nAttachedWall = wallIndex | (turn << kTurnShift);
        InvalidateCache();
        return;
    }

    if (m_nType != HM_PT_DOOR)
        return; // other wall objects are only attached

    // A plain door keeps its turn against the wall in 90-degree steps.
    const double k = 90.0 * std::round((m_dRotation - m_dWallRotation + 360.0) / 90.0);
    if (!std::isfinite(k))
        return;
    const int turn = static_cast<int>(std::fmod(std::fmod(k + 720.0, 360.0) + 360.0, 360.0));
    if (turn == 0 || turn == 90)
    {
        fitForward();
        m_dRotation = HM_NormalizeDegreesKeepMarker(DirectionAt(wall, t + half) + k);
    }
    else
    {
        fitBackward();
        m_dRotation = HM_NormalizeDegreesKeepMarker(DirectionAt(wall, t - half) + k);
    }

    const CHmDPoint b = PointOnSide(wall, t, false);
    const double along = (m_dRotation - k) * kPi / 180.0;
    const CHmDPoint a(std::cos(along), std::sin(along));
    const CHmDPoint m(-a.y, a.x);
    const double w = m_dWidth;
    const double thick = wall.m_dThickness;
    CHmDPoint c0;
    switch (turn)
    {
    case 0:
        c0 = b - m * w;
        break;
    case 90:
        c0 = b + a * w + m * thick;
        break;
    case 180:
        c0 = b + m * (thick + w);
        break;
    default:
        c0 = b - a * w;
        break;
    }
    m_dPosX = c0.x;
    m_dPosY = c0.y;
    m_nAttachedWall = wallIndex | (turn << kTurnShift);
    InvalidateCache();
}

CHmDRect CHmPart::GetWallOpeningRect(const CHmRoomWalls* walls, int wallIndex, bool clip) const
{
    const CHmDRect none;
    if (!walls || !m_bSnapToWall || !m_bUsed || m_nType == HM_PT_MEASLINE || m_nAttachedWall == -1)
        return none;
    const CHmWall* wall = walls->SafeGetWall(wallIndex);
    if (!wall || !InSameRun(*walls, m_nAttachedWall & kWallMask, wallIndex))
        return none;

    const int turn = (m_nAttachedWall >> kTurnShift) & kWallMask;
    CHmDPoint p(m_dPosX, m_dPosY);
    double h = m_dWidth;
    if (IsWallOpening())
    {
        if (turn > 90)
            h = -m_dWidth;
    }
    else if (m_nType == HM_PT_DOOR)
    {
        CHmDPoint corners[4];
        GetRect(corners, 1.0);
        p = turn == 180 ? corners[2] : turn == 270 ? corners[0] : corners[3];
    }

    double start = 0.0;
    double end = 0.0;
    if (!wall->m_SubWalls.empty())
    {
        bool found = false;
        double before = 0.0;
        for (size_t i = 0; i < wall->m_SubWalls.size(); ++i)
        {
            const CHmWall& sub = wall->m_SubWalls[i];
            double u = SideLineParameter(sub, p);
            if (i < wall->m_SubWallReversed.size() && wall->m_SubWallReversed[i])
                u = 1.0 - u;
            if (u >= -kEps && u <= 1.0 + kEps)
            {
                const double o = u * sub.m_dLength + before;
                start = std::min(o, o + h);
                end = std::max(o, o + h);
                found = true;
                break;
            }
            before += sub.m_dLength;
        }
        if (!found)
        {
            start = std::min(0.0, h);
            end = std::max(0.0, h);
        }
    }
    else
    {
        const double len = wall->GetBezierLength();
        const double o = SideLineParameter(*wall, p) * len;
        start = std::min(o, o + h);
        end = std::max(o, o + h);
        if (clip && (start >= len || end <= 0.0))
            return none;
    }
    return CHmDRect(start, m_dPosZ, end, m_dPosZ + m_dZHeight);
}
