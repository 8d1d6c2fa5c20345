/*
 * Cuts straight walls at the vertices of a plan graph and joins collinear neighbours back
 * together. Plan and walls are tied by index: an edge names its wall by position in the wall list,
 * so cutting and joining both keep positions stable while they walk the plan and drop walls only
 * at the end. Cutting makes its pieces from a copy of the uncut wall, while joining stretches one
 * wall over its neighbour and moves the neighbour's edges to it. Once walls are dropped or sorted,
 * a plan built earlier no longer matches them.
 */
#include "walls/PlanGraphWalls.h"

#include <algorithm>
#include <cmath>

#include "walls/FloorPlan.h"
#include "walls/Walls.h"

namespace
{
// alsoRemove holds positions in the list as it is on entry and must be sorted ascending for the
// binary search. The walls that stay keep their relative order but move down past the dropped
// ones.
bool DropZeroLengthWalls(CHmRoomWalls& walls, const std::vector<int>& alsoRemove)
{
    const size_t before = walls.m_Walls.size();
    std::vector<CHmWall> kept;
    kept.reserve(before);
    for (size_t i = 0; i < before; ++i)
    {
        const CHmWall& w = walls.m_Walls[i];
        if (w.m_Start == w.m_End)
            continue;
        if (std::binary_search(alsoRemove.begin(), alsoRemove.end(), static_cast<int>(i)))
            continue;
        kept.push_back(w);
    }
    walls.m_Walls.swap(kept);
    return walls.m_Walls.size() != before;
}
} // namespace

CHmWall HM_WallPiece(const CHmWall& wall, CHmDPoint a, CHmDPoint b)
{
    if (a.x > b.x || (a.x == b.x && a.y > b.y))
        std::swap(a, b);
    CHmWall piece = wall;
    piece.m_Start = a;
    piece.m_End = b;
    const double length = wall.m_dLength;
    // Heights are interpolated by distance from the wall's start, so m_dLength must be up to date.
    // On a wall of length 400 rising from 200 to 300, the piece from 100 to 200 gets ts 0.25 and
    // te 0.5, hence heights 225 and 250. A wall without length keeps its own two heights.
    const double ts = length > 0.0 ? wall.m_Start.Distance(a) / length : 0.0;
    const double te = length > 0.0 ? wall.m_Start.Distance(b) / length : 1.0;
    piece.m_dStartZHeight = (1.0 - ts) * wall.m_dStartZHeight + ts * wall.m_dEndZHeight;
    piece.m_dEndZHeight = (1.0 - te) * wall.m_dStartZHeight + te * wall.m_dEndZHeight;
    piece.RecalculateProperites();
    return piece;
}

bool HM_SplitWallsToEdges(CHmRoomWalls& walls, const CHmFloorPlan& plan)
{
    bool changed = false;
    // Fixed before pieces are appended, so the new pieces are not visited again.
    const int count = walls.GetWallCount();
    for (int i = 0; i < count; ++i)
    {
        // A copy, because the first piece overwrites the wall and appending may move the list.
        const CHmWall copy = walls.m_Walls[static_cast<size_t>(i)];
        // The plan follows a curved wall by its chord only: a vertex there is
        // not a point of the curve, and cutting it would bend the wall.
        if (copy.m_bCurved)
            continue;
        bool first = true;
        for (const CHmPlanEdge* e : plan.m_Edges)
        {
            if (!e || e->m_nWall != i)
                continue;
            CHmDPoint start(e->m_pFirst->x, e->m_pFirst->y);
            CHmDPoint end(e->m_pSecond->x, e->m_pSecond->y);
            if (start.x > end.x || (start.x == end.x && start.y > end.y))
                std::swap(start, end);
            // An edge that spans the whole wall means that no vertex cuts it, so the wall stays as
            // it is.
            if (start.x == copy.m_Start.x && start.y == copy.m_Start.y && end.x == copy.m_End.x &&
                end.y == copy.m_End.y)
                break;
            int index = i;
            if (!first)
                walls.GetNewWall(&index);
            first = false;
            walls.m_Walls[static_cast<size_t>(index)] = HM_WallPiece(copy, start, end);
            changed = true;
        }
    }
    if (DropZeroLengthWalls(walls, {}))
        changed = true;
    return changed;
}

bool HM_ConnectEdgesToWalls(CHmRoomWalls& walls, CHmFloorPlan& plan, int degree,
                            const std::vector<CHmDPoint>* points)
{
    std::vector<int> removed;
    for (CHmPlanVertex* v : plan.m_Vertices)
    {
        if (!v)
            continue;
        const CHmDPoint at(v->x, v->y);
        if (points && std::none_of(points->begin(), points->end(), [&](const CHmDPoint& p) { return p == at; }))
            continue;
        const int edges = static_cast<int>(v->m_Edges.size());
        if (edges < 2 || (degree > 0 && edges != degree))
            continue;
        for (int ia = 0; ia < edges; ++ia)
        {
            for (int ib = ia + 1; ib < edges; ++ib)
            {
                CHmPlanEdge* a = v->m_Edges[static_cast<size_t>(ia)];
                CHmPlanEdge* b = v->m_Edges[static_cast<size_t>(ib)];
                if (!a || !b || a->m_nWall == b->m_nWall || std::fabs(a->m_dAngle - b->m_dAngle) > 1.0)
                    continue;
                CHmWall* w = walls.SafeGetWall(a->m_nWall);
                CHmWall* w2 = walls.SafeGetWall(b->m_nWall);
                if (!w || !w2)
                    continue;
                if (!(std::fabs(w->m_dThickness - w2->m_dThickness) < 1e-7) || w->m_nAlignment != w2->m_nAlignment ||
                    (w->m_nAlignment == CHmWall::ALIGN_CUSTOM && !(std::fabs(w->m_dOffset - w2->m_dOffset) < 1e-7)) ||
                    w->m_nAppear1 != w2->m_nAppear1 || w->m_nAppear2 != w2->m_nAppear2)
                    continue;
                // The comparison is exact and a vertex that is not the start counts as the end, so
                // the walls must already end at the plan's vertices.
                const bool atStartOf2 = v->x == w2->m_Start.x && v->y == w2->m_Start.y;
                const CHmDPoint far2 = atStartOf2 ? w2->m_End : w2->m_Start;
                const double farHeight2 = atStartOf2 ? w2->m_dEndZHeight : w2->m_dStartZHeight;
                const bool atStartOf1 = v->x == w->m_Start.x && v->y == w->m_Start.y;
                const double farHeight1 = atStartOf1 ? w->m_dEndZHeight : w->m_dStartZHeight;
                const double h = w->GetZHeightAtPos(v->x, v->y);
                if (!(std::fabs(h - w2->GetZHeightAtPos(v->x, v->y)) < 1e-7))
                    continue;
                const double l1 = w->m_dLength;
                const double l2 = w2->m_dLength;
                // The height at the joint must lie on the straight line between the two far
                // heights. With 200 at the far end of a wall 100 long and 260 at the far end of
                // one 200 long, the line gives (100 * 260 + 200 * 200) / 300 = 220.
                if (!(l1 + l2 > 0.0) || std::fabs(h - (l1 * farHeight2 + farHeight1 * l2) / (l1 + l2)) > 0.001)
                    continue;
                if (atStartOf1)
                {
                    w->m_Start = far2;
                    w->m_dStartZHeight = farHeight2;
                }
                else
                {
                    w->m_End = far2;
                    w->m_dEndZHeight = farHeight2;
                }
                w->RecalculateProperites();
                const int gone = b->m_nWall;
                const int into = a->m_nWall;
                removed.push_back(gone);
                // Later pairs find their walls through the edges, so a straight run of three walls
                // ends up as one. The absorbed wall stays in the list until the walk is over,
                // which keeps the other indexes valid.
                for (CHmPlanEdge* e : plan.m_Edges)
                    if (e && e->m_nWall == gone)
                        e->m_nWall = into;
            }
        }
    }
    if (removed.empty())
        return false;
    std::sort(removed.begin(), removed.end());
    removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
    DropZeroLengthWalls(walls, removed);
    return true;
}

void HM_SortWalls(CHmRoomWalls& walls)
{
    std::sort(walls.m_Walls.begin(), walls.m_Walls.end(), [](const CHmWall& a, const CHmWall& b) {
        // Coordinates are compared exactly: a tolerance here could break the strict ordering that
        // std::sort requires.
        if (a.m_Start.y != b.m_Start.y)
            return a.m_Start.y < b.m_Start.y;
        if (a.m_Start.x != b.m_Start.x)
            return a.m_Start.x < b.m_Start.x;
        return a.m_End.y < b.m_End.y;
    });
}
