#pragma once

// The plan's one polygon type: room floors, floor openings, polygon objects,
// free-hand annotations and the pieces left after cutting holes. Any edge may
// be a cubic Bezier curve instead of a straight line.
//
// Edge i runs from vertex i to vertex i + 1; the last vertex's edge runs back
// to vertex 0. Bezier flag i belongs to edge i. Control points are stored
// compactly, two per Bezier edge in edge order: pair k belongs to the k-th
// Bezier edge counted from edge 0. Bezier edges past the last stored pair get
// smooth control points computed from their neighbours.

#include <vector>

#include "foundation/Decimal.h"
#include "foundation/hmString.h"

class CHmDPolygon
{
public:
    // Owner's meaning of m_iKind.
    enum
    {
        KIND_UNSPECIFIED = 0,
        KIND_HOLE = 1,
        KIND_OUTLINE = 2,
    };

    std::vector<CHmDPoint> m_Points;
    std::vector<bool> m_Bezier;                   // one flag per edge when the polygon has curves
    std::vector<CHmDPoint> m_BezierControlPoints; // compact: two per Bezier edge, in edge order
    int m_iKind = KIND_UNSPECIFIED;
    std::vector<int> m_EdgeWalls; // when present, one per edge: wall index or -1
    int m_iTag = -1;

    // Empties points, flags, control points and edge walls, kind back to 0.
    // The tag stays.
    void Zero();

    // Index of edge i's pair in m_BezierControlPoints (0 when edge i is not a
    // Bezier edge or i is 0).
    unsigned long GetBezierSegmentIdx(unsigned long i, bool open) const;

    // Control points of Bezier edge i of n vertices. Walk the edges in order
    // with one running pair index starting at 0 and call this for Bezier edges
    // only: a stored pair is returned and the index advanced by 2, a missing
    // one is computed from the neighbours and the index left alone.
    void GetBezControlPoints(const CHmDPoint** ppStart, const CHmDPoint** ppEnd, CHmDPoint& c0, CHmDPoint& c1,
                             unsigned long& pairIdx, unsigned long i, unsigned long n, bool open) const;

    // Appends the source's flag of edge i and, for a Bezier edge, its stored
    // pair (not the vertex). Nothing when the source has no flag per vertex.
    void PushBackBezierSegment(const CHmDPolygon& src, unsigned long i);

    // Wall index of edge i; -1 and bError true when there is none to ask.
    int IsEdgeOnWall(int i, bool& bError) const;

    bool PtIsPolygonVert(const CHmDPoint& pt) const;

    // Drops vertices equal to their successor (cyclically); flags, pairs and
    // edge walls follow their edges. True when at least 3 vertices remain.
    bool RemoveDuplicates();

    // True when every vertex and stored control point is a finite number.
    // The measures and queries treat a polygon that is not finite as having
    // no area and no inside (see the .cpp).
    bool IsFinite() const;

    // Never negative; *pbNegative (when given) receives whether the shoelace
    // sum was negative. Fewer than 3 vertices: 0 and *pbNegative untouched.
    double GetArea(bool* pbNegative = nullptr) const;
    // Of the straight vertex polygon; (0, 0) for a polygon without area.
    CHmDPoint GetCentroid() const;
    double GetSegmentLength(unsigned long i) const;
    double GetPerimeter(bool open = false, double sx = 1.0, double sy = 1.0) const;
    CHmDRect GetBoundingRect() const;
    CHmDPoint GetPointOnLine(int i, double t, bool open = false) const;

    bool PtInPolygon(const CHmDPoint& pt) const;
    bool PtInPolygonIncludeVert(const CHmDPoint& pt) const;
    // Nearest edge within dMaxDist of pt; its index goes to *piEdge (-1 when
    // none). A zero-length edge is never selected.
    bool PtOnPolygonLine(const CHmDPoint& pt, double dMaxDist, int* piEdge = nullptr, bool open = false) const;

    void Offset(double dx, double dy);
    void Scale(double sx, double sy);
    // Degrees; about the centre of the bounding box when bAboutCentre, else
    // about the origin.
    void Rotate(double dAngle, bool bAboutCentre);
    // inBox: mirror inside the bounding box (axisX: x, else y); otherwise
    // about the axes (axisX: y becomes -y, else x becomes -x). Hole and
    // outline kinds swap.
    void Mirror(bool bAxisX, bool bInBox);

    // One line: "n|kind|x;y;flag;[c0x;c0y;c1x;c1y]|..." without locale.
    CHmString SaveToString() const;
    // False for empty or unreadable text (the polygon is left unchanged for
    // empty text and cleared otherwise). Edge walls and tag stay.
    bool LoadFromString(const CHmString& s);

    // One SVG line in the trace log.
    void Trace() const;

    // Hole subtraction (PolygonSubtract.cpp). The hole should run in the
    // opposite sense to the outline.
    static std::vector<CHmDPolygon> RemoveHoleNew(const CHmDPolygon& outline, const CHmDPolygon& hole);
    static std::vector<CHmDPolygon> RemoveHole(const CHmDPolygon& outline, const CHmDPolygon& hole);
    static std::vector<CHmDPolygon> RemoveHole(const std::vector<CHmDPolygon>& polys, const CHmDPolygon& hole);
    // Sorts the caller's holes (stable, by hm_sort_poly_x) and cuts them one
    // by one from every piece left so far.
    static std::vector<CHmDPolygon> RemoveHoles(const std::vector<CHmDPolygon>& polys, std::vector<CHmDPolygon>& holes);

private:
    bool IsBezierEdge(unsigned long i, unsigned long nFlagsNeeded) const;
};

// Order of holes for CHmDPolygon::RemoveHoles: by the first vertex's x, then
// (within 1e-7) its y. Holes without vertices sort last.
bool hm_sort_poly_x(const CHmDPolygon& a, const CHmDPolygon& b);
