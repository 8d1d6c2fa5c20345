// The 3D shapes of the payload objects: stairs (a solid flight or separate
// treads), the banister along stairs and the configurable wardrobe, all in
// the unit box of the object (x along the width, y up, z along the plan
// length; z = 1 is the wardrobe's front).

#include <cmath>
#include <vector>

#include "objects/PartPayloadStairs.h"
#include "objects/PartPayloadWardrobe.h"
#include "objects/Parts.h"
#include "objects/X3dExport.h"

namespace
{
// Height over length and length over width, with a sub-object's frames evened out.
void TextureRatios(const CHmPart* part, const CHmPart* parent, double& q, double& r)
{
    // A zero divisor yields the neutral ratio 1. A width of 2700 with a plan depth of 900 and a
    // height of 2700 gives q = 0.333 and r = 3.
    q = part->m_dWidth != 0.0 ? part->m_dHeight / part->m_dWidth : 1.0;
    r = part->m_dHeight != 0.0 ? part->m_dZHeight / part->m_dHeight : 1.0;
    // The two factors of 1000 cancel out, so r is multiplied by the parent's height over its
    // width: a parent 2000 wide and 1000 high halves r.
    if (parent && parent->m_dWidth != 0.0)
        r *= (1000.0 / parent->m_dWidth) * (parent->m_dZHeight / 1000.0);
}
} // namespace

// Subtypes 0 and 1 build a solid flight, 2 and 3 separate treads; another subtype gives an empty
// string, just as a missing step does. The texts define named nodes and reuse them further down,
// so the order of the shapes matters.
CHmString CHmStairsPayload::ExportToVRML(CHmPart* part, const CHmString& fill, const CHmString& front,
                                         SHm3DExportPars*, CHmPart* parent)
{
    const int N = m_nSteps;
    // Without a step there is no flight to build; the prototype stands in.
    if (N < 1)
        return CHmString();
    // The number makes the DEF names of this flight distinct from those of other objects in the
    // same scene.
    const int n = CHmWrlProtosGenerator::GetIncGenericCounter();
    // S covers the steps. Without a front appearance it only refers to fill, so fill has to be
    // written before S.
    const CHmString S = front.IsEmpty() ? CHmWrlProtosGenerator::ReuseAppearanceNode(fill) : front;
    double q, r;
    TextureRatios(part, parent, q, r);
    // Both the rise and the run of one step in the unit box: ten steps give 0.1 each way.
    const double u = 1.0 / N;
    const int sub = part->m_nSubType;

    if (sub == 0 || sub == 1) {
        // Points 0 and 1 are the foot of the first riser. Each step adds four more: the top of its
        // riser at z 0 and 1, then the far edge of its tread at z 0 and 1.
        CHmString points = "0 0 0, 0 0 1";
        CHmString stepFaces, stepTex, left = " 0", right = " 1";
        // A tread uses points 3 0 1 2, which span u by 1; a riser uses 6 4 2 7, which span q by u
        // * r. The index groups in stepTex rely on this order.
        const CHmString texPoints = CHmString().sprintf(
            "<TextureCoordinate point=\"%.3f %.3f, 0 %.3f, 0 0, %.3f 0,   0 %.3f, %.3f %.3f, %.3f %.3f, %.3f 0\" />", u,
            1.0, 1.0, u, u * r, u, u * r, q, u * r, q);
        for (int i = 1; i <= N; ++i) {
            const int o = 4 * i;
            std::string p;
            const double a = (i - 1) * u, b = i * u;
            for (const char* z : {" 0, ", " 1, "}) {
                HmX3d::AppendFixed(p, a);
                p += ' ';
                HmX3d::AppendFixed(p, b);
                p += z;
            }
            // The last point gets no comma, because the next step or the closing points add the
            // separator themselves.
            for (const char* z : {" 0, ", " 1"}) {
                HmX3d::AppendFixed(p, b);
                p += ' ';
                HmX3d::AppendFixed(p, b);
                p += z;
            }
            points += ", ";
            points += CHmString(std::move(p));
            // The riser joins the previous tread edge to the new riser top, and the tread follows.
            // For step 1, with o = 4, that is 0 1 3 2 and 2 3 5 4.
            stepFaces += CHmString().sprintf(", %d %d %d %d -1, %d %d %d %d -1", o - 4, o - 3, o - 1, o - 2, o - 2,
                                             o - 1, o + 1, o);
            stepTex += "6 4 2 7 -1, 3 0 1 2 -1, ";
            // The outline at z = 0 is appended while the one at z = 1 is prepended, so the two
            // side faces wind in opposite directions and both face outwards.
            left += CHmString().sprintf(" %d %d", o - 2, o);
            right = CHmString().sprintf(" %d %d", o + 1, o - 1) + right;
        }
        // Index of the far top edge at z = 0, with t + 1 at z = 1; the points added below start at
        // t + 2.
        const int t = 4 * N;
        CHmString sides;
        // Subtype 1 gets a slanted underside from (1, 1 - u) down to (u, 0), which leaves a back
        // edge one step high. Subtype 0 is filled down to the floor.
        if (sub == 1) {
            points += CHmString().sprintf(", 1 %.3f 0, 1 %.3f 1, %.3f 0 0, %.3f 0 1", 1 - u, 1 - u, u, u);
            sides = CHmString().sprintf(", %d %d %d %d -1, , %d %d %d %d -1, %d %d 1 0 -1", t, t + 1, t + 3, t + 2,
                                        t + 2, t + 3, t + 5, t + 4, t + 4, t + 5);
            left += CHmString().sprintf(" %d %d -1", t + 2, t + 4);
            right = CHmString().sprintf(" %d %d ", t + 5, t + 3) + right + " -1";
        } else {
            points += ", 1 0 0, 1 0 1";
            sides = CHmString().sprintf(", %d %d %d %d -1, %d %d 1 0 -1", t, t + 1, t + 3, t + 2, t + 2, t + 3);
            left += CHmString().sprintf(" %d -1", t + 2);
            right = CHmString().sprintf(" %d", t + 3) + right + " -1";
        }
        sides += left + right;
        // Sides and steps are separate shapes since they carry different appearances, but they
        // share one coordinate list, defined in the first and reused in the second. convex is
        // false because the stepped side outline is concave.
        return "<Group>\n   <Shape><IndexedFaceSet coordIndex=\"" + sides +
               "\" solid=\"true\" convex=\"false\">\n    " +
               CHmString().sprintf("<Coordinate DEF=\"HM_STEP%d\" point=\"", n) + points +
               "\"/></IndexedFaceSet>\n    " + fill + "</Shape>\n   <Shape><IndexedFaceSet coordIndex=\"" + stepFaces +
               "\" texCoordIndex=\"" + stepTex + "\" solid=\"true\" convex=\"false\">\n    " +
               CHmString().sprintf("<Coordinate USE=\"HM_STEP%d\"/>\n    ", n) + texPoints +
               "</IndexedFaceSet>\n    " + S + "</Shape>\n</Group>\n";
    }
    if (sub == 2 || sub == 3) {
        // A tread is 40 percent of a step's rise thick: 0.04 for ten steps.
        const double th = 0.4 / N;
        CHmString text = "<Group>\n";
        if (sub == 3) {
            const double b = 0.9666666666666667;
            // A six-cornered slanted plank, listed once for each of its two faces: points 0 to 5
            // and then 6 to 11 in the same order, so n and n + 6 lie opposite each other. It is
            // defined at the near side and reused at the far side.
            const CHmString pts =
                CHmString().sprintf("0 0 0, %.3f 0 -.002, 1 %.3f -.002, 1 1 0, %.3f 1 -.002, 0 %.3f -.002, ", th, b,
                                    1 - u, u) +
                CHmString().sprintf("0 0 .033, %.3f 0 .033, 1 %.3f .033, 1 1 .033, %.3f 1 .033, 0 %.3f .033", th, b,
                                    1 - u, u);
            text += CHmString().sprintf("   <Shape DEF=\"HM_STEP_SIDE%d\"><IndexedFaceSet coordIndex=\"", n) +
                    "5 4 3 2 1 0 -1, 6 7 8 9 10 11 -1, 0 1 7 6 -1, 1 2 8 7 -1, 2 3 9 8 -1, 3 4 10 9 -1, 4 5 11 10 -1, "
                    "5 0 6 11 -1\" solid=\"true\"><Coordinate point=\"" +
                    pts + "\"/></IndexedFaceSet>\n    " + fill + "</Shape>\n";
            text += CHmString().sprintf(
                "   <Transform translation=\"0 0 %.3f\"><Shape USE=\"HM_STEP_SIDE%d\"/></Transform>\n",
                0.9706666666666667, n);
        } else if (fill.Contains("DEF=")) {
            // Open treads have no other shape that carries fill. This tiny triangle puts its
            // definition into the text before S may refer to it.
            text += "   <Shape><IndexedFaceSet coordIndex=\"0 1 2 -1\" solid=\"true\"><Coordinate point=\"0 0 0, 0 "
                    ".0001 0, 0 0 .0001\"/></IndexedFaceSet>\n    " +
                    fill + "</Shape>\n";
        }
        // The first tread is a box just below height u and gets the name that the loop reuses.
        // With ten steps the last copy is shifted by 0.9 and ends at 1.
        text += CHmPartPayload::ExportRectToVRML(0, u, u - th, u, 0, 1, 0xFF, r, q, S,
                                                 CHmString().sprintf("HM_STEP%d", n));
        for (int i = 1; i <= N - 1; ++i)
            text += CHmString().sprintf(
                "   <Transform translation=\"%.3f %.3f 0\"><Shape USE=\"HM_STEP%d\"/></Transform>\n", i * u, i * u, n);
        return text + "</Group>\n";
    }
    return CHmString();
}

// Draws N bars, one defined and N - 1 reused, below a slanted handrail. In the unit box the rail
// rises from height R at x = 0 to 1 at x = 1.
CHmString CHmBanisterStairsPayload::ExportToVRML(CHmPart* part, const CHmString& fill, const CHmString& front,
                                                 SHm3DExportPars*, CHmPart*)
{
    const int N = m_nSteps;
    // The spacing divides by N - 1, and a zero height or length gives no
    // proportions: the prototype stands in for those.
    if (N < 2 || part->m_dWidth <= 0.0 || part->m_dZHeight <= 0.0)
        return CHmString();
    const CHmString S = front.IsEmpty() ? CHmWrlProtosGenerator::ReuseAppearanceNode(fill) : front;
    const int n = CHmWrlProtosGenerator::GetIncGenericCounter();
    const double R = m_dRailRatio;
    // The bar is scaled by q / 2 in x and 0.5 in z, which becomes equal real thicknesses once the
    // unit box is stretched to the part's length and depth.
    const double q = part->m_dHeight / part->m_dWidth;
    const double p = 2 * part->m_dHeight / part->m_dZHeight;
    const double dx = (1 - q) / (N - 1), dy = (1 - R) / (N - 1);
    // a is the x of the first bar and b the part of the rail's thickness below its centre line. c
    // is the bar's height: the rail line at a, less b. With R = 0.5, a = 0.01 and b = 0.05 it is
    // 0.455.
    const double a = q / 4, b = p / 2, c = (1 - a) * R + a - b;
    CHmString text = "<Group>\n";
    text += CHmString().sprintf("   <Transform DEF=\"HM_BAR%d\" translation=\"%.3f 0 .25\" scale=\"%.3f %.3f .5\">"
                                "<ProtoInstance name=\"Ellipse_LowPoly\"><fieldValue name=\"appearance\">",
                                n, a, q / 2, c) +
            fill + "</fieldValue></ProtoInstance></Transform>\n";
    for (int i = 1; i <= N - 1; ++i) {
        const double e = a + i * dx;
        // The foot of bar i is raised by i * dy, so its height is the rail line at e, less b and
        // that rise. It is divided by c because the reused bar already has that height. With N =
        // 5, q = 0.04 and the values above, the last bar gets 0.435 / 0.455 = 0.956. A zero c
        // would make the division meaningless, hence the 1.
        const double sy = c != 0.0 ? ((1 - e) * R + e - b - i * dy) / c : 1.0;
        text += CHmString().sprintf("   <Transform translation=\"%.3f %.3f 0\" scale=\"1 %.3f 1\"><Transform "
                                    "USE=\"HM_BAR%d\"/></Transform>\n",
                                    i * dx, i * dy, sy, n);
    }
    // Length of the rail over a run of 1 and a rise of 1 - R; R = 0.5 gives 1.118.
    const double L = std::sqrt((1 - R) * (1 - R) + 1);
    // The slope angle, 0.464 for that example. The test keeps acos within its domain if rounding
    // pushes the quotient above 1. The rail's long axis is y, so the rotation below first
    // subtracts a quarter turn to lay it flat.
    const double g = 1 / L > 1 ? 0.0 : std::acos(1 / L);
    text += CHmString().sprintf("   <Transform translation=\"0 %.3f 0\" rotation=\"0 0 1 %.3f\" scale=\"%.3f %.3f 1\">"
                                "<ProtoInstance name=\"Ellipse\"><fieldValue name=\"appearance\">",
                                R, g - M_PI / 2, p, L) +
            S + "</fieldValue></ProtoInstance></Transform>\n";
    return text + "</Group>\n";
}

// Builds the wardrobe from boxes: back panel, inner parts, door fronts and finally the outer
// boards. An empty string is returned when there is no sub-geometry, no export parameters or a
// size that would be divided by is not positive.
CHmString CHmMorvekWardrobePayload::ExportToVRML(CHmPart* part, const CHmString& fill, const CHmString&,
                                                 SHm3DExportPars* pars, CHmPart* parent)
{
    std::vector<CHmSubItem> items;
    if (!GetSubGeometry(items) || !pars || pars->dScale <= 0.0 || part->m_dWidth <= 0.0 || part->m_dHeight <= 0.0 ||
        part->m_dZHeight <= 0.0)
        return CHmString();
    CHmString F, L;
    // F belongs in the first box written, the back panel, and L in the boxes after it that share
    // this appearance.
    CHmWrlProtosGenerator::SplitDefUseApprearance(fill, F, L);
    // Board thickness: 0.018 scene units converted to plan units, 18 at a scale of 0.001. Dividing
    // by each dimension of the part keeps boards equally thick in all directions; a width of 1800
    // gives tw = 0.01.
    const double e = 0.01 / pars->dScale * 1.8;
    const double tw = e / part->m_dWidth, tz = e / part->m_dZHeight, td = e / part->m_dHeight;
    double q, r;
    TextureRatios(part, parent, q, r);
    auto box = [&](double x1, double x2, double y1, double y2, double z1, double z2, unsigned faces,
                   const CHmString& app) {
        return CHmPartPayload::ExportRectToVRML(x1, x2, y1, y2, z1, z2, faces, r, q, app, CHmString());
    };
    CHmString text = "<Group>\n";
    text += box(0, 1, 0, 1, 0, td, 0x0C, F);
    for (const CHmSubItem& it : items) {
        switch (it.Kind) {
        case SubItemDivider:
            // Dividers are centred on x1 and shelves on y1. Dividers reach to 0.91 and shelves to
            // 0.9, so their front edges do not share a plane.
            text += box(it.x1 - tw / 2, it.x1 + tw / 2, it.y1, it.y2, td, 0.91, 0x34, L);
            break;
        case SubItemShelf:
            text += box(it.x1, it.x2, it.y1 - tz / 2, it.y1 + tz / 2, td, 0.9, 0x07, L);
            break;
        case SubItemRail:
            // The rail sits at half depth with a square section, one board thickness each way, and
            // has its own grey instead of the wardrobe's appearance.
            text += box(it.x1, it.x2, it.y1 - tz / 2, it.y1 + tz / 2, 0.5 - td / 2, 0.5 + td / 2, 0x04,
                        "<Appearance><Material diffuseColor=\"0.8 0.8 0.8\"/></Appearance>");
            break;
        case SubItemDrawer:
            // The top stops half a board below y2, which leaves room for a board centred on that
            // height.
            text += box(it.x1, it.x2, it.y1, it.y2 - tz / 2, td, 0.9, 0x07, L);
            break;
        }
    }
    const int S = m_nSegmentsPerDoor, D = m_nDoors;
    if (S > 0 && D > 0)
        for (int i = 0; i < S; ++i)
            for (int j = 1; j <= D; ++j) {
                // Appearances are stored row by row from the top, one per door. With three doors
                // and two segments, i = 1 and j = 2 gives index 4: x from 1/3 to 2/3 in the lower
                // half.
                const size_t k = static_cast<size_t>(i * D + j - 1);
                // A front without its appearance is left out.
                if (k >= m_SegmentAppearances.size())
                    continue;
                CHmString name;
                unsigned colour = 0;
                // The helper takes a pointer, so it is given a local copy rather than the stored
                // element.
                CHmAppearance app = m_SegmentAppearances[k];
                const CHmString node = CHmWrlProtosGenerator::GetPartAppearance_helper(
                    part, &app, false, pars, part->m_dWidth, part->m_dHeight, name, colour);
                // The front lies at depth 0.95, ahead of the inner parts that end at 0.9 or 0.91
                // and behind the edges of the outer boards at 1.
                text += box((j - 1.0) / D, static_cast<double>(j) / D, (S - i - 1.0) / S, static_cast<double>(S - i) / S,
                            0, 0.95, 0x04, node);
            }
    // The outer boards span the full depth. The sides use the same face mask as the dividers, the
    // bottom and top that of the shelves.
    text += box(0, tw, 0, 1, 0, 1, 0x34, L);
    text += box(1 - tw, 1, 0, 1, 0, 1, 0x34, L);
    text += box(0, 1, 0, tz, 0, 1, 0x07, L);
    text += box(0, 1, 1 - tz, 1, 0, 1, 0x07, L);
    return text + "</Group>\n";
}
