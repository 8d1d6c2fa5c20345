#pragma once

// The shape of the ground around the building: scattered control points,
// each a plan position with a height above the project's ground level.
// Between the points heights come from a constrained Delaunay triangulation
// of the points; outside the area they cover, from the nearest point of known
// height. Nothing is cached: every query triangulates afresh, which is cheap
// for the tens to hundreds of points a terrain holds.
//
// Sources: Terrain.cpp (points, file text, interpolation) and
// TerrainTriangulation.cpp (the triangulation, the only place that knows the
// geometry library).

#include "foundation/Decimal.h"
#include "foundation/MyIniFile.h"
#include "foundation/hmString.h"

#include <array>
#include <random>
#include <vector>

#include "foundation/DPolygon.h"

class CHmProject;
struct SHm3DExportPars;

using HmTerrainTriangle = std::array<int, 3>;

class CHmTerrain : public IHmReadIniClient
{
public:
    CHmTerrain();
    ~CHmTerrain() override;

    void Reset();
    // Null when i is not an index of a point.
    CHm3DPoint* SafeGetPoint(int i);
    const CHm3DPoint* SafeGetPoint(int i) const;
    int GetPointCount() const { return static_cast<int>(m_Points.size()); }

    // The project's whole-plan transforms.
    void Move(double dx, double dy, double dz);
    void Scale(double sx, double sy, double sz);
    // About the plan origin, like the floors: x' = x cos a - y sin a,
    // y' = x sin a + y cos a. Quarter turns are exact.
    void Rotate(int angle);
    // Through the plan axes: top-bottom negates y, left-right x.
    void Mirror(bool topBottom);

    // Writes the section with the key "Points"; a terrain without points
    // writes nothing at all, not even the section header.
    void SaveToFile(CHmIniWriter* writer, const CHmString& section);
    // Reads "Points" (appending to the points present) and ignores the rest.
    bool OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader* reader) override;

    // Keeps the first point of each plan position (within 1e-7 in x and y).
    void RemoveDuplicates();

    // The terrain height at a plan point; false, with z unchanged, when the
    // terrain has no points.
    bool InterpolateZ(const CHmDPoint& p, double& z) const;
    // Fills in the heights of the entries whose flag is false: inside the
    // triangulation of the control points by barycentric weights (the flag
    // becomes true), elsewhere from the nearest entry known by then (the flag
    // stays false). When the triangulation fails nothing changes.
    void InterpolateZCoords(std::vector<CHm3DPoint>& points, std::vector<bool>& known) const;

    // A plain-coloured ground without shadows, whose colour the 3D view can
    // change in place.
    static bool HasSimpleGroundColor(CHmProject* project, bool shadows);

    // ---- The ground of a scene ----
    // The triangulated ground: the rectangle (corners in writing order) less
    // the building outlines, with the control points inside. Heights are
    // groundZ plus the terrain's height. Hole vertices are shifted by up to
    // 0.0099 units with jitter so that no two outlines share a position.
    struct SHmGroundMesh
    {
        std::vector<CHm3DPoint> vertices; // corners, hole vertices hole by hole, control points
        std::vector<HmTerrainTriangle> triangles; // turning as the scene's faces do
        std::vector<int> controlIndex; // per control point kept: its index in m_Points
    };
    // Invalid input is left out rather than handed on: outline vertices
    // repeating the previous one, holes of fewer than three vertices, holes
    // inside other holes, control points on or inside a hole and repeated
    // positions. False, with the reason in the trace log, when the
    // triangulation fails.
    bool BuildGroundMesh(const CHmDPoint corners[4], const std::vector<CHmDPolygon>& holes, double groundZ,
                         std::mt19937& jitter, SHmGroundMesh& mesh) const;

    // The scene's ground (document/TerrainX3d.cpp). floorBases: each floor's
    // base height in scene units; top: the top of the current floor.
    void ExportToVRML(SHm3DExportPars* pars, CHmProject* project, const std::vector<double>& floorBases, double top);
    // False, having written nothing, when the triangulation fails.
    bool ExportToVRMLPolyTri(SHm3DExportPars* pars, CHmProject* project, const std::vector<double>& floorBases,
                             double top);

    std::vector<CHm3DPoint> m_Points;
};

// ---- Triangulation -------------------------------------------------------------
// A constrained Delaunay triangulation of a region: the outer boundary and the
// holes are closed polygons of vertex indexes, the interior points further
// vertexes inside. The input must be valid: distinct positions, finite
// coordinates, simple polygons that do not cross, interior points inside the
// boundary and outside the holes. Triangles come out as vertex index triples
// turning counter-clockwise in x-right, y-up axes (clockwise on the plan
// screen), covering the boundary less the holes, in a fixed order for equal
// input. On failure the reason goes to the trace log and the result is false
// with no triangles.
bool HM_TriangulateRegion(const std::vector<CHmDPoint>& vertices, const std::vector<int>& boundary,
                          const std::vector<std::vector<int>>& holes, const std::vector<int>& interior,
                          std::vector<HmTerrainTriangle>& triangles);
