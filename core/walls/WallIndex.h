#pragma once

// A spatial index of a floor's walls, for the look-ups that a whole floor's
// worth of objects makes at once (snapping every door and window of a
// project as it opens): without it each look-up scans every wall, and the
// open grows with walls times doors.
//
// The index is a picture of the walls when it was made: it is made for one
// run of look-ups and dropped before the walls change. Its answers are the
// ones the scans over every wall give, to the wall.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "walls/Walls.h"

#include <cmath>

// The choice of GetNearestWallEx among walls offered in ascending order as
// (wall, distance, parameter): the nearest, and of equally near walls one at
// the given angle, or of two at one angle the one nearer the second point.
// Offering only the walls that may be nearest gives the same choice as
// offering all: the first of the nearest is always taken, and only equally
// near walls decide after it.
template <class Offer>
int HM_ChooseNearestWall(const CHmRoomWalls& walls, Offer&& offer, double* t, double angle, double x2, double y2)
{
    int best = -1;
    double bestD = 0.0;
    double bestAngle = 0.0;
    double bestU = 0.0;
    double bestD2 = 0.0;
    offer([&](int i, double d, double u) {
        const CHmWall& w = walls.m_Walls[static_cast<size_t>(i)];
        bool take = false;
        if (best < 0 || d < bestD)
            take = true;
        else if (d == bestD)
        {
            double u2 = 0.0;
            const double d2 = w.GetDistFromWall(x2, y2, u2);
            if (std::fabs(w.m_dAngle - bestAngle) < 1e-7 && d2 > bestD2)
                take = false;
            else
                take = std::fabs(angle - w.m_dAngle) < 1e-7;
        }
        if (!take)
            return;
        double u2 = 0.0;
        best = i;
        bestD = d;
        bestAngle = w.m_dAngle;
        bestU = u;
        bestD2 = w.GetDistFromWall(x2, y2, u2);
    });
    if (best >= 0 && t)
        *t = bestU;
    return best;
}

class CHmWallIndex
{
public:
    explicit CHmWallIndex(const CHmRoomWalls& walls);

    // CHmRoomWalls::GetNearestWallEx through the index.
    int GetNearestWallEx(double x, double y, double* t, double angle, double x2, double y2) const;

    // The walls with this snap segment id, in ascending order.
    const std::vector<int>& WallsOfSnapSegment(int id) const;

private:
    struct SBox
    {
        double x0, y0, x1, y1;
    };
    // Whether w's distance at any point is at least that point's distance
    // from the box, so that the box may stand for it.
    static bool BoundedBy(const CHmWall& w, SBox& box);
    bool CellOf(double x, double y, int64_t& cx, int64_t& cy) const;

    const CHmRoomWalls& m_Walls;
    double m_dOriginX = 0.0, m_dOriginY = 0.0, m_dCell = 1.0;
    int64_t m_nCols = 0, m_nRows = 0;
    std::vector<std::vector<int>> m_Cells;
    std::vector<int> m_Always; // walls no box stands for, tried by every look-up
    std::unordered_map<int, std::vector<int>> m_Segments;
    // Marks of the walls one look-up has tried: the index serves one thread.
    mutable std::vector<uint32_t> m_Tried;
    mutable uint32_t m_nLookup = 0;
};
