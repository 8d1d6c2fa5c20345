// The room surfaces of one floor as X3D: the floors of the rooms, the slab
// under each outer region, the ceilings, and the base and crown mouldings
// split around the openings of doors and windows.
//
// Floors and ceilings follow the walls' reference lines, so they run under
// the walls; mouldings follow the wall faces.

#include "walls/FloorPlan.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/Floor.h"
#include "graphics/GdiMinus.h"
#include "objects/PartPayload.h"
#include "objects/Parts.h"
#include "objects/X3dExport.h"
#include "walls/Walls.h"

namespace
{
// One tolerance serves tile sizes, lengths and heights in project units, and angles in degrees.
constexpr double kEps = 1e-7;

// Straight edges only: every Bezier edge becomes 16 straight pieces.
CHmDPolygon FlattenCurves(const CHmDPolygon& piece)
{
    const size_t n = piece.m_Points.size();
    // Without one flag for each point the piece is handed back as it is; past this check the flags
    // can be indexed by edge.
    if (piece.m_Bezier.size() != n)
        return piece;
    CHmDPolygon out;
    out.m_iKind = piece.m_iKind;
    out.m_iTag = piece.m_iTag;
    size_t pair = 0;
    for (size_t i = 0; i < n; ++i) {
        const CHmDPoint& p0 = piece.m_Points[i];
        out.m_Points.push_back(p0);
        if (!piece.m_Bezier[i])
            continue;
        const CHmDPoint& p1 = piece.m_Points[(i + 1) % n];
        CHmDPoint c0, c1;
        // Control points are stored in pairs, one pair for each curved edge and in edge order, so
        // pair moves on only at curved edges. When the list runs short, the pair is worked out
        // from the neighbouring points instead.
        if (pair + 1 < piece.m_BezierControlPoints.size()) {
            c0 = piece.m_BezierControlPoints[pair];
            c1 = piece.m_BezierControlPoints[pair + 1];
            pair += 2;
        } else {
            // Adding n before taking 1 away keeps the unsigned index from wrapping below zero at i
            // = 0. With n = 4 and i = 3, prev is 2 and next is 1.
            const size_t prev = (i + n - 1) % n, next = (i + 2) % n;
            GetBezierControlPoint(c0, c1, piece.m_Points[prev], p0, p1, piece.m_Points[next], piece.m_Bezier[prev],
                                  piece.m_Bezier[(i + 1) % n]);
        }
        // k stops at 15 because p1 is pushed as the start of the next edge; running to 16 would
        // store that corner twice.
        for (int k = 1; k < 16; ++k) {
            const float t = static_cast<float>(k) / 16.0f;
            CHmDPoint q;
            GetBezierInterpolation(q, p0, c0, c1, p1, t);
            out.m_Points.push_back(q);
        }
    }
    return out;
}

// What is left of rectangle r outside the rectangle cut (both as
// along-start, low, along-end, high in left, top, right, bottom).
void SubtractRect(const CHmDRect& r, const CHmDRect& cut, std::vector<CHmDRect>& out)
{
    if (r.IsRectEmpty())
        return;
    // Rectangles that only touch count as apart, so r is kept whole and no empty strips arise.
    if (r.right <= cut.left || r.left >= cut.right || r.bottom <= cut.top || r.top >= cut.bottom) {
        out.push_back(r);
        return;
    }
    // The side pieces take the full height of r and the strips below and above fill only the
    // middle. For r = (0, 0, 10, 3) and a door cut = (4, 0, 6, 2) this gives (0, 0, 4, 3), (6, 0,
    // 10, 3) and, above the door, (4, 2, 6, 3).
    if (cut.left > r.left && cut.left < r.right)
        out.emplace_back(r.left, r.top, cut.left, r.bottom);
    if (cut.right > r.left && cut.right < r.right)
        out.emplace_back(cut.right, r.top, r.right, r.bottom);
    // The middle strips are limited to the overlap, so they never cover the side pieces again.
    const double from = std::max(r.left, cut.left), to = std::min(r.right, cut.right);
    if (cut.top > r.top && cut.top < r.bottom)
        out.emplace_back(from, r.top, to, cut.top);
    if (cut.bottom > r.top && cut.bottom < r.bottom)
        out.emplace_back(from, cut.bottom, to, r.bottom);
}
} // namespace

void CHmFloorPlan::ExportFloorToVRML(SHm3DExportPars* pars, CHmFloor* floor)
{
    if (!pars || !floor)
        return;
    for (CHmFloorRegion& room : m_Rooms)
        room.ExportToVRML(pars, CHmFloorRegion::SURFACE_FLOOR, false, 0, floor, nullptr);
    // The slab thickness is scaled here, because the slab branch of ExportPolyToVRML uses its
    // value as it comes. A ceiling height is passed unscaled and multiplied there.
    for (CHmFloorRegion& outer : m_OuterRegions)
        outer.ExportToVRML(pars, CHmFloorRegion::SURFACE_FLOOR, true, floor->m_dFloorThickness * pars->dScale, floor,
                           nullptr);
}

void CHmFloorPlan::ExportCeilingToVRML(SHm3DExportPars* pars, CHmFloor* floor, CHmRoomWalls* wallsAbove)
{
    if (!pars || !floor)
        return;
    // All ceilings of the floor lie at the height of its tallest wall, even in rooms whose own
    // walls are lower. The holes come from wallsAbove, and without it the ceilings are closed.
    const double h = floor->m_Walls.GetMaxWallZHeight();
    for (CHmFloorRegion& room : m_Rooms)
        room.ExportToVRML(pars, CHmFloorRegion::SURFACE_CEILING, false, h, floor, wallsAbove);
}

// An outer region is written from m_NoHolesPolygons, which must already be filled, and gets no
// mouldings. A room has its outline built from the walls and its holes cut out here, and its
// mouldings follow after the surface.
void CHmFloorRegion::ExportToVRML(SHm3DExportPars* pars, ESurface surface, bool slab, double value, CHmFloor* floor,
                                  CHmRoomWalls* holeWalls)
{
    if (!pars || !floor)
        return;
    CHmRoomWalls* walls = &floor->m_Walls;
    std::vector<CHmDPolygon> pieces;
    if (m_bOuter) {
        pieces = m_NoHolesPolygons;
    } else {
        CHmDPolygon p;
        std::vector<CHmDPolygon> holes;
        if (surface == SURFACE_CEILING) {
            bool skipped = false;
            TransformToSimplePolygon(p, walls, value, &skipped);
            // Leaving here drops the mouldings of this call too, not only the ceiling.
            if (skipped || p.m_Points.size() < 3)
                return;
            if (holeWalls)
                holeWalls->GetHolePolygonList(holes);
        } else {
            TransformToSimplePolygon(p, walls, -1, nullptr);
            if (p.m_Points.size() < 3)
                return;
            walls->GetHolePolygonList(holes);
        }
        p.m_iKind = CHmDPolygon::KIND_OUTLINE;
        CalculateWithoutHoles(p, holes, pieces);
    }
    for (const CHmDPolygon& piece : pieces)
        ExportPolyToVRML(piece, pars, surface, slab, value);
    if (m_bOuter)
        return;
    if (m_BaseMolding.m_bEnabled)
        ExportDecorMoldingToVRML(&m_BaseMolding, 0, pars, m_NoHolesPolygons, floor);
    // The crown runs along the wall faces, so it needs a polygon of its own rather than the
    // outline used for the surface.
    if (m_CrownMolding.m_bEnabled) {
        CHmDPolygon scratch, faces;
        CalcInnerPoly(scratch, faces, walls);
        std::vector<CHmDPolygon> holes;
        if (holeWalls)
            holeWalls->GetHolePolygonList(holes);
        faces.m_iKind = CHmDPolygon::KIND_OUTLINE;
        std::vector<CHmDPolygon> facesNoHoles;
        CalculateWithoutHoles(faces, holes, facesNoHoles);
        // The top edge of the crown lies at the height of the tallest wall. With walls up to 250
        // and a crown of 10, bottom is 240 and top is 250; a wall only 200 high is passed over by
        // the export and gets no crown.
        const double bottom = walls->GetMaxWallZHeight() - m_CrownMolding.m_dHeight;
        ExportDecorMoldingToVRML(&m_CrownMolding, bottom, pars, facesNoHoles, floor);
    }
}

// The piece is taken by value because duplicates are removed and curves flattened in it before n
// is read. Points, indices and texture coordinates all rely on that final order.
void CHmFloorRegion::ExportPolyToVRML(CHmDPolygon piece, SHm3DExportPars* pars, ESurface surface, bool slab,
                                      double value)
{
    // A slab without thickness is left out before its appearance is asked
    // for, so no name is handed out for text that never reaches the file.
    if (slab && value <= 0)
        return;
    if (!piece.RemoveDuplicates())
        return;
    piece = FlattenCurves(piece);
    const size_t n = piece.m_Points.size();
    const double s = pars->dScale;
    CHmAppearance& a = GetSurfaceAppearance(surface);

    const CHmDRect r = piece.GetBoundingRect();
    const double w = r.right - r.left;
    double su = 0, sv = 0;
    const double theta = -a.m_nLayoutAngle * M_PI / 180.0;
    // su stays 0 when the surface is not tiled, and this later leaves out both the texture
    // transform and the texture coordinates. Testing w also keeps the division by the box width
    // from being reached with zero.
    if (a.m_nTiling == 1 && a.m_dTileWidth >= kEps && w > 0) {
        // A turned texture has to span more than the box width. For w = 400 and tiles of 50 the
        // scale is 8 at 0 degrees and about 11.31 at 45 degrees. A tile height near zero falls
        // back to the tile width.
        const double extent = (std::fabs(std::cos(theta)) + std::fabs(std::sin(theta))) * w;
        su = extent / a.m_dTileWidth;
        sv = extent / (a.m_dTileHeight < kEps ? a.m_dTileWidth : a.m_dTileHeight);
        if (a.m_nPattern == 1 || a.m_nPattern == 2) {
            su /= 2;
            sv /= 2;
        }
    }
    // The early returns all lie before this call, so each mark taken is also committed at the end.
    const size_t mark = CHmWrlProtosGenerator::BeginNode();
    const CHmString tex = CHmWrlProtosGenerator::GetFloorTextureNode(&a, su > 0, pars);
    CHmString appearance;
    if (!tex.IsEmpty()) {
        appearance = "<Appearance>" + tex;
        if (su > 0)
            appearance += CHmString().sprintf("\n    <TextureTransform scale=\"%.3f %.3f\" rotation=\"%.4f\"/>", su,
                                              sv, theta);
        appearance += "\n    " + CHmWrlProtosGenerator::GetDefaultWhiteWallMaterial(pars->bShadows) + "</Appearance>";
    } else {
        // Without a texture the first material's colour is the whole appearance.
        float cr = 0, cg = 0, cb = 0;
        GMSplitColor(a.m_Material1.m_nColor, cr, cg, cb);
        appearance = CHmString().sprintf("<Appearance><Material diffuseColor=\"%.2f %.2f %.2f\"/></Appearance>", cr,
                                         cg, cb);
    }
    std::string texCoords;
    if (su > 0 && !tex.IsEmpty()) {
        texCoords = "<TextureCoordinate point=\"";
        char buf[64];
        for (const CHmDPoint& p : piece.m_Points) {
            // Both axes are divided by the box width, so the texture is not stretched in a box
            // that is not square. In a box of 400 by 200 the far corner becomes 1, -0.5.
            std::snprintf(buf, sizeof(buf), "%.5f %.5f, ", (p.x - r.left) / w, -(p.y - r.top) / w);
            texCoords += buf;
        }
        texCoords += "\"/>\n ";
    }

    std::string out;
    if (!slab) {
        // The ceiling is set 0.01 below its scaled height; other surfaces lie at 0. The plan's y
        // becomes the z axis of X3D, where y points up.
        const double level = surface == SURFACE_CEILING ? value * s - 0.01 : 0.0;
        std::string coords = "<Coordinate point=\"";
        for (const CHmDPoint& p : piece.m_Points) {
            HmX3d::AppendPoint3(coords, p.x * s, level, p.y * s);
            coords += ", ";
        }
        coords += "\"/>\n";
        std::string geometry = "<IndexedFaceSet coordIndex=\"";
        // Counting down with the test before the decrement visits n - 1 to 0 without the unsigned
        // index wrapping.
        for (size_t i = n; i-- > 0;)
            geometry += std::to_string(i) + ' ';
        geometry += "-1\" solid=\"true\" convex=\"false\"";
        // The index order is the same as for a floor, so ccw turns the visible side over. With
        // solid on, only that one side is drawn, and the ceiling would otherwise face the wrong
        // way.
        if (surface == SURFACE_CEILING)
            geometry += " ccw=\"false\"";
        geometry += ">\n " + coords + texCoords + "</IndexedFaceSet>";
        std::string shape = "<Shape>\n " + appearance.str() + "\n " + geometry + "</Shape>\n";
        // Collision is switched off so that a viewer can move through the ceiling.
        if (surface == SURFACE_CEILING)
            out = "<Collision enabled=\"false\">" + shape + "</Collision>\n";
        else
            out = shape;
    } else {
        std::string coords = "<Coordinate point=\"";
        // Each corner gives two points: the even index 2i at the underside and the odd index 2i +
        // 1 at height 0. A scaled thickness of 0.2 puts the underside at -0.205.
        for (const CHmDPoint& p : piece.m_Points) {
            HmX3d::AppendPoint3(coords, p.x * s, -0.005 - value, p.y * s);
            coords += ", ";
            HmX3d::AppendFixed(coords, p.x * s);
            coords += " 0 ";
            HmX3d::AppendFixed(coords, p.y * s);
            coords += ", ";
        }
        coords += "\"/>\n";
        std::string faces;
        for (size_t i = 0; i < n; ++i) {
            bool error = false;
            // Side faces are written only for edges that lie on no wall; an edge whose lookup
            // reports an error is left out as well.
            if (piece.IsEdgeOnWall(static_cast<int>(i), error) != -1 || error)
                continue;
            const size_t j = (i + 1) % n;
            // With n = 4, edge 0 gives the face 0 1 3 2 and the last edge, where j wraps to 0,
            // gives 6 7 1 0.
            faces += std::to_string(2 * i) + ' ' + std::to_string(2 * i + 1) + ' ' + std::to_string(2 * j + 1) + ' ' +
                     std::to_string(2 * j) + " -1, ";
        }
        // The underside joins the even points; its closing -1 is added with the text below.
        for (size_t i = 0; i < n; ++i)
            faces += std::to_string(2 * i) + ' ';
        out = "<Shape>\n " + appearance.str() + "\n <IndexedFaceSet coordIndex=\"" + faces +
              "-1\"\nsolid=\"true\" convex=\"false\">" + coords + texCoords + "</IndexedFaceSet>\n</Shape>\n";
    }
    CHmWrlProtosGenerator::WriteText(pars, CHmString(out));
    CHmWrlProtosGenerator::CommitNode(mark, CHmString(out));
}

void CHmFloorRegion::ExportDecorMoldingToVRML(CHmDecorativeMolding* molding, double bottom, SHm3DExportPars* pars,
                                              const std::vector<CHmDPolygon>& pieces, CHmFloor* floor)
{
    if (!molding || !pars || !floor)
        return;
    const double s = pars->dScale;
    double height = molding->m_dHeight, depth = molding->m_dDepth;
    double scaledDepth;
    unsigned faceSet;
    // Depth and height are held to at least 0.004 after scaling, and a moulding below that in both
    // is not written. At a scale of 0.01 a depth of 0.3 becomes 0.4. This also keeps depth above
    // zero for the divisions by it further down.
    if (depth * s < 0.004) {
        if (height * s < 0.004)
            return;
        depth = 0.004 / s;
        scaledDepth = 0.004;
        faceSet = 4;
    } else {
        if (height * s < 0.004)
            height = 0.004 / s;
        scaledDepth = depth * s;
        faceSet = scaledDepth >= 0.005 ? (0x36u | (bottom > 0 ? 1u : 0u)) : 4u;
    }
    const double top = bottom + height;
    CHmRoomWalls& walls = floor->m_Walls;
    CHmPart plain;

    for (const CHmDPolygon& piece : pieces) {
        const size_t n = piece.m_Points.size();
        for (size_t k = 0; k < n; ++k) {
            bool error = false;
            const int id = piece.IsEdgeOnWall(static_cast<int>(k), error);
            if (id == -1)
                continue;
            // The low 16 bits of the id are the wall index and the bits above them the piece of a
            // curved wall: 0x20005 is piece 2 of wall 5.
            const CHmWall* w = walls.SafeGetWall(id & 0xFFFF);
            // Both ends of the wall must reach the top of the moulding, so a wall that slopes
            // below it at one end gets none at all.
            if (!w || !(w->m_dStartZHeight > top - kEps) || !(w->m_dEndZHeight > top - kEps))
                continue;
            double wallDir = w->m_dAngle;
            const size_t sub = static_cast<size_t>(id >> 16);
            if (w->m_bCurved && sub < w->m_SubWalls.size())
                wallDir = w->m_SubWalls[sub].m_dAngle;
            const CHmDPoint A = piece.m_Points[k], B = piece.m_Points[(k + 1) % n];
            const double len = A.Distance(B);
            if (len < kEps)
                continue;
            // fmod keeps the sign of its argument, so a negative result is lifted into 0 to 360:
            // an angle of 30 gives -60 and then 300.
            double edgeDir = std::fmod((B - A).Angle() - 90.0, 360.0);
            if (edgeDir < 0)
                edgeDir += 360.0;
            double diff = std::fmod(std::fabs(edgeDir - wallDir), 360.0);
            // Directions on either side of the 0/360 seam differ by almost 360 and must still
            // count as equal.
            const bool along = diff < kEps || 360.0 - diff < kEps;
            // t is the end of the edge nearer the wall's start, whichever way the edge runs. The
            // opening positions are counted from that side.
            const CHmDPoint t = along ? A : B;
            double offset = std::min(t.Distance(w->m_SideAStart), t.Distance(w->m_SideBStart));
            // Lying further from the wall's end than the wall is long means that t is before its
            // start. With a length of 400 and a distance of 410 the offset turns negative.
            if (t.Distance(w->m_SideAEnd) > w->m_dLength)
                offset = -offset;

            const CHmDRect start(0, bottom, len, top);
            // The moulding begins as one strip in along and height coordinates, and each opening
            // cuts what the earlier ones left.
            std::vector<CHmDRect> rects{start};
            for (int i = 0; i < floor->GetPartCount(); ++i) {
                const CHmPart* part = floor->SafeGetPart(i);
                if (!part || !part->m_bUsed || !floor->m_Layers.IsLayerVisible3D(part->m_nLayer))
                    continue;
                CHmDRect x = part->GetWallOpeningRect(&walls, id & 0xFFFF, true);
                if (x.IsRectEmpty())
                    continue;
                // The frame widens the opening on all four sides, so the moulding stops at the
                // frame and not behind it.
                if (part->HasCap(16) && part->m_bDoorframe) {
                    x.left -= part->m_dThickness;
                    x.top -= part->m_dThickness;
                    x.right += part->m_dThickness;
                    x.bottom += part->m_dThickness;
                }
                // This moves the opening from wall to edge coordinates: with an offset of 20, an
                // opening from 100 to 180 becomes 80 to 160.
                x.left -= offset;
                x.right -= offset;
                CHmDRect cut;
                // An opening that misses the moulding's height leaves it whole, such as a window
                // starting at 90 over a base moulding of 10.
                if (!cut.IntersectRect(x, start) || cut.IsRectEmpty())
                    continue;
                std::vector<CHmDRect> next;
                for (const CHmDRect& r : rects)
                    SubtractRect(r, cut, next);
                rects.swap(next);
            }
            for (const CHmDRect& r : rects) {
                if (r.IsRectEmpty())
                    continue;
                // On an edge that runs against the wall, along positions count from B, so the end
                // nearest A is r.right. With len = 400 and a strip from 100 to 150, d is 0.625 and
                // P lies 250 from A.
                const double d = along ? r.left / len : 1.0 - r.right / len;
                const CHmDPoint P = A + (B - A) * d;
                const double rw = r.right - r.left, rh = r.bottom - r.top;
                CHmString defName;
                unsigned colour = 0;
                const CHmString app = CHmWrlProtosGenerator::GetPartAppearance_helper(
                    &plain, &molding->m_Appearance, false, pars, rw, depth, defName, colour);
                // The rectangle is passed with extents of 0 to 1 and gets its real size from this
                // scale, with its origin at the strip's top edge.
                CHmString text = CHmString().sprintf(
                    "<Transform translation=\"%.3f %.3f %.3f\" rotation=\"0 1 0 %.3f\" scale=\"%.3f %.3f %.3f\">\n  ",
                    P.x * s, r.top * s, P.y * s, -edgeDir * M_PI / 180.0, rw * s, rh * s, scaledDepth);
                text += CHmPartPayload::ExportRectToVRML(0, 1, 0, 1, 0, 1, faceSet, rh / depth, depth / rw, app, "");
                text += "</Transform>\n";
                CHmWrlProtosGenerator::WriteText(pars, text);
            }
        }
    }
}
