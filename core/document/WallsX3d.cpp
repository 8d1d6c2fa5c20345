// The walls of one floor as X3D shapes. Each piece of wall surface becomes two
// shapes, one per side: the side's face (the elevation with the openings of
// doors and windows cut out) together with the strip of thickness between
// that side and the centre line, so that the top, the ends and the reveals
// carry the side's own appearance.
//
// The surface is worked in elevation coordinates (s along the wall from its
// start, h above the floor level) and only turned into plan points at the
// end, where the joints with neighbouring walls decide how far each side runs.

#include "walls/Walls.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/Floor.h"
#include "objects/Parts.h"
#include "objects/X3dExport.h"

namespace
{
// One tolerance serves lengths, heights and elevation coordinates alike: two values closer than
// this count as the same place, and a smaller length counts as none.
constexpr double kEps = 1e-7;

// t is a fraction of the way from a to b and is not clamped, so a value outside 0 to 1 lands
// beyond the ends.
CHmDPoint Along(const CHmDPoint& a, const CHmDPoint& b, double t)
{
    return CHmDPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}

// One polygon's three point lists and two texture polygons.
struct SFacePoints
{
    // These lists run in parallel: entry i of each belongs to vertex i of the polygon. FaceText
    // relies on that when it joins a side point to the centre point behind it.
    std::vector<CHm3DPoint> sideA, sideB, centre;
    // Still in wall lengths and heights here; FaceText scales them down to texture units.
    std::vector<CHmDPoint> texA, texB;
    std::vector<CHmDPoint> elev; // the polygon's own (s, h)
};

// Swaps the axes for X3D, where y points up: plan x, height, plan y. A height of zero is written
// as -0.002 without the scale, so it lies just below the zero plane whatever dScale is. With scale
// 0.01 the point (200, 300, height 0) gets the values 2, -0.002 and 3.
void AppendCoords(std::string& out, const std::vector<CHm3DPoint>& pts, double scale)
{
    for (const CHm3DPoint& p : pts) {
        HmX3d::AppendFixed(out, p.x * scale);
        out += ' ';
        if (std::fabs(p.z) < kEps)
            out += "-0.002";
        else
            HmX3d::AppendFixed(out, p.z * scale);
        out += ' ';
        HmX3d::AppendFixed(out, p.y * scale);
        out += ", ";
    }
}

// The geometry a polygon's points are placed on: the wall itself or one of
// its sub-walls, with the top heights at both of its ends.
struct SGeometry
{
    const CHmWall* wall;
    double topStart;
    double topEnd;
};

// Turns each (s, h) vertex into a point on side A, one on side B and one between them. Vertices at
// s = 0 or s = L go to the wall's corner points, where joints may lengthen or shorten each side by
// a different amount. The others go onto the side lines, kept within the stretch that both sides
// cover.
void PlaceVertices(const SGeometry& g, const CHmDPolygon& poly, SFacePoints& fp)
{
    const CHmWall& w = *g.wall;
    const double L = w.m_dLength;
    const double slope = L > kEps ? (g.topEnd - g.topStart) / L : 0.0;
    // dParam is a fraction of the wall length. Joints 0 and 1 belong to side A and count from the
    // wall's start, while joints 3 and 2 belong to side B and count from its end, hence the 1 -
    // slot below.
    auto slot = [&w](int k) { return w.m_Joints[k].dParam; };
    // Where both side lines run free of the joints.
    double lo = 0.0, hi = L;
    // The larger of the two start limits wins. With L = 400, slot(0) = 0.05 and slot(3) = 0.9 the
    // limits are 20 and 40, so lo becomes 40.
    if (w.IsJointSet(0))
        lo = std::max(lo, slot(0) * L);
    if (w.IsJointSet(3))
        lo = std::max(lo, (1.0 - slot(3)) * L);
    if (w.IsJointSet(1))
        hi = std::min(hi, slot(1) * L);
    if (w.IsJointSet(2))
        hi = std::min(hi, (1.0 - slot(2)) * L);
    const CHmDPoint p1 = w.m_Start, p2 = w.m_End;
    for (const CHmDPoint& v : poly.m_Points) {
        const double s = v.x, h = v.y;
        fp.elev.push_back(v);
        // s holds exact ends from the outline as well as results of polygon cutting, so the ends
        // are recognised with the tolerance and not by equality.
        if (std::fabs(s) < kEps || std::fabs(s - L) < kEps) {
            const bool start = std::fabs(s) < kEps;
            CHmDPoint a, b;
            double offA, offB;
            if (start) {
                a = w.m_Pt[1];
                b = w.m_Pt[5];
                // offA is how far the side's corner lies from the wall's start, measured along s:
                // negative when the side runs out beyond the start. With L = 400 and slot(0) =
                // -0.02 it is -8. It shifts both the texture and the height on a sloping top.
                offA = w.IsJointSet(0) ? slot(0) * L : -w.m_Pt[1].Distance(w.m_SideAStart);
                // When the wall is aligned on side B and side A would run out past the start, side
                // A stops at the wall's own start point. The three tests like this one below do
                // the same for the other corners.
                if (w.m_nAlignment == CHmWall::ALIGN_SIDE_B && w.IsJointSet(0) && slot(0) < 0) {
                    a = p1;
                    offA = 0;
                }
                offB = w.IsJointSet(3) ? (1.0 - slot(3)) * L : -w.m_Pt[5].Distance(w.m_SideBStart);
                if (w.m_nAlignment == CHmWall::ALIGN_SIDE_A && w.IsJointSet(3) && slot(3) > 1) {
                    b = p1;
                    offB = 0;
                }
            } else {
                a = w.m_Pt[2];
                b = w.m_Pt[4];
                // At the end a positive offset means running out beyond it: slot(1) = 1.02 with L
                // = 400 gives 8. Side B counts from the end, so slot(2) = -0.02 gives the same 8.
                offA = w.IsJointSet(1) ? (slot(1) - 1.0) * L : w.m_Pt[2].Distance(w.m_SideAEnd);
                if (w.m_nAlignment == CHmWall::ALIGN_SIDE_B && w.IsJointSet(1) && slot(1) > 1) {
                    a = p2;
                    offA = 0;
                }
                offB = w.IsJointSet(2) ? -slot(2) * L : w.m_Pt[4].Distance(w.m_SideBEnd);
                if (w.m_nAlignment == CHmWall::ALIGN_SIDE_A && w.IsJointSet(2) && slot(2) < 0) {
                    b = p2;
                    offB = 0;
                }
            }
            const double top = start ? g.topStart : g.topEnd;
            double hA = h, hB = h;
            // Just the vertices on the top edge follow the slope out to the shifted corner; sills,
            // cut edges and the bottom keep their height. With a top rising from 240 to 280 over
            // 400 the slope is 0.1, so an offset of -8 at the start gives 239.2.
            if (std::fabs(h - top) < kEps) {
                hA = h + offA * slope;
                hB = h + offB * slope;
            }
            fp.sideA.emplace_back(a.x, a.y, hA);
            fp.sideB.emplace_back(b.x, b.y, hB);
            const CHmDPoint c = start ? p1 : p2;
            fp.centre.emplace_back(c.x, c.y, h);
            fp.texA.emplace_back(s + offA, hA);
            fp.texB.emplace_back(s + offB, hB);
        } else {
            // An opening edge that falls inside a joint is pulled to the nearest place where both
            // sides exist. The clamped value also goes into the texture lists, so picture and
            // geometry stay together. Should lo exceed hi, hi wins.
            const double vv = std::min(hi, std::max(lo, s));
            const CHmDPoint a = Along(w.m_SideAStart, w.m_SideAEnd, vv / L);
            const CHmDPoint b = Along(w.m_SideBStart, w.m_SideBEnd, vv / L);
            fp.sideA.emplace_back(a.x, a.y, h);
            fp.sideB.emplace_back(b.x, b.y, h);
            // Away from the ends the centre is the midpoint of the two side points, whereas at the
            // ends it is m_Start or m_End itself.
            fp.centre.emplace_back((a.x + b.x) / 2, (a.y + b.y) / 2, h);
            fp.texA.emplace_back(vv, h);
            fp.texB.emplace_back(vv, h);
        }
    }
}

// One face: the side's points with the centre points behind them.
CHmString FaceText(CHmAppearance* app, const std::vector<CHm3DPoint>& side, const std::vector<CHm3DPoint>& centre,
                   const std::vector<CHmDPoint>& tex, const std::vector<CHmDPoint>& elev, double offset, bool ccw,
                   SHm3DExportPars* pars)
{
    const size_t n = tex.size();
    // Heights grow upwards, so top collects the lowest height and bottom the highest.
    double left = tex[0].x, right = tex[0].x, top = tex[0].y, bottom = tex[0].y;
    for (const CHmDPoint& t : tex) {
        left = std::min(left, t.x);
        right = std::max(right, t.x);
        top = std::min(top, t.y);
        bottom = std::max(bottom, t.y);
    }
    // Taken before left may be reset below, since the appearance node needs the true left edge of
    // the piece.
    const CHmDRect faceRect(left, top, right, bottom);
    const double width = right - left;
    const bool tiled = app->m_nTiling == 1;
    // A tiled face divides both axes by its width, so that one texture unit is equally long in
    // both and the tiles keep their proportions. Otherwise the picture is stretched once over the
    // face. A tiled piece from s = 100 to 300 gets 0.5 to 1.5 across, an untiled one 0 to 1.
    const double heightScale = tiled ? width : bottom - top;
    if (tiled)
        left = 0.0;
    // Leaves before the appearance node is asked for, because that call and the loops below divide
    // by the width.
    if (width < kEps || (!tiled && heightScale < kEps))
        return CHmString();
    const CHmString appNode = CHmWall::GetVRMLAppearanceNode(app, faceRect, offset, pars);

    std::string coordIndex, texIndex, texCoords;
    for (size_t i = 0; i < n; ++i) {
        coordIndex += std::to_string(i) + ' ';
        HmX3d::AppendFixed(texCoords, (tex[i].x - left) / width);
        texCoords += ' ';
        HmX3d::AppendFixed(texCoords, (tex[i].y - top) / heightScale);
        texCoords += ", ";
    }
    coordIndex += "-1, ";
    texIndex = coordIndex;
    size_t m = n;
    for (size_t j = 0; j < n; ++j) {
        const size_t k = (j + 1) % n;
        // The strip walks its edge backwards, from k to j, so that it winds consistently with the
        // face, which walks it from j to k. With n = 4 the first strip is 1 0 4 5 and the last,
        // where k wraps round to 0, is 0 3 7 4.
        coordIndex += std::to_string(k) + ' ' + std::to_string(j) + ' ' + std::to_string(n + j) + ' ' +
                      std::to_string(n + k) + " -1, ";
        texIndex += std::to_string(m) + ' ' + std::to_string(m + 1) + ' ' + std::to_string(m + 2) + ' ' +
                    std::to_string(m + 3) + " -1, ";
        m += 4;
        // Depth of the strip at both ends of the edge, in the same units as the face's texture
        // width.
        const double dj = CHmDPoint(side[j].x, side[j].y).Distance(CHmDPoint(centre[j].x, centre[j].y)) / width;
        const double dk = CHmDPoint(side[k].x, side[k].y).Distance(CHmDPoint(centre[k].x, centre[k].y)) / width;
        auto fy = [&](double h) { HmX3d::AppendFixed(texCoords, (h - top) / heightScale); };
        auto fs = [&](double s) { HmX3d::AppendFixed(texCoords, (s - left) / width); };
        // An edge whose height changes more than its plan x, such as a door's reveal, maps the
        // picture's height to the wall's height and its width to the depth. Other edges, such as a
        // level top, map the width along the wall and the height to the depth.
        if (std::fabs(side[j].z - side[k].z) > std::fabs(side[j].x - side[k].x)) {
            texCoords += "0 "; fy(side[k].z); texCoords += ", 0 "; fy(side[j].z); texCoords += ", ";
            HmX3d::AppendFixed(texCoords, dj); texCoords += ' '; fy(centre[j].z); texCoords += ", ";
            HmX3d::AppendFixed(texCoords, dj); texCoords += ' '; fy(centre[k].z); texCoords += ", ";
        } else {
            fs(tex[k].x); texCoords += " 0, "; fs(tex[j].x); texCoords += " 0, ";
            // The centre points take their place along the wall from elev, because the joint
            // offsets moved the side's points and not these.
            fs(elev[j].x); texCoords += ' '; HmX3d::AppendFixed(texCoords, dj); texCoords += ", ";
            fs(elev[k].x); texCoords += ' '; HmX3d::AppendFixed(texCoords, dk); texCoords += ", ";
        }
    }
    std::string coords;
    AppendCoords(coords, side, pars->dScale);
    AppendCoords(coords, centre, pars->dScale);
    std::string out = "<Shape>\n ";
    out += appNode.str();
    out += "\n <IndexedFaceSet solid=\"true\" ccw=\"";
    // The face is solid, so a viewer shows it from one side alone, and ccw tells which. Both sides
    // of a wall share one point order and therefore need opposite values.
    out += ccw ? "true" : "false";
    out += "\" convex=\"";
    // A piece cut round a door can have eight points and a notch. Declared convex, a viewer could
    // fill the notch, so more than four points are reported as possibly concave.
    out += n <= 4 ? "true" : "false";
    out += "\"   coordIndex=\"" + coordIndex + "\"\n   texCoordIndex=\"" + texIndex + "\">\n  <Coordinate point=\"" +
           coords + "\"/>\n  <TextureCoordinate point=\"" + texCoords + "\"/>\n </IndexedFaceSet>\n</Shape>\n";
    return CHmString(out);
}

// Writes one face, or nothing; either way no name the file lacks stays known.
void WriteFace(SHm3DExportPars* pars, CHmAppearance* app, const std::vector<CHm3DPoint>& side,
               const std::vector<CHm3DPoint>& centre, const std::vector<CHmDPoint>& tex,
               const std::vector<CHmDPoint>& elev, double offset, bool ccw)
{
    // The mark has to come before FaceText, which builds the appearance node through the same
    // generator, and the commit after it, with the very text that was or was not written.
    const size_t mark = CHmWrlProtosGenerator::BeginNode();
    const CHmString text = FaceText(app, side, centre, tex, elev, offset, ccw, pars);
    if (!text.IsEmpty())
        CHmWrlProtosGenerator::WriteText(pars, text);
    CHmWrlProtosGenerator::CommitNode(mark, text);
}
} // namespace

void CHmRoomWalls::ExportToVRML(SHm3DExportPars* pars, CHmFloor* floor, bool extendDown, bool raiseTop,
                                double floorThickness, double raiseBy, bool cut, bool lowerBand)
{
    double maxTop = 0.0;
    if (raiseTop || cut)
        maxTop = GetMaxWallZHeight();
    // Zero tells the wall that nothing is to be raised, just as a cut height of zero means no cut.
    // With a highest wall of 270 the cut lies at 162.
    const double topHeight = raiseTop ? maxTop : 0.0;
    const double cutHeight = cut ? 0.6 * maxTop : 0.0;
    for (int i = 0; i < GetWallCount(); ++i)
        m_Walls[static_cast<size_t>(i)].ExportToVRML(pars, floor, i, extendDown, topHeight, floorThickness, raiseBy,
                                                     cutHeight, lowerBand);
}

void CHmWall::ExportToVRML(SHm3DExportPars* pars, CHmFloor* floor, int wallIndex, bool extendDown, double topHeight,
                           double floorThickness, double raiseBy, double cutHeight, bool lowerBand)
{
    ExportToVRMLNew(pars, floor, wallIndex, extendDown, topHeight, floorThickness, raiseBy, cutHeight, lowerBand);
}

// Works in four steps: outline the wall as polygons in (s, h), take away the part beyond the cut
// height, cut out the openings, then place every remaining piece in the plan and write its two
// faces.
void CHmWall::ExportToVRMLNew(SHm3DExportPars* pars, CHmFloor* floor, int wallIndex, bool extendDown,
                              double topHeight, double floorThickness, double raiseBy, double cutHeight,
                              bool lowerBand)
{
    if (!pars || !floor || m_dThickness < kEps || m_dLength < kEps || !m_bVisible)
        return;
    const double L = m_dLength;
    double bottom = extendDown ? -floorThickness : 0.0;
    double h1 = m_dStartZHeight, h2 = m_dEndZHeight;
    // Raises just those ends that reach the highest wall top. With topHeight 270 and raiseBy 30 an
    // end at 270 becomes 300 while one at 240 stays, so a level wall stays level and a sloping one
    // gets steeper.
    if (topHeight > 0) {
        if (std::fabs(h1 - topHeight) < kEps)
            h1 += raiseBy;
        if (std::fabs(h2 - topHeight) < kEps)
            h2 += raiseBy;
    }
    const double C = cutHeight;
    bool subtractBand = false;
    if (C > 0) {
        // A sloping top cannot be cut by changing one height, so the unwanted band is subtracted
        // as a polygon further down. A level wall just gets a new top or bottom: with C = 162 and
        // a height of 270 the lower part spans 0 to 162 and the upper 162 to 270.
        if (h1 != h2) {
            subtractBand = true;
        } else if (lowerBand) {
            if (h1 > C)
                h1 = h2 = C;
        } else {
            bottom = std::max(C, bottom);
            // The wall ends below the cut, so nothing of it belongs to the upper part.
            if (C > h1)
                return;
        }
    }

    std::vector<CHmDPolygon> list;
    // Corner order is start bottom, start top, end top, end bottom. The tag is the index of the
    // sub-wall the piece belongs to, or -1 for the whole wall.
    auto quad = [](double s1, double b, double t1, double s2, double t2, int tag) {
        CHmDPolygon p;
        p.m_Points = {CHmDPoint(s1, b), CHmDPoint(s1, t1), CHmDPoint(s2, t2), CHmDPoint(s2, b)};
        p.m_iKind = CHmDPolygon::KIND_OUTLINE;
        p.m_iTag = tag;
        return p;
    };
    const bool bySubWalls = m_bCurved && !m_SubWalls.empty();
    std::vector<double> subStart;
    double total = 0.0;
    if (bySubWalls) {
        for (const CHmWall& sw : m_SubWalls) {
            subStart.push_back(total);
            total += sw.m_dLength;
        }
        // Each sub-wall takes its share of the slope by its place in the chain. With lengths 100,
        // 100 and 200 and heights from 240 to 280, the second spans s = 100 to 200 and rises from
        // 250 to 260.
        for (size_t i = 0; i < m_SubWalls.size(); ++i) {
            const double si = subStart[i], li = m_SubWalls[i].m_dLength;
            list.push_back(quad(si, bottom, si / total * (h2 - h1) + h1, si + li,
                                (si + li) / total * (h2 - h1) + h1, static_cast<int>(i)));
        }
    } else {
        list.push_back(quad(0, bottom, h1, L, h2, -1));
    }
    if (subtractBand) {
        // The band reaches far beyond both ends of the wall, so its own short edges do not touch
        // the outline. With C = 162 the lower part loses everything from 162 to 1620, the upper
        // part everything from -1620 to 162.
        const double X = 10 * L + 500;
        const double upper = lowerBand ? 10 * C : C;
        const double lower = lowerBand ? C : -10 * C;
        CHmDPolygon band;
        band.m_Points = {CHmDPoint(-X, upper), CHmDPoint(-X, lower), CHmDPoint(X, lower), CHmDPoint(X, upper)};
        band.m_iKind = CHmDPolygon::KIND_HOLE;
        list = CHmDPolygon::RemoveHole(list, band);
    }

    std::vector<CHmDPolygon> holes;
    for (int i = 0; i < floor->GetPartCount(); ++i) {
        const CHmPart* part = floor->SafeGetPart(i);
        if (!part || !part->m_bUsed || !floor->m_Layers.IsLayerVisible3D(part->m_nLayer))
            continue;
        // The rectangle is in elevation coordinates, with top as the lower height. An empty one
        // means the part makes no opening in this wall. The extra depth below is 0.005 in scene
        // units: at a scale of 0.01 a door's lower edge moves from 0 to -0.5.
        CHmDRect r = part->GetWallOpeningRect(&floor->m_Walls, wallIndex, true);
        if (r.IsRectEmpty())
            continue;
        // Doors standing on the floor reach into the slab, so no seam shows.
        if (extendDown && r.top == 0.0)
            r.top -= 0.005 / pars->dScale;
        CHmDPolygon hole;
        hole.m_Points = {CHmDPoint(r.left, r.top), CHmDPoint(r.right, r.top), CHmDPoint(r.right, r.bottom),
                         CHmDPoint(r.left, r.bottom)};
        hole.m_iKind = CHmDPolygon::KIND_HOLE;
        holes.push_back(hole);
    }
    if (!holes.empty()) {
        // Pieces keep the sub-wall they were cut from.
        std::vector<CHmDPolygon> cut;
        for (const CHmDPolygon& p : list) {
            // Every piece is cut with its own copy of the holes, so whatever RemoveHoles does to
            // the list does not reach the next piece.
            std::vector<CHmDPolygon> h = holes;
            for (CHmDPolygon& piece : CHmDPolygon::RemoveHoles({p}, h)) {
                piece.m_iTag = p.m_iTag;
                cut.push_back(piece);
            }
        }
        list.swap(cut);
    }

    CHmRoomWalls& walls = floor->m_Walls;
    CHmAppearance* app1 = walls.SafeGetAppear(m_nAppear1);
    CHmAppearance* app2 = walls.SafeGetAppear(m_nAppear2);
    if (!app1)
        app1 = &floor->m_WallExtAppear;
    if (!app2)
        app2 = &floor->m_WallExtAppear;
    // The tile pattern starts from x + y of the side's start, so it runs on across walls in line
    // along positive x or y. A wall from (100, 50) of length 400 starts at 150 and ends at 550,
    // which is where one starting at (500, 50) begins.
    const double baseB = m_SideBStart.x + m_SideBStart.y;
    const double baseA = m_SideAStart.x + m_SideAStart.y;

    for (CHmDPolygon poly : list) {
        if (poly.m_Points.size() < 3)
            continue;
        SGeometry g{this, h1, h2};
        double shift = 0.0;
        bool reversed = false;
        const int K = poly.m_iTag;
        // A piece of a curved wall is placed on its own sub-wall. With a single sub-wall the wall
        // itself serves as the geometry.
        if (m_SubWalls.size() >= 2 && K >= 0 && K < static_cast<int>(m_SubWalls.size())) {
            const CHmWall& sw = m_SubWalls[static_cast<size_t>(K)];
            const double sK = subStart[static_cast<size_t>(K)], lK = sw.m_dLength;
            reversed = K < static_cast<int>(m_SubWallReversed.size()) && m_SubWallReversed[static_cast<size_t>(K)];
            // The same formula as for the outline, so that PlaceVertices recognises the vertices
            // on the top edge by their height.
            double ts = sK / total * (h2 - h1) + h1, te = (sK + lK) / total * (h2 - h1) + h1;
            for (CHmDPoint& p : poly.m_Points)
                p.x -= sK;
            // The sub-wall runs against the direction of the chain, so s is mirrored: with lK = 50
            // a point at 10 moves to 40. Mirroring turns the winding round, and reversing the
            // points restores it. The end heights change places too, and so do the two appearances
            // further down.
            if (reversed) {
                for (CHmDPoint& p : poly.m_Points)
                    p.x = lK - p.x;
                std::reverse(poly.m_Points.begin(), poly.m_Points.end());
                std::swap(ts, te);
            }
            g = SGeometry{&sw, ts, te};
            shift = sK;
        }
        SFacePoints fp;
        PlaceVertices(g, poly, fp);
        CHmAppearance* first = reversed ? app2 : app1;
        CHmAppearance* second = reversed ? app1 : app2;
        const double offB = reversed ? baseB - shift : baseB + shift;
        const double offA = reversed ? baseA - shift : baseA + shift;
        // Side B carries the first appearance and side A the second.
        WriteFace(pars, first, fp.sideB, fp.centre, fp.texB, fp.elev, offB, true);
        WriteFace(pars, second, fp.sideA, fp.centre, fp.texA, fp.elev, offA, false);
    }
}

// Gives a textured appearance, or a plain colour when the generator returns no texture. sx stays 0
// for a surface without tiles and serves as the flag for that from here on. The caller must pass a
// face with a width above zero.
CHmString CHmWall::GetVRMLAppearanceNode(CHmAppearance* appearance, const CHmDRect& faceRect, double offset,
                                         SHm3DExportPars* pars)
{
    double tx = 0, ty = 0, sx = 0, sy = 0, angle = 0;
    if (appearance->m_nTiling == 1 && appearance->m_dTileWidth > 0) {
        const double width = faceRect.right - faceRect.left;
        tx = (faceRect.left + offset) / width;
        ty = faceRect.top / width;
        const double tw = appearance->m_dTileWidth;
        // A tile without a usable height is taken as square.
        const double th = appearance->m_dTileHeight >= kEps ? appearance->m_dTileHeight : tw;
        angle = -appearance->m_nLayoutAngle * M_PI / 180.0;
        // The scale is the number of tiles across the face, enlarged for a turned layout. A width
        // of 200 with tiles of 50 gives 4; at 45 degrees the factor 1.414 makes it about 5.66.
        const double f = width * (std::fabs(std::cos(angle)) + std::fabs(std::sin(angle)));
        sx = f / tw;
        sy = f / th;
        // For these patterns one picture covers two tile widths and heights, so it repeats half as
        // often.
        if (appearance->m_nPattern == 1 || appearance->m_nPattern == 2) {
            sx /= 2;
            sy /= 2;
        }
    }
    const CHmString tex = CHmWrlProtosGenerator::GetFloorTextureNode(appearance, sx > 0, pars);
    if (tex.IsEmpty())
        return CHmWrlProtosGenerator::GetSimpleColorWallApearanceNode(&appearance->m_Material1);
    CHmString out = "<Appearance>" + tex;
    if (sx > 0)
        out += CHmString().sprintf(
            "\n    <TextureTransform translation=\"%.3f %.3f\" scale=\"%.3f %.3f\" rotation=\"%.4f\"/>", tx, ty, sx,
            sy, angle);
    out += "\n    " + CHmWrlProtosGenerator::GetDefaultWhiteWallMaterial(pars && pars->bShadows) + "</Appearance>";
    return out;
}
