// The ground of a scene: one shape over a rectangle somewhat larger than the
// project, with holes under the buildings of the floor at ground level. With
// control points it is a triangulated height field; without them, or when
// the triangulation fails, it is flat at the ground level.

#include "walls/Terrain.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "document/Floor.h"
#include "document/VEProject.h"
#include "objects/Parts.h"
#include "objects/X3dExport.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"

namespace
{
// The covering rectangle with every viewpoint, grown by metres on each side.
void GroundRect(CHmProject* project, double metres, double scale, CHmDPoint corners[4], double& width)
{
    CHmDRect r = project->GetCoveringBBox();
    // There is no count to loop to: the first null viewpoint ends the list.
    for (int i = 0;; ++i) {
        const CHmViewpoint* v = project->m_Viewpoints.SafeGetViewpoint(i);
        if (!v)
            break;
        r.left = std::min(r.left, v->m_Position.x);
        r.right = std::max(r.right, v->m_Position.x);
        r.top = std::min(r.top, v->m_Position.y);
        r.bottom = std::max(r.bottom, v->m_Position.y);
    }
    // Scale turns plan units into scene metres, so dividing goes the other way: 5 metres at a
    // scale of 0.01 are 500 plan units.
    const double m = metres / scale;
    r.left -= m;
    r.top -= m;
    r.right += m;
    r.bottom += m;
    // The first corner has the smallest x and y, and both exporters use it as the origin of the
    // texture coordinates.
    corners[0] = CHmDPoint(r.left, r.top);
    corners[1] = CHmDPoint(r.left, r.bottom);
    corners[2] = CHmDPoint(r.right, r.bottom);
    corners[3] = CHmDPoint(r.right, r.top);
    width = r.right - r.left;
}

// The outlines of the buildings on the floor whose height range holds the
// ground level; none when no floor does.
std::vector<CHmDPolygon> BuildingOutlines(CHmProject* project, const std::vector<double>& floorBases, double top,
                                          double scale)
{
    std::vector<CHmDPolygon> out;
    const double ground = project->m_dGroundPosZ;
    // The two lists may differ in length; a floor without a base height, or a base without a
    // floor, is not looked at.
    const size_t n = std::min(floorBases.size(), project->m_Floors.size());
    for (size_t i = 0; i < n; ++i) {
        // Bases and top come in scene units while the ground level is in plan units. With bases 0
        // and 3 and a scale of 0.01, the first floor spans 0 to 300. The last base has no
        // successor, so top closes its range.
        const double lo = floorBases[i] / scale;
        const double hi = (i + 1 < floorBases.size() ? floorBases[i + 1] : top) / scale;
        // Both ends count as inside. A ground level exactly on the border of two floors goes to
        // the lower one, because the loop stops at its first match.
        if (ground < lo || ground > hi)
            continue;
        CHmFloor* floor = project->m_Floors[i];
        if (!floor)
            break;
        CHmFloorPlan plan;
        plan.CreatePlan(floor, project->m_nUnit);
        for (const CHmFloorRegion& r : plan.m_OuterRegions)
            out.push_back(r.m_InnerPolygon);
        break;
    }
    return out;
}

// Gets the ground's appearance text by dressing a temporary polygon part in the project's ground
// settings and passing it to the generator used for parts. Only simple ground, as
// HasSimpleGroundColor judges it, has its material named afterwards.
CHmString GroundFill(SHm3DExportPars* pars, CHmProject* project, double width, bool triangulated)
{
    CHmPart part;
    part.m_nType = HM_PT_POLYGON;
    part.m_AppearFill = project->m_GroundAppear;
    const bool simple = CHmTerrain::HasSimpleGroundColor(project, pars->bShadows);
    part.m_nEmissiveColor = simple ? -255 : (triangulated ? 64 : 0);
    part.m_clMatSpecular = 0;
    part.m_nMatShininess = 20;
    CHmString fill, front;
    CHmWrlProtosGenerator::GetPartAppearanceNode(fill, front, &part, pars, width, width, HM_TAKE_BOTH);
    if (!simple)
        return fill;
    // The viewer recolours the self-lit ground through this name.
    std::string text = fill.str();
    const std::string from = "<Material emissiveColor";
    const std::string to = "<Material DEF=\"" + SHm3DExportPars::TerrainMaterialNodeName().str() + "\" emissiveColor";
    // The search resumes behind the inserted text, so what was just written is not scanned again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return CHmString(text);
}

// Starts by closing the Coordinate element the caller left open, and leaves its own element open
// for the caller's closing text. It must therefore come right after the last point. Points go in
// vertex order, since the faces have no separate texture index. Both axes are divided by the
// width, which keeps the texture's proportions: with origin (100, 200) and width 400, the point
// (300, 300) gives 0.5 0.25.
void AppendTexCoords(std::string& out, const std::vector<CHmDPoint>& pts, const CHmDPoint& origin, double width)
{
    out += "\"/>\n    <TextureCoordinate point=\"";
    char buf[64];
    for (const CHmDPoint& p : pts) {
        std::snprintf(buf, sizeof(buf), "%.5f %.5f, ", (p.x - origin.x) / width, (p.y - origin.y) / width);
        out += buf;
    }
}
} // namespace

void CHmTerrain::ExportToVRML(SHm3DExportPars* pars, CHmProject* project, const std::vector<double>& floorBases,
                              double top)
{
    if (!pars || !project)
        return;
    // A failed height field returns before it writes anything, so the flat ground below can still
    // be written in its place.
    if (!m_Points.empty() && ExportToVRMLPolyTri(pars, project, floorBases, top))
        return;
    const double s = pars->dScale;
    CHmDPoint corners[4];
    double width = 0;
    GroundRect(project, 5, s, corners, width);
    CHmDPolygon rect;
    rect.m_Points.assign(corners, corners + 4);
    rect.m_iKind = CHmDPolygon::KIND_OUTLINE;
    // Cutting a hole may leave several polygons, so each result becomes the input for the next
    // hole.
    std::vector<CHmDPolygon> list{rect};
    for (const CHmDPolygon& hole : BuildingOutlines(project, floorBases, top, s))
        list = CHmDPolygon::RemoveHole(list, hole);

    const size_t mark = CHmWrlProtosGenerator::BeginNode();
    std::string out = "<Transform translation=\"0 -.02 0\">\n  <Shape>";
    out += GroundFill(pars, project, width, false).str();
    out += "\n  <IndexedFaceSet coordIndex=\"";
    // The index runs on across polygons, and the points are gathered in the same order. Polygons
    // of 4 and 3 points give "0 1 2 3 -1, 4 5 6 -1, ", matching points 0 to 6 of the joint list.
    int index = 0;
    std::vector<CHmDPoint> all;
    for (const CHmDPolygon& p : list) {
        for (size_t i = 0; i < p.m_Points.size(); ++i)
            out += std::to_string(index++) + ' ';
        out += "-1, ";
        all.insert(all.end(), p.m_Points.begin(), p.m_Points.end());
    }
    // The polygons left after cutting may be concave, and convex="false" tells the viewer to split
    // them properly.
    out += "\" ccw=\"true\" solid=\"true\" convex=\"false\">\n    <Coordinate point=\"";
    char buf[96];
    for (const CHmDPoint& p : all) {
        // The plan's y becomes the scene's z, because the scene's y axis points up and carries the
        // ground level.
        std::snprintf(buf, sizeof(buf), "%.3f %.2f %.3f, ", p.x * s, project->m_dGroundPosZ * s, p.y * s);
        out += buf;
    }
    if (project->m_GroundAppear.m_nTiling != 0)
        AppendTexCoords(out, all, corners[0], width);
    out += "\"/>\n</IndexedFaceSet></Shape></Transform>\n";
    CHmWrlProtosGenerator::WriteText(pars, CHmString(out));
    CHmWrlProtosGenerator::CommitNode(mark, CHmString(out));
}

bool CHmTerrain::ExportToVRMLPolyTri(SHm3DExportPars* pars, CHmProject* project,
                                     const std::vector<double>& floorBases, double top)
{
    if (!pars || !project || m_Points.empty())
        return false;
    const double s = pars->dScale;
    CHmDPoint corners[4];
    double width = 0;
    // The margin here is 2 metres, against 5 for the flat ground, so the two forms cover different
    // rectangles.
    GroundRect(project, 2, s, corners, width);
    // The export owns its jitter: the same project always gives the same scene.
    std::mt19937 jitter(20240229u);
    SHmGroundMesh mesh;
    // The mesh is built wholly in plan units; scaling waits until the vertices are written.
    // Failing here, before BeginNode, leaves the output untouched for the flat fallback.
    if (!BuildGroundMesh(corners, BuildingOutlines(project, floorBases, top, s), project->m_dGroundPosZ, jitter,
                         mesh))
        return false;

    const size_t mark = CHmWrlProtosGenerator::BeginNode();
    std::string out = "<Transform translation=\"0 -.02 0\">\n  <Shape>";
    out += GroundFill(pars, project, width, true).str();
    out += "\n  <IndexedFaceSet ccw=\"true\" solid=\"true\" convex=\"false\"\n   coordIndex=\"";
    // The indices refer to positions in mesh.vertices, so the loop below must write every vertex
    // in its stored order.
    for (const HmTerrainTriangle& t : mesh.triangles)
        out += std::to_string(t[0]) + ' ' + std::to_string(t[1]) + ' ' + std::to_string(t[2]) + " -1, ";
    out += "\">\n    <Coordinate point=\"";
    std::vector<CHmDPoint> plan;
    for (const CHm3DPoint& v : mesh.vertices) {
        // Height is the mesh's z and goes into the middle place, the scene's y.
        HmX3d::AppendPoint3(out, v.x * s, v.z * s, v.y * s);
        out += ", ";
        // Kept unscaled, because the origin and width used for the texture coordinates are in plan
        // units.
        plan.emplace_back(v.x, v.y);
    }
    if (project->m_GroundAppear.m_nTiling != 0)
        AppendTexCoords(out, plan, corners[0], width);
    out += "\"/>\n</IndexedFaceSet></Shape></Transform>\n";
    CHmWrlProtosGenerator::WriteText(pars, CHmString(out));
    CHmWrlProtosGenerator::CommitNode(mark, CHmString(out));
    // True keeps ExportToVRML from adding the flat ground as well.
    return true;
}
