// Doors and windows in 3D. A door leaf is an instance of a door prototype
// (swinging, sliding, folding or garage) told the leaf's size and its open
// and closed positions, with the design's leaf and a handle as its models; a
// window is its design's geometry in a scaled Transform. Openings may carry a
// frame that matches the wall they sit in.

#include "objects/Parts.h"

#include <cmath>

#include "objects/X3dExport.h"
#include "walls/PartTypeNames.h"
#include "walls/Walls.h"
#include "walls/WindowSubTypes.h"

namespace
{
constexpr double kHalfTurn = M_PI;
constexpr double kQuarter = M_PI / 2.0;
// Through "%.2f" this prints as "-0.00", which reads back as a plain zero angle.
const double kNegZero = -0.0;

// Callers negate the result for rotations in plan: plan y becomes scene z, and a positive turn
// about the scene's y axis runs against a positive turn in plan. 90 degrees gives 1.571.
double Rad(double degrees) { return degrees * M_PI / 180.0; }

CHmDPoint Mid(const CHmDPoint& a, const CHmDPoint& b) { return CHmDPoint((a.x + b.x) / 2, (a.y + b.y) / 2); }

struct SLeafPlace
{
    // In unscaled plan units, as GetRect(c, 1.0) delivers them; Head multiplies by k. The height z
    // and the leaf sizes are passed separately and already scaled.
    CHmDPoint corner;
    double rotation; // radians, already negated
};

// Opens a Transform that Models closes, so the two must be used as a pair. Plan y goes to the
// third coordinate and the height z to the second, because y points up in the scene.
CHmString Head(const SLeafPlace& p, double k, double z)
{
    return CHmString().sprintf("<Transform translation=\"%.3f %.3f %.3f\" rotation=\"0 1 0 %.4f\">\n ",
                               p.corner.x * k, z, p.corner.y * k, p.rotation);
}

// Closes what came before it: the ProtoInstance begun by the opening string and the Transform
// begun by Head. Both arguments must be complete nodes, since they become the content of node
// fields.
CHmString Models(const CHmString& door, const CHmString& handle)
{
    return "\n  <fieldValue name=\"doormodel\">" + door + "</fieldValue><fieldValue name=\"handlemodel\">" + handle +
           "</fieldValue></ProtoInstance>\n</Transform>\n";
}

// One leaf: the prototype with its open position (opening), the closed
// position, the scale and the prototype's further fields.
CHmString Leaf(const SLeafPlace& p, double k, double z, const CHmString& opening, double closed, double sx, double sy,
               double sz, const CHmString& more, const CHmString& door, const CHmString& handle)
{
    // The order is fixed by the nesting: Head opens the Transform, opening starts the
    // ProtoInstance, the fields follow, and Models adds the nodes and closes both. An opening
    // string must therefore leave its ProtoInstance open.
    return Head(p, k, z) + opening +
           CHmString().sprintf("<fieldValue name=\"ClosedRot\" value=\"%.2f\"/><fieldValue name=\"scale\" "
                               "value=\"%.3f %.3f %.3f\"/>",
                               closed, sx, sy, sz) +
           more + Models(door, handle);
}

// Swinging leaf.
CHmString FormS(const SLeafPlace& p, double k, double z, double open, double closed, double sx, double sy, double sz,
                const CHmString& door, const CHmString& handle)
{
    // OpenRot is a full axis and angle, while ClosedRot is a bare angle about the same axis. Both
    // are in radians, and callers choose the sign that decides the side the leaf swings to.
    return Leaf(p, k, z,
                CHmString().sprintf("<ProtoInstance name=\"OpenDoorST\"><fieldValue name=\"OpenRot\" value=\"0 1 0 "
                                    "%.2f\"/>",
                                    open),
                closed, sx, sy, sz, CHmString(), door, handle);
}

// Sliding leaf: the two values are slides along the leaf, not angles.
CHmString FormL(const SLeafPlace& p, double k, double z, double open, double closed, double sx, double sy, double sz,
                const CHmString& door, const CHmString& handle)
{
    return Leaf(p, k, z,
                CHmString().sprintf("<ProtoInstance name=\"SlidingDoorST\"><fieldValue name=\"OpenRot\" "
                                    "value=\"%.2f 0 0\"/>",
                                    open),
                closed, sx, sy, sz, CHmString(), door, handle);
}

// Folding leaf.
CHmString FormF(const SLeafPlace& p, double k, double z, const char* proto, double open, double closed, double open2,
                double sx, double sy, double sz, double shiftX, double shiftZ, const CHmString& door,
                const CHmString& handle)
{
    // OpenRot2 and shift2 describe the second movement of the folding panels. sx is the width of
    // one panel, not of the whole door, so callers divide the opening's width before the call.
    return Leaf(p, k, z,
                CHmString().sprintf("<ProtoInstance name=\"%s\"><fieldValue name=\"OpenRot\" value=\"0 1 0 %.2f\"/>",
                                    proto, open),
                closed, sx, sy, sz,
                CHmString().sprintf("<fieldValue name=\"OpenRot2\" value=\"0 1 0 %.2f\"/><fieldValue "
                                    "name=\"shift2\" value=\"%.3f 0 %.3f\"/>",
                                    open2, shiftX, shiftZ),
                door, handle);
}
} // namespace

// Returns false, with text untouched, for a part that is neither door nor window. Otherwise text
// receives the leaf or window node, which has also been written to pars; the frame is written
// separately and is not part of text. The sizes w, h, zh and the position x, y, z arrive in scene
// units, while k scales the corners taken from the plan rectangle.
bool CHmPart::ExportVRMLDoorOrWindow(SHm3DExportPars* pars, CHmRoomWalls* walls, CHmPart* parent,
                                     const CHmString& fill, const CHmString& fillField, double k, double w, double h,
                                     double zh, double x, double y, double z, CHmString& text)
{
    const int l = m_nLibObjID;
    // A part of type HM_PT_DOOR counts as a door whatever its library id; the listed ids make a
    // part of another type a door as well. An id added here also needs a branch in the chain
    // below.
    const bool door = m_nType == HM_PT_DOOR || (l >= 195 && l <= 200) || l == 246 || (l >= 263 && l <= 266) ||
                      (l >= 280 && l <= 283) || (l >= 308 && l <= 312);
    CHmWindowSubTypes* designs = CHmWindowSubTypes::GetInstance();
    if (!door) {
        if (m_nType != HM_PT_WINDOW)
            return false;
        const CHmString node = CHmWrlProtosGenerator::CacheEntirePartNode(designs->ExportWindowToVRML(pars, this, fill));
        // The design's geometry is stretched by the scale: width, then height, then depth, in the
        // scene's axis order. The node is built first so that the Transform can simply wrap it.
        text = CHmString().sprintf("<Transform translation=\"%.3f %.3f %.3f\" rotation=\"0 1 0 %.4f\" scale=\"%.3f "
                                   "%.3f %.3f\">\n ",
                                   x, z, y, -Rad(m_dRotation), w, zh, h) +
               node + "</Transform>\n";
        CHmWrlProtosGenerator::WriteText(pars, text);
        if (!parent)
            ExportVRMLDoorFrame(pars, walls, w, h, zh, x, y, z);
        return true;
    }

    // The branches below use c[0] and c[3] as the two corners at one end of the opening and c[1]
    // and c[2] as those at the other, so a midpoint of such a pair lies on the centre line.
    CHmDPoint c[4];
    GetRect(c, 1.0);
    // rot2 serves a second leaf that starts at the far end and points back, so that two leaves
    // meet inside the opening.
    const double rot = -Rad(m_dRotation), rot2 = -Rad(m_dRotation + 180);

    if (l == 246 && m_nType != HM_PT_DOOR) {
        // OpenRot carries the position the door is in now and ClosedRot the other one: an opened
        // door gets 90 and 0, a shut one 0 and 90. The leaf forms further down follow the same
        // scheme.
        const double open = m_bOpened ? 90 : 0, closed = m_bOpened ? 0 : 90;
        // The origin is put at the top of the opening, z + zh, because the garage door turns about
        // a horizontal x axis there.
        const CHmString head =
            CHmString().sprintf("<Transform translation=\"%.3f %.3f %.3f\" rotation=\"0 1 0 %.4f\">\n ", x, z + zh, y, rot);
        // A positive subtype selects a numbered prototype that takes a quarter of the height as
        // its scale and the same quarter as shift2: a height of 2 gives 0.5 for both. The plain
        // prototype takes the full height.
        if (m_nSubType > 0)
            text = head + CHmString().sprintf("<ProtoInstance name=\"GarageDoor%d\"><fieldValue name=\"OpenRot\" "
                                              "value=\"1 0 0 %.2f\"/><fieldValue name=\"ClosedRot\" value=\"%.2f\"/>"
                                              "<fieldValue name=\"scale\" value=\"%.3f %.3f %.3f\"/><fieldValue "
                                              "name=\"shift2\" value=\"0 %.3f 0\"/>\n ",
                                              m_nSubType, -Rad(open), -Rad(closed), w, zh / 4, h, zh / 4);
        else
            text = head + CHmString().sprintf("<ProtoInstance name=\"GarageDoor\" ><fieldValue name=\"OpenRot\" "
                                              "value=\"1 0 0 %.2f\"/><fieldValue name=\"ClosedRot\" value=\"%.2f\"/>"
                                              "<fieldValue name=\"scale\" value=\"%.3f %.3f %.3f\"/>\n ",
                                              -Rad(open), -Rad(closed), w, zh, h);
        // fillField stands directly among the prototype's fields, so it must hold whole field
        // elements rather than a bare appearance node. This branch returns without asking for a
        // frame.
        text += fillField + "</ProtoInstance>\n</Transform>\n";
        CHmWrlProtosGenerator::WriteText(pars, text);
        return true;
    }

    // The raw texts are kept because again() and handleAgain() pass the same strings to the cache
    // a second time. These first calls must come earlier, and their results must go into the first
    // leaf, since a definition has to precede its reuse.
    const CHmString doorRaw = designs->ExportDoorToVRML(pars, this, fill);
    const CHmString handleRaw = CHmString().sprintf("<ProtoInstance name=\"DoorHandleModel%d\" />", m_nHandleType);
    const CHmString doorText = CHmWrlProtosGenerator::CacheEntirePartNode(doorRaw);
    const CHmString handleText = CHmWrlProtosGenerator::CacheEntirePartNode(handleRaw);
    // A second leaf of the same object refers to the first one's texts.
    auto again = [&]() { return CHmWrlProtosGenerator::CacheEntirePartNode(doorRaw); };
    auto handleAgain = [&]() { return CHmWrlProtosGenerator::CacheEntirePartNode(handleRaw); };
    double frameWidth = w;

    if (m_nType == HM_PT_DOOR || (l >= 280 && l <= 282)) {
        // r is the leaf's rotation and a its swing, both in degrees. Ids 280 to 282 choose corner
        // and swing by id, and a snapped door derives them from its wall.
        double r = m_dRotation, a = 90;
        CHmDPoint corner = c[3];
        if (m_nType != HM_PT_DOOR && (l == 280 || l == 282)) {
            corner = c[0];
        } else if (m_nType != HM_PT_DOOR && l == 281) {
            a = -90;
        } else if (m_bSnapToWall && m_nAttachedWall != -1) {
            // m_nAttachedWall packs a turn in degrees in the upper 16 bits and the wall index in
            // the lower 16; -1 means no wall and is ruled out before the shift. A door of rotation
            // 90 with turn 90 gets r = 0 and swings by -90; rotation 270 with turn 270 gives 0 +
            // 180 = 180, also with -90.
            const int t = m_nAttachedWall >> 16;
            r = m_dRotation - t;
            if (t == 90)
                a = -90;
            else if (t == 180)
                r += 180;
            else if (t == 270) {
                r += 180;
                a = -90;
            }
        }
        const double open = m_bOpened ? Rad(a) : kNegZero, closed = m_bOpened ? kNegZero : Rad(a);
        text = FormS({corner, -Rad(r)}, k, z, open, closed, w, zh, h, doorText, handleText);
    } else if (l == 200 || l == 283 || l == 311 || l == 312) {
        // f is the first leaf's share of the width. With an active width of 600 out of 900, id 311
        // gives 0.667 and id 312 gives 0.333, so the active leaf comes first for 311 and second
        // for 312. A width of zero falls back to halves.
        double f = 0.5;
        if (l == 311 || l == 312) {
            f = m_dWidth > 0 ? m_dActiveWidth / m_dWidth : 0.5;
            if (l == 312)
                f = 1 - f;
        }
        // Keeps both leaves at five percent of the width or more, so neither scale becomes zero or
        // negative when the active width is zero or exceeds the whole.
        f = std::min(0.95, std::max(0.05, f));
        // For 311 and 312 the active leaf alone opens; the other ids open both leaves together.
        const bool firstOpen = m_bOpened && l != 312, secondOpen = m_bOpened && l != 311;
        text = FormS({c[0], rot}, k, z, firstOpen ? kQuarter : kNegZero, firstOpen ? kNegZero : kQuarter, f * w, zh, h,
                     doorText, handleText);
        // This leaf is exported anew instead of through again(). Its appearance goes through
        // ReuseAppearanceNode because the first leaf already carries fill itself.
        const CHmString secondDoor = CHmWrlProtosGenerator::CacheEntirePartNode(
            designs->ExportDoorToVRML(pars, this, CHmWrlProtosGenerator::ReuseAppearanceNode(fill)));
        // The swing has the opposite sign because this leaf is turned by half a turn; with equal
        // signs the two leaves would open to opposite sides of the wall.
        text += FormS({c[1], rot2}, k, z, secondOpen ? -kQuarter : kNegZero, secondOpen ? kNegZero : -kQuarter,
                      (1 - f) * w, zh, h, secondDoor, handleAgain());
    } else if (l == 195 || l == 196 || l == 199) {
        const CHmDPoint corner = l == 195 ? c[0] : l == 196 ? c[3] : Mid(c[0], c[3]);
        // The leaf slides by nine tenths of its width, so a tenth still covers the opening: a
        // width of 1 gives -0.9. The sign moves it against its own direction.
        const double d = -0.9 * w;
        text = FormL({corner, rot}, k, z, m_bOpened ? d : 0.0, m_bOpened ? 0.0 : d, w, zh, h, doorText, handleText);
    } else if (l == 308 || l == 309) {
        const CHmDPoint first = l == 309 ? c[0] : Mid(c[0], c[3]);
        const CHmDPoint second = l == 309 ? c[1] : Mid(c[1], c[2]);
        // This is nine tenths of a leaf that is half the opening wide: a width of 2 gives leaves
        // of 1 and a slide of -0.9. Both leaves get the same value, yet they part, because the
        // second one faces the other way.
        const double d = -0.45 * w;
        const double open = m_bOpened ? d : 0.0, closed = m_bOpened ? 0.0 : d;
        text = FormL({first, rot}, k, z, open, closed, w / 2, zh, h, doorText, handleText);
        text += FormL({second, rot2}, k, z, open, closed, w / 2, zh, h, again(), handleAgain());
    } else if (l == 197 || l == 198 || (l >= 263 && l <= 266)) {
        // n is the number of panels. Within each pair of ids the second one starts at c[3] and
        // folds with the opposite sign.
        const int n = (l == 263 || l == 264) ? 3 : (l == 265 || l == 266) ? 4 : 2;
        const char* proto = n == 3 ? "FoldingDoorST3" : n == 4 ? "FoldingDoorST4" : "FoldingDoorST";
        const double p = w / n;
        const bool atC3 = l == 198 || l == 264 || l == 266;
        const double a = atC3 ? 90 : -90;
        const double open = m_bOpened ? a : 0, closed = m_bOpened ? 0 : a, open2 = m_bOpened ? 180 : 0;
        // Panel width and panel shift are the same value, p: a width of 1.2 with three panels
        // gives 0.4 for both. The depth shift is the nth part of the depth.
        text = FormF({atC3 ? c[3] : c[0], rot}, k, z, proto, -Rad(open), -Rad(closed), Rad(open2), p, zh, h, p, h / n,
                     doorText, handleText);
        frameWidth = n * p;
    } else if (l == 310) {
        // Two sets of four panels share the opening, each covering half of it, hence panels of w /
        // 8. The second set is turned by half a turn and takes the opposite first angle, while
        // open2 stays the same for both.
        const double open2 = m_bOpened ? kHalfTurn : 0.0;
        text = FormF({c[0], rot}, k, z, "FoldingDoorST4", m_bOpened ? kQuarter : kNegZero,
                     m_bOpened ? kNegZero : kQuarter, open2, w / 8, zh, h, w / 8, h / 4, doorText, handleText);
        text += FormF({c[1], rot2}, k, z, "FoldingDoorST4", m_bOpened ? -kQuarter : kNegZero,
                      m_bOpened ? kNegZero : -kQuarter, open2, w / 8, zh, h, w / 8, h / 4, again(), handleAgain());
    } else {
        // Reached by a door id that has no branch above. The leaf and handle nodes have then been
        // through the cache, but nothing has been written here and text is unchanged.
        return false;
    }
    CHmWrlProtosGenerator::WriteText(pars, text);
    if (!parent)
        ExportVRMLDoorFrame(pars, walls, frameWidth, h, zh, x, y, z);
    return true;
}

// Writes the frame as one mesh around the opening and, for some doors, three thin lining strips.
// Width, depth, height and position are in scene units; for a part of type HM_PT_DOOR the passed x
// and y are replaced by a corner of the plan rectangle.
void CHmPart::ExportVRMLDoorFrame(SHm3DExportPars* pars, CHmRoomWalls* walls, double w, double d, double zh,
                                  double x, double y, double z)
{
    if (!m_bDoorframe || !pars)
        return;
    const bool windowLike = HasCap(HM_CAP_WINDOW_LIKE);
    // A door's frame takes the depth of the wall in place of the leaf's depth. Without walls, or
    // when the lookup gives null, the passed depth stays.
    if (!windowLike && walls)
        if (const CHmWall* wall = walls->SafeGetWall(m_nAttachedWall & 0xFFFF))
            d = wall->m_dThickness * pars->dScale;
    double r = m_dRotation;
    if (m_nType == HM_PT_DOOR) {
        CHmDPoint c[4];
        GetRect(c, 1.0);
        CHmDPoint corner = c[3];
        if (m_bSnapToWall && m_nAttachedWall != -1) {
            // The same packed turn as for the leaf, but the frame's corner differs: at 90 and 270
            // it starts from c[0] and faces half a turn away from the leaf. With turn 90 the frame
            // gets rotation + 90 where the leaf has rotation - 90, so the two corrections must be
            // changed together.
            const int t = m_nAttachedWall >> 16;
            r = m_dRotation - t;
            if (t == 90) {
                corner = c[0];
                r += 180;
            } else if (t == 180) {
                r += 180;
            } else if (t == 270) {
                corner = c[0];
            }
        }
        x = corner.x * pars->dScale;
        y = corner.y * pars->dScale;
    }
    // The border width, converted to scene units by the ratio w / m_dWidth: 50 on a width of 900
    // drawn as 0.9 gives 0.05. If either value is not positive, 0.07 is used.
    const double t = m_dThickness > 0 && m_dWidth > 0 ? m_dThickness / m_dWidth * w : 0.07;
    const int n = CHmWrlProtosGenerator::GetIncDoorFrameCounter();
    // Lower outer edge: a window-like frame reaches below the opening by the border width, a door
    // frame ends at the floor.
    const double b = windowLike ? -t : 0.0;

    // The mark is taken before the appearance is requested and handed to CommitNode with the
    // finished text, so the two calls enclose the building of the node.
    const size_t mark = CHmWrlProtosGenerator::BeginNode();
    CHmString fill, front, first, later;
    CHmWrlProtosGenerator::GetPartAppearanceNode(fill, front, this, pars, 0, 0, HM_TAKE_FRONT);
    // first goes into the mesh and later into the lining, in that order, because the later form
    // refers to what the first one defines.
    CHmWrlProtosGenerator::SplitDefUseApprearance(front, first, later);

    // The mesh runs from -0.012 to D, so it stands out on both sides of the range 0 to d: a depth
    // of 0.2 gives 0.224.
    const double D = d + 0.024;
    CHmString text =
        CHmString().sprintf("<Transform translation=\"%.3f %.3f %.3f\" rotation=\"0 1 0 %.4f\">\n", x, z, y, -Rad(r));
    // Sixteen points, four per corner in the order outer front, inner front, inner back, outer
    // back. The corners are lower left (0 to 3), upper left (4 to 7), lower right (8 to 11) and
    // upper right (12 to 15). Inner points lie 0.001 inside the opening. The face indices depend
    // on this order.
    const CHmString points = CHmString().sprintf(
        "%.3f %.3f -.012, 0.001 0.001 -.012, 0.001 0.001 %.3f, %.3f %.3f %.3f, %.3f %.3f -.012, 0.001 %.3f -.012, "
        "0.001 %.3f %.3f, %.3f %.3f %.3f, %.3f %.3f -.012, %.3f 0.001 -.012, %.3f 0.001 %.3f, %.3f %.3f %.3f, "
        "%.3f %.3f -.012, %.3f %.3f -.012, %.3f %.3f %.3f, %.3f %.3f %.3f, ",
        -t, b, D, -t, b, D, -t, zh + t, zh - 0.001, zh - 0.001, D, -t, zh + t, D, w + t, b, w - 0.001, w - 0.001, D,
        w + t, b, D, w + t, zh + t, w - 0.001, zh - 0.001, w - 0.001, zh - 0.001, D, w + t, zh + t, D);
    // Left post, right post and lintel, repeated for the front, back, outer and inner faces. The
    // winding matters because the mesh is solid, and a reversed face would vanish from outside.
    CHmString faces = "1 0 4 5 -1, 8 9 13 12 -1, 5 4 12 13 -1, 3 2 6 7 -1, 10 11 15 14 -1, 7 6 14 15 -1, "
                      "0 3 7 4 -1, 11 8 12 15 -1, 4 7 15 12 -1, 2 1 5 6 -1, 9 10 14 13 -1, 6 5 13 14 -1, ";
    // One group of four per face, in the same order as faces; the two strings must grow together.
    CHmString texIndex = "1 0 2 3 -1, 2 3 1 0 -1, 1 0 2 3 -1, 1 0 2 3 -1, 2 3 1 0 -1, 1 0 2 3 -1, 1 0 2 3 -1, "
                         "2 3 1 0 -1, 1 0 2 3 -1, 1 0 2 3 -1, 2 3 1 0 -1, 1 0 2 3 -1, ";
    // Closes the ring at the bottom with front, back, underside and inner face, which a door frame
    // leaves out.
    if (windowLike) {
        faces += "0 1 9 8 -1, 2 3 11 10 -1, 3 0 8 11 -1, 1 2 10 9 -1";
        texIndex += "2 3 1 0 -1, 2 3 1 0 -1, 2 3 1 0 -1, 2 3 1 0 -1";
    }
    text += "   <Shape> <IndexedFaceSet coordIndex=\"" + faces + "\" texCoordIndex=\"" + texIndex +
            "\" solid=\"true\"><Coordinate point=\"" + points +
            "\"/> <TextureCoordinate point=\"0 0, 1 0, 0 1, 1 1\"/> </IndexedFaceSet> " + first + "</Shape>\n";
    // The left strip defines a Rectangle that the right and top strips reuse, so it must stay
    // first. Their size and place come from the surrounding Transforms, and n keeps the name
    // distinct between frames.
    if (HasCap(HM_CAP_DOOR_STATE) && !windowLike) {
        text += CHmString().sprintf("  <Transform translation=\"-.01 0 0\" scale=\".02 %.3f %.3f\"><ProtoInstance "
                                    "name=\"Rectangle\" DEF=\"HMDFR%d\"><fieldValue name=\"appearance\">",
                                    zh, d, n) +
                later + "</fieldValue></ProtoInstance></Transform>\n";
        text += CHmString().sprintf("  <Transform translation=\"%.3f 0 0\" scale=\".02 %.3f %.3f\"><ProtoInstance "
                                    "name=\"Rectangle\" USE=\"HMDFR%d\"/></Transform>\n",
                                    w - 0.01, zh, d, n);
        text += CHmString().sprintf("  <Transform translation=\"-.01 %.3f 0\" scale=\"%.3f .02 %.3f\"><ProtoInstance "
                                    "name=\"Rectangle\" USE=\"HMDFR%d\"/></Transform>\n",
                                    zh - 0.01, w + 0.02, d, n);
    }
    text += "</Transform>\n";
    CHmWrlProtosGenerator::WriteText(pars, text);
    CHmWrlProtosGenerator::CommitNode(mark, text);
}
