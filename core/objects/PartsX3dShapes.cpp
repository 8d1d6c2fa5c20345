// Objects whose 3D shape is made in code rather than taken from the prototype
// library: corner sofas, shelf grids, extruded polygons, sloped slabs and the
// tiled box, pyramid, wedge and prism; and the box face set they share with
// the payloads. Everything is built in the unit box (x along the width, y up,
// z along the plan length), which the object's Transform scales.

#include "objects/Parts.h"

#include <algorithm>
#include <cmath>

#include "objects/X3dExport.h"

// Builds one box between two corners and writes just the faces whose bit is set: 0x01 is the face
// at y1, 0x02 at y2, 0x04 at z2, 0x08 at z1, 0x10 at x1 and 0x20 at x2. fy stretches the texture
// along y, fz stretches it along z on the two x faces. Give the corners in ascending order: the
// shape is solid, so faces are seen from their front side, and one swapped pair of bounds would
// turn the winding inside out.
CHmString CHmPartPayload::ExportRectToVRML(double x1, double x2, double y1, double y2, double z1, double z2,
                                           unsigned faces, double fy, double fz, const CHmString& appearance,
                                           const CHmString& name)
{
    // The most frequent text of a scene: built without printf.
    std::string points;
    points.reserve(200);
    const double px[8][3] = {{x1, y1, z1}, {x1, y1, z2}, {x2, y1, z2}, {x2, y1, z1},
                             {x1, y2, z1}, {x1, y2, z2}, {x2, y2, z2}, {x2, y2, z1}};
    for (int i = 0; i < 8; ++i) {
        if (i)
            points += ", ";
        HmX3d::AppendPoint3(points, px[i][0], px[i][1], px[i][2]);
    }
    // The texture points follow the size of the box, so a thin panel shows a thin strip of the
    // image rather than the whole image squeezed. A side 0.05 wide spans 0.05 of the texture.
    const double dx = std::fabs(x2 - x1);
    const double dy = std::fabs(y2 - y1) * fy;
    const double dz = std::fabs(z2 - z1);
    std::string tex = "<TextureCoordinate point=\"";
    auto fx = [&tex](double v) { HmX3d::AppendFixed(tex, v); };
    fx(dx); tex += ' '; fx(dz); tex += ", 0 "; fx(dz); tex += ", 0 0, "; fx(dx); tex += " 0,   0 "; fx(dy);
    tex += ", "; fx(dx); tex += ' '; fx(dy); tex += ", "; fx(fz * dz); tex += ' '; fx(dy); tex += ", ";
    fx(fz * dz); tex += " 0\"/>";
    static const struct
    {
        unsigned flag;
        const char* coords;
        const char* texs;
    } kFaces[] = {
        {0x01, "3 2 1 0 -1, ", "3 0 1 2 -1, "}, {0x02, "4 5 6 7 -1, ", "3 0 1 2 -1, "},
        {0x10, "0 1 5 4 -1, ", "6 4 2 7 -1, "}, {0x20, "2 3 7 6 -1, ", "6 4 2 7 -1, "},
        {0x08, "3 0 4 7 -1, ", "5 4 2 3 -1, "}, {0x04, "1 2 6 5 -1, ", "5 4 2 3 -1, "},
    };
    // The two lists grow together, because a face in texCoordIndex belongs to the face at the same
    // position in coordIndex.
    CHmString coordIndex, texIndex;
    for (const auto& f : kFaces)
        if (faces & f.flag) {
            coordIndex += f.coords;
            texIndex += f.texs;
        }
    std::string out;
    out.reserve(points.size() + tex.size() + static_cast<size_t>(appearance.Length()) + 220);
    out += "<Shape ";
    // A name lets the caller repeat the shape later with USE; with an empty name no DEF is
    // written.
    if (!name.IsEmpty()) {
        out += "DEF=\"";
        out += name.str();
        out += '"';
    }
    out += "> ";
    out += appearance.str();
    out += " <IndexedFaceSet coordIndex=\"";
    out += coordIndex.str();
    out += "\" texCoordIndex=\"";
    out += texIndex.str();
    out += "\" solid=\"true\"><Coordinate point=\"";
    out += points;
    out += "\"/> ";
    out += tex;
    out += " </IndexedFaceSet></Shape>\n";
    return CHmString(std::move(out));
}

namespace
{
// Places one sofa prototype in the unit box. translation is ready-made text of three numbers, sx
// and sz are the shares of the width and the plan length, and the height keeps its full 1.
CHmString SofaPart(const char* proto, const CHmString& translation, double sx, double sz, const CHmString& app)
{
    return "<Transform translation=\"" + translation +
           CHmString().sprintf("\" scale=\"%.3f 1 %.3f\"><ProtoInstance name=\"", sx, sz) + proto +
           "\"><fieldValue name=\"appearance\">" + app + "</fieldValue></ProtoInstance></Transform>";
}
} // namespace

// Tries the special shapes in turn and leaves the XML in node. The result is false only for a
// polygon with fewer than three points. True does not promise a shape: an object that fits no
// branch leaves node as the caller passed it. modelNext is set on every path that returns true.
bool CHmPart::ExportBuiltInShapeToVRML(CHmPart* parent, const CHmString& fill, bool hasModel, bool billboard,
                                       CHmString& node, bool& modelNext)
{
    const int l = m_nLibObjID;
    const bool modelOrBoard = hasModel || billboard;
    // r is height over plan length and q is plan length over width. They correct the texture on
    // upright faces, so that tiles keep their real size there. An object 1000 wide, 500 deep and
    // 750 high has r = 1.5 and q = 0.5. A zero divisor falls back to 1.
    double r = m_dHeight != 0.0 ? m_dZHeight / m_dHeight : 1.0;
    // For a child the ratio also takes the parent's height over its width, as the two 1000s cancel
    // out: a parent 2000 wide and 1000 high halves r.
    if (parent && parent->m_dWidth != 0.0)
        r *= (1000.0 / parent->m_dWidth) * (parent->m_dZHeight / 1000.0);
    const double q = m_dWidth != 0.0 ? m_dHeight / m_dWidth : 1.0;

    // Corner sofas.
    if ((l == 298 || l == 299) && !modelOrBoard) {
        double t = m_dThickness;
        // No thickness means half the depth, and a thickness as large as the depth is cut to 0.9
        // of it, so that b stays below 1 and the extension keeps a length. With a depth of 800, 0
        // becomes 400 and 900 becomes 720.
        if (t <= 0.0)
            t = m_dHeight / 2.0;
        if (t >= m_dHeight)
            t = 0.9 * m_dHeight;
        const double a = t / m_dWidth, b = t / m_dHeight;
        CHmString F, L;
        CHmWrlProtosGenerator::SplitDefUseApprearance(fill, F, L);
        // The corner piece takes a by b, the back the rest of the width, the extension the rest of
        // the depth; 299 is the mirror image. For a = 0.4 and b = 0.5 the left sofa's back starts
        // at x 0.4 with scale 0.6 by 0.5. The back comes first in the text because F may hold the
        // DEF that the two L pieces refer to.
        if (l == 298)
            node = "<Group>" + SofaPart("CornerSofaBackL", CHmString().sprintf("%.3f 0 0", a), 1 - a, b, F) + "\n" +
                   SofaPart("CornerSofaCornerL", "0 0 0", a, b, L) + "\n" +
                   SofaPart("CornerSofaExtensionL", CHmString().sprintf("0 0 %.3f", b), a, 1 - b, L) + "</Group>";
        else
            node = "<Group>" + SofaPart("CornerSofaBackR", "0 0 0", 1 - a, b, F) + "\n" +
                   SofaPart("CornerSofaCornerR", CHmString().sprintf("%.3f 0 0", 1 - a), a, b, L) + "\n" +
                   SofaPart("CornerSofaExtensionR", CHmString().sprintf("%.3f 0 %.3f", 1 - a, b), a, 1 - b, L) + "</Group>";
        modelNext = false;
        return true;
    }

    // Shelf grids.
    if ((l == 313 || l == 314) && !modelOrBoard) {
        // Object 314 has a back panel at z = 0. The face masks below then drop bit 0x08, since the
        // panel draws that plane itself and two faces in one plane would flicker.
        const bool back = l == 314;
        int rows = 1, cols = 1;
        GetTableRowsCols(rows, cols);
        // Outer panels take at most a tenth of the box, however thick the object says they are.
        const double tw = std::min(0.1, m_dThickness / m_dWidth);
        const double tz = std::min(0.1, m_dThickness / m_dZHeight);
        // Inner partitions are half as thick as the outer panels. With tw = 0.05 and two columns a
        // cell is (1 - 0.1 - 0.025) / 2 = 0.4375 wide, the partition runs from 0.4875 to 0.5125,
        // and the second cell ends at 0.95, just where the right panel begins.
        const double cw = (1 - 2 * tw - (cols - 1) * tw / 2) / cols;
        const double ch = (1 - 2 * tz - (rows - 1) * tz / 2) / rows;
        CHmString F, L;
        CHmWrlProtosGenerator::SplitDefUseApprearance(fill, F, L);
        const bool tiled = m_AppearFill.m_nTiling == 1;
        const double fy = tiled ? r : 1.0, fz = tiled ? q : 1.0;
        // The counter keeps the panel names of several grids in one scene apart.
        const CHmString base = CHmString().sprintf("SH%d", CHmWrlProtosGenerator::GetIncGenericCounter());
        CHmString n = "<Group>";
        // The bottom panel is written first, as it carries the appearance definition F. The top is
        // the same shape moved up by 1 - tz, and the right side below repeats the left one in the
        // same way.
        n += CHmPartPayload::ExportRectToVRML(0, 1, 0, tz, 0, 1, back ? 0x37 : 0x3f, fy, fz, F, base + "_BOT");
        n += CHmString().sprintf("<Transform translation=\"0 %.3f 0\"><Shape USE=\"%s_BOT\"/></Transform>\n", 1 - tz,
                                 base.c_str());
        n += CHmPartPayload::ExportRectToVRML(0, tw, 0, 1, 0, 1, back ? 0x34 : 0x3c, fy, fz, L, base + "_LEFT");
        n += CHmString().sprintf("<Transform translation=\"%.3f 0 0\"><Shape USE=\"%s_LEFT\"/></Transform>\n", 1 - tw,
                                 base.c_str());
        // One column gives no partition. The sides, top and bottom of the grid already close the
        // ends of a partition, so its y faces are left out.
        for (int i = 0; i <= cols - 2; ++i) {
            const double p = tw + cw + i * (tw / 2 + cw);
            n += CHmPartPayload::ExportRectToVRML(p, p + tw / 2, tz, 1 - tz, 0, 1, back ? 0x34 : 0x3c, fy, fz, L,
                                                  CHmString());
        }
        for (int j = 0; j <= rows - 2; ++j) {
            const double p = tz + ch + j * (tz / 2 + ch);
            n += CHmPartPayload::ExportRectToVRML(tw, 1 - tw, p, p + tz / 2, 0, 1, back ? 0x07 : 0x0f, fy, fz, L,
                                                  CHmString());
        }
        // The panel needs its front and back face only; its edges lie in the outer panels.
        if (back)
            n += CHmPartPayload::ExportRectToVRML(0, 1, 0, 1, 0, 0.05, 0x0c, fy, fz, L, CHmString());
        node = n + "</Group>";
        modelNext = false;
        return true;
    }

    // Polygons and triangles, extruded over the whole height.
    if ((m_nType == HM_PT_POLYGON || m_nType == HM_PT_TRIANGLE) && !modelOrBoard) {
        // The default triangle is stored in the object itself, as is the result of
        // RemoveDuplicates, so exporting can change m_Polygon.
        if (m_nType == HM_PT_TRIANGLE && m_Polygon.m_Points.empty())
            m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(1000, 0), CHmDPoint(0, 1000)};
        m_Polygon.RemoveDuplicates();
        const std::vector<CHmDPoint>& pts = m_Polygon.m_Points;
        if (pts.size() < 3)
            return false;
        const size_t count = pts.size();
        // Curve flags count only if there is exactly one per remaining point; otherwise all edges
        // are straight.
        const bool curves = m_Polygon.m_Bezier.size() == count;
        size_t pair = 0;
        CHmString section;
        // Polygon points are in thousandths of the object. Curves are worked out in real size, so
        // that they keep the object's proportions, and are divided back to the unit box when
        // written.
        auto real = [&](const CHmDPoint& p) { return CHmDPoint(p.x / 1000.0 * m_dWidth, p.y / 1000.0 * m_dHeight); };
        for (size_t i = 0; i < count; ++i) {
            section += CHmString().sprintf("%.3f %.3f ", pts[i].x / 1000.0, pts[i].y / 1000.0);
            if (curves && m_Polygon.m_Bezier[i]) {
                const CHmDPoint p0 = real(pts[i]);
                const CHmDPoint p1 = real(pts[(i + 1) % count]);
                CHmDPoint c0, c1;
                // Stored control points are used up in pairs, one pair per curved edge. With three
                // curved edges and four stored points, the third edge gets computed ones from its
                // neighbouring points.
                if (pair + 1 < m_Polygon.m_BezierControlPoints.size()) {
                    c0 = real(m_Polygon.m_BezierControlPoints[pair]);
                    c1 = real(m_Polygon.m_BezierControlPoints[pair + 1]);
                    pair += 2;
                } else {
                    const size_t prev = (i + count - 1) % count;
                    const size_t next = (i + 1) % count;
                    GetBezierControlPoint(c0, c1, real(pts[prev]), p0, p1, real(pts[(i + 2) % count]),
                                          m_Polygon.m_Bezier[prev], m_Polygon.m_Bezier[next]);
                }
                // Nine points between the ends, at 0.1 to 0.9. The start is already written and
                // the end follows as the next corner or as the closing point.
                for (int step = 1; step <= 9; ++step) {
                    CHmDPoint pt;
                    GetBezierInterpolation(pt, p0, c0, c1, p1, static_cast<double>(static_cast<float>(step) / 10.0f));
                    section += CHmString().sprintf("%.3f %.3f ", pt.x / m_dWidth, pt.y / m_dHeight);
                }
            }
        }
        // The first point is repeated because an Extrusion cross-section is closed only when its
        // last point equals its first.
        section += CHmString().sprintf("%.3f %.3f ", pts[0].x / 1000.0, pts[0].y / 1000.0);
        // The X3D XML encoding spells booleans in lower case.
        node = "<Shape> " + fill + " <Extrusion crossSection=\"" + section + "\" convex=\"false\" ccw=\"" +
               (m_Polygon.m_iKind == 1 ? "true" : "false") + "\" /></Shape>\n";
        modelNext = false;
        return true;
    }

    // Sloped slabs.
    if ((l == 128 || l == 188) && m_dThickness > 0.0) {
        // The slab rises from x = 1 to x = 0 and its upper side lies t above the lower one. A
        // thickness of 200 at a height of 1000 gives 0 to 0.2 at the low end and 1 to 1.2 at the
        // high end, so it reaches above the unit box. A model does not prevent this shape;
        // modelNext passes hasModel on.
        const double t = m_dThickness / m_dZHeight;
        node = "<Shape>" + fill +
               "\n  <IndexedFaceSet coordIndex=\"0 1 2 3 -1, 5 4 7 6 -1, 1 0 4 5 -1, 2 1 5 6 -1, 3 2 6 7 -1, 0 3 7 4 "
               "-1\" texCoordIndex=\"0 3 2 1 -1 0 3 2 1 -1 0 3 2 1 -1 0 3 2 1 -1 0 3 2 1 -1 0 3 2 1 -1\" "
               "solid=\"true\">\n  " +
               CHmString().sprintf("<Coordinate point=\"1 0 0, 1 0 1, 0 1 1, 0 1 0, 1 %.2f 0, 1 %.2f 1, 0 %.2f 1, 0 "
                                   "%.2f 0\" />",
                                   t, t, 1 + t, 1 + t) +
               "\n  <TextureCoordinate point=\"0 0, 0 1, 1 1, 1 0\" /></IndexedFaceSet></Shape>";
        modelNext = hasModel;
        return true;
    }

    // Tiled solids.
    if (m_AppearFill.m_nTiling == 0 || !(m_AppearFill.m_dTileWidth > 0.0) || hasModel || billboard) {
        modelNext = hasModel;
        return true;
    }
    modelNext = false;
    const double W = m_dWidth, H = m_dHeight, Z = m_dZHeight;
    const CHmString boxTex = CHmString().sprintf(
        "<TextureCoordinate point=\"1 1, 0 1, 0 0, 1 0, 0 %.3f, 1 %.3f, %.3f %.3f, %.3f 0\" />", r, r, q, r, q);
    if (m_nType == HM_PT_RECTANGLE && (l == 0 || l == 122 || l == 129)) {
        node = "<Shape> " + fill +
               " <IndexedFaceSet coordIndex=\"3 2 1 0 -1, 4 5 6 7 -1, 0 1 5 4 -1, 2 3 7 6 -1, 3 0 4 7 -1, 1 2 6 5 "
               "-1\" texCoordIndex=\"3 0 1 2 -1, 3 0 1 2 -1, 6 4 2 7 -1, 6 4 2 7 -1, 5 4 2 3 -1, 5 4 2 3 -1\" "
               "solid=\"true\"><Coordinate point=\"0 0 0, 0 0 1, 1 0 1, 1 0 0, 0 1 0, 0 1 1, 1 1 1, 1 1 0\" />" +
               boxTex + "</IndexedFaceSet></Shape>\n";
    } else if (l == 121) {
        // u1 and u2 are the slant heights of the x and z faces, in units of the plan length when
        // there is no parent. For W = 600, Z = 400, H = 500 the slant is 500, r is 0.8 and u1
        // becomes 0.8 * 500 / 400 = 1.
        const double u1 = r * std::sqrt(W * W / 4 + Z * Z) / Z;
        const double u2 = r * std::sqrt(H * H / 4 + Z * Z) / Z;
        node = "<Shape> " + fill +
               " <IndexedFaceSet coordIndex=\"3 2 1 0 -1, 0 1 4 -1, 2 3 4 -1, 3 0 4 -1, 1 2 4 -1\" "
               "texCoordIndex=\"3 0 1 2 -1, 6 9 7 -1, 6 9 7 -1, 5 4 8 -1, 5 4 8 -1\" solid=\"true\"><Coordinate "
               "point=\"0 0 0, 0 0 1, 1 0 1, 1 0 0, .5 1 .5\"/>" +
               CHmString().sprintf("<TextureCoordinate point=\"1 1, 0 1, 0 0, 1 0, 0 %.3f, 1 %.3f, %.3f %.3f, %.3f 0, "
                                   ".5 0, 0 %.3f\" />",
                                   u2, u2, q, u1, q / 2, u1) +
               "</IndexedFaceSet></Shape>\n";
    } else if (l == 123 || l == 124) {
        // The sloping faces form a second shape with texture points of their own. Both shapes
        // share one coordinate list, and n keeps its name unique in the scene.
        const int n = CHmWrlProtosGenerator::GetIncGenericCounter();
        const bool wedge = l == 123;
        // The wedge slopes over the whole width, the prism over half of it on either side. For a
        // wedge with W = 400, Z = 300 and H = 500, sl is 0.6 * 500 / 300 = 1.
        const double sl = wedge ? r * std::sqrt(W * W + Z * Z) / Z : r * std::sqrt(W * W / 4 + Z * Z) / Z;
        const CHmString t1 =
            wedge ? boxTex
                  : CHmString().sprintf("<TextureCoordinate point=\"1 1, 0 1, 0 0, 1 0, 0 %.3f, 1 %.3f, .5 0\" />", r, r);
        const CHmString t2 =
            CHmString().sprintf("<TextureCoordinate point=\"0 0, %.3f 0, %.3f %.3f, 0 %.3f\" />", q, q, sl, sl);
        const CHmString slope = CHmWrlProtosGenerator::ReuseAppearanceNode(fill);
        if (wedge)
            node = "<Group> <Shape> " + fill +
                   " <IndexedFaceSet coordIndex=\"0 1 2 3 -1, 1 0 4 -1, 3 2 5 -1, 0 3 5 4 -1\" texCoordIndex=\"2 3 0 "
                   "1 -1, 5 4 2 -1, 5 4 3 -1, 6 4 2 7 -1\" solid=\"true\">" +
                   CHmString().sprintf("<Coordinate DEF=\"HM_COORD%d\" point=\"0 0 0, 1 0 0, 1 0 1, 0 0 1, 0 1 0, 0 1 "
                                       "1\"/> ",
                                       n) +
                   t1 + " </IndexedFaceSet></Shape>\n<Shape> " + slope +
                   " <IndexedFaceSet coordIndex=\"2 1 4 5 -1\" texCoordIndex=\"2 3 0 1 -1\" solid=\"true\">" +
                   CHmString().sprintf("<Coordinate USE=\"HM_COORD%d\"/> ", n) + t2 + " </IndexedFaceSet></Shape></Group>";
        else
            node = "<Group> <Shape> " + fill +
                   " <IndexedFaceSet coordIndex=\"0 1 2 3 -1, 1 0 4 -1, 3 2 5 -1\" texCoordIndex=\"2 3 0 1 -1, 5 4 6 "
                   "-1, 5 4 6 -1\" solid=\"true\">" +
                   CHmString().sprintf("<Coordinate DEF=\"HM_COORD%d\" point=\"0 0 0, 1 0 0, 1 0 1, 0 0 1, .5 1 0, .5 "
                                       "1 1\"/> ",
                                       n) +
                   t1 + " </IndexedFaceSet></Shape>\n<Shape> " + slope +
                   " <IndexedFaceSet coordIndex=\"2 1 4 5 -1, 0 3 5 4 -1\" texCoordIndex=\"2 3 0 1 -1, 2 3 0 1 -1\" "
                   "solid=\"true\">" +
                   CHmString().sprintf("<Coordinate USE=\"HM_COORD%d\"/> ", n) + t2 + " </IndexedFaceSet></Shape></Group>";
    }
    return true;
}
