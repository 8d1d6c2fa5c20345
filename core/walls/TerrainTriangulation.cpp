// The triangulation behind the terrain and its ground, over CGAL's constrained
// Delaunay triangulation. Only this file knows the geometry library; the rest
// of the program sees vertex indexes in and index triples out.

#include "walls/Terrain.h"

#include "foundation/TraceLog.h"

#include <cmath>
#include <exception>
#include <list>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

namespace {

// Turns an outer ring, hole rings and loose interior points, given as indexes into one vertex
// list, into index triples that cover the region between the rings. The input is validated first,
// because the later steps subscript with the indexes unchecked. The rings then go into the
// triangulation as constrained edges and the interior points as free vertices. A flood fill from
// outside counts the constraints crossed to reach a face, and faces with an odd count become the
// result. A failure is traced and leaves the output list empty.
bool CheckInput(const std::vector<CHmDPoint>& vertices, const std::vector<int>& boundary,
                const std::vector<std::vector<int>>& holes, const std::vector<int>& interior)
{
    const int count = static_cast<int>(vertices.size());
    auto indexesValid = [count](const std::vector<int>& list) {
        for (int i : list)
            if (i < 0 || i >= count)
                return false;
        return true;
    };
    if (boundary.size() < 3)
    {
        HmTrace("Terrain triangulation failed: the outer boundary has %d vertices\n",
                static_cast<int>(boundary.size()));
        return false;
    }
    bool valid = indexesValid(boundary) && indexesValid(interior);
    for (const auto& hole : holes)
        valid = valid && indexesValid(hole);
    if (!valid)
    {
        HmTrace("Terrain triangulation failed: a vertex index lies outside the vertex list\n");
        return false;
    }
    // The whole vertex list is checked, so a NaN in a vertex that no ring uses also rejects the
    // input.
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(vertices[i].x) || !std::isfinite(vertices[i].y))
        {
            HmTrace("Terrain triangulation failed: vertex %d is not a finite position\n", i);
            return false;
        }
    return true;
}


using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;

struct SFaceInfo
{
    // Faces reached from outside across an odd number of constraints lie in
    // the region; -1 while not yet visited.
    int nesting = -1;
};

// The library leaves a plain int info uninitialised; this one starts unclaimed.
struct SVertexInfo
{
    int index = -1;
};

using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<SVertexInfo, Kernel>;
using FaceBaseInfo = CGAL::Triangulation_face_base_with_info_2<SFaceInfo, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, FaceBaseInfo>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Crossing polygons are bad input, not something to repair silently; a point
// lying on a polygon edge only splits it.
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::No_constraint_intersection_requiring_constructions_tag>;

// Gives one level to the faces reachable from start without crossing a constraint. Constrained
// edges met on the way are not crossed but appended to border, for MarkDomains to continue from.
void MarkFrom(Cdt& cdt, Cdt::Face_handle start, int level, std::list<Cdt::Edge>& border)
{
    if (start->info().nesting != -1)
        return;
    std::list<Cdt::Face_handle> queue{start};
    while (!queue.empty())
    {
        Cdt::Face_handle face = queue.front();
        queue.pop_front();
        // Several neighbours can queue the same face before its turn comes, so the test is
        // repeated on taking it out.
        if (face->info().nesting != -1)
            continue;
        face->info().nesting = level;
        for (int i = 0; i < 3; ++i)
        {
            Cdt::Face_handle next = face->neighbor(i);
            if (next->info().nesting != -1)
                continue;
            // Edge i of a face is the one opposite its vertex i, shared with neighbor(i). The
            // stored edge names the face on the near side, whose level MarkDomains then raises by
            // one.
            if (cdt.is_constrained(Cdt::Edge(face, i)))
                border.push_back(Cdt::Edge(face, i));
            else
                queue.push_back(next);
        }
    }
}

// Works outward to inward, region by region. With one hole, the outside gets 0, the ground 1 and
// the hole 2; a ring inside that hole would enclose 3, which is ground again.
void MarkDomains(Cdt& cdt)
{
    std::list<Cdt::Edge> border;
    // Starting at the infinite face lets the fill enter through unconstrained hull edges, so the
    // pockets of a concave outline get level 0 too.
    MarkFrom(cdt, cdt.infinite_face(), 0, border);
    while (!border.empty())
    {
        Cdt::Edge edge = border.front();
        border.pop_front();
        Cdt::Face_handle next = edge.first->neighbor(edge.second);
        // A region is usually bordered by many edges; the first one taken from the list marks it
        // and the rest find it done.
        if (next->info().nesting == -1)
            MarkFrom(cdt, next, edge.first->info().nesting + 1, border);
    }
}

bool Triangulate(const std::vector<CHmDPoint>& vertices, const std::vector<int>& boundary,
                 const std::vector<std::vector<int>>& holes, const std::vector<int>& interior,
                 std::vector<HmTerrainTriangle>& triangles)
{
    Cdt cdt;
    std::vector<Cdt::Vertex_handle> handles(vertices.size());
    auto insert = [&](int index) {
        if (handles[index] != Cdt::Vertex_handle())
            return true; // the same index listed twice is one vertex
        // Inserting at an occupied position returns the vertex already there, so an index other
        // than -1 or its own reveals two list entries at one place.
        Cdt::Vertex_handle v = cdt.insert(Kernel::Point_2(vertices[index].x, vertices[index].y));
        if (v->info().index != -1 && v->info().index != index)
        {
            HmTrace("Terrain triangulation failed: vertices %d and %d lie at the same position\n",
                    v->info().index, index);
            return false;
        }
        v->info().index = index;
        handles[index] = v;
        return true;
    };
    // Inserts the whole ring before joining its vertices, as the constraints need both handles.
    // The modulo closes the ring: with four vertices, the last edge runs from entry 3 to entry 0.
    auto polygon = [&](const std::vector<int>& ring) {
        for (int i : ring)
            if (!insert(i))
                return false;
        for (size_t i = 0; i < ring.size(); ++i)
        {
            Cdt::Vertex_handle a = handles[ring[i]];
            Cdt::Vertex_handle b = handles[ring[(i + 1) % ring.size()]];
            // A repeated index in a row, or a hole of one vertex, would give an edge from a vertex
            // to itself.
            if (a != b)
                cdt.insert_constraint(a, b);
        }
        return true;
    };

    if (!polygon(boundary))
        return false;
    for (const auto& hole : holes)
        if (!polygon(hole))
            return false;
    for (int i : interior)
        if (!insert(i))
            return false;
    // Vertices on one line produce no faces to mark or collect.
    if (cdt.dimension() < 2)
    {
        HmTrace("Terrain triangulation failed: the vertices do not span an area\n");
        return false;
    }

    MarkDomains(cdt);
    // Every corner has a valid index, since vertices come from insert alone and constraints that
    // would need a new crossing point are refused.
    for (Cdt::Finite_faces_iterator f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f)
        if (f->info().nesting % 2 == 1)
            triangles.push_back({f->vertex(0)->info().index, f->vertex(1)->info().index, f->vertex(2)->info().index});
    return true;
}


} // namespace

bool HM_TriangulateRegion(const std::vector<CHmDPoint>& vertices, const std::vector<int>& boundary,
                          const std::vector<std::vector<int>>& holes, const std::vector<int>& interior,
                          std::vector<HmTerrainTriangle>& triangles)
{
    triangles.clear();
    if (!CheckInput(vertices, boundary, holes, interior))
        return false;
    // The library reports crossing constraints by throwing, so bad rings end up here as an
    // ordinary failure.
    try
    {
        if (Triangulate(vertices, boundary, holes, interior, triangles))
            return true;
    }
    catch (const std::exception& e)
    {
        HmTrace("Terrain triangulation failed: %s\n", e.what());
    }
    catch (...)
    {
        HmTrace("Terrain triangulation failed: unknown error\n");
    }
    // Reached by a plain false and by both handlers; an exception may have left part of the
    // triangles in the list.
    triangles.clear();
    return false;
}
