#pragma once

// Bookkeeping of the hole cut (CHmDPolygon::RemoveHoleNew): one polygon's
// boundary as records, its own vertices first and then the crossings with the
// other polygon and extra points inserted in boundary order. Records stay
// sorted by edge and, within an edge, by parameter.

#include <vector>

#include "foundation/DPolygon.h"

class CHmPolyInfo
{
public:
    struct CHmVert
    {
        CHmDPoint m_Point;
        int m_iEdge = 0;          // edge of the polygon on which the point lies
        double m_dParam = 0.0;    // along that edge, 0 at its start vertex, below 1
        bool m_bOuter = false;    // outside the other polygon and not on its boundary
        bool m_bOnBoundary = false;
        int m_iCross = -1;        // index of the same crossing in the other sequence
        bool m_bVisited = false;  // already taken into a piece
        int m_nRun = 1;           // records a stretch of this many vertices from m_iEdge on
    };

    std::vector<CHmVert> m_Verts;

    CHmPolyInfo() = default;
    explicit CHmPolyInfo(const CHmDPolygon& poly);

    void MarkOuterVertices(const CHmDPolygon& other);
    bool IsCompletelyInner() const;
    bool IsCompletelyOuter() const;
    // True when a record was inserted before an existing one; false for the
    // same point found (its index in *piIndex) or a record appended at the end.
    bool InsertPoint(const CHmDPoint& pt, int iEdge, double dParam, int* piIndex);
    void MarkCross(int i, int j);
    void ShiftCrossIndices(int iFrom);
};

// The hole cut with every question about the outline answered by a pass over
// all of its edges, and the slit's closest pair found among all pairs: the
// reference that the cut's edge index and pruned search are checked against.
std::vector<CHmDPolygon> HM_RemoveHoleFullScan(const CHmDPolygon& outline, const CHmDPolygon& hole);
