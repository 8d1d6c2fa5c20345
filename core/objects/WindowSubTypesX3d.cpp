// The geometry of a window or door design in the object's unit box: the
// glass, the frame members and glazing bars of a window, the door leaf with
// its panes cut out. Bar widths are real sizes (8 cm frames, 2 cm bars), so
// they become fractions of the object's own width and height here.

#include "walls/WindowSubTypes.h"

#include "foundation/DPolygon.h"
#include "foundation/Units.h"
#include "graphics/GdiMinus.h"
#include "objects/Parts.h"
#include "objects/X3dExport.h"

namespace
{
constexpr unsigned kGlassColour = 0xFFFFF3;

// Size in centimetres of the export's length unit.
double UnitCentimetres(const SHm3DExportPars* pars)
{
    // Without parameters unit 1 is taken; an index out of range or a size that is not positive
    // counts as 1 cm.
    const int unit = pars ? pars->nUnit : 1;
    if (unit < 0 || unit >= CHmUnits::kUnitCount || !(CHmUnits::dUnitCal[unit] > 0))
        return 1.0;
    return CHmUnits::dUnitCal[unit];
}

// Half of a width of cm centimetres, as a fraction of size project units.
double HalfFraction(double cm, double unitCm, double size)
{
    return size > 0 ? cm / unitCm / size / 2.0 : 0.0;
}

// Opens the Collision element and leaves it open; both callers close it after adding their bars.
// The appearance is written here in full, so text that follows may refer to its DEF.
CHmString GlassHead(const char* afterCollision, const CHmString& appearance)
{
    float r = 0, g = 0, b = 0;
    GMSplitColor(kGlassColour, r, g, b);
    return CHmString("<Collision>") + afterCollision + CHmWrlProtosGenerator::GetDefaultCollisionProxy() +
           "\n  <ProtoInstance name=\"WindowSub0\"><fieldValue name=\"appearance\">" + appearance +
           CHmString().sprintf("</fieldValue><fieldValue name=\"colorW\" value=\"%.2f %.2f %.2f\"/></ProtoInstance>\n  ",
                               r, g, b);
}

// Frames are deeper than glazing bars, and both are centred on z = 0.5. Horizontal bars stand out
// 0.01 further on either side than vertical ones (0.335 against 0.345 for frames), so that their
// faces do not share a plane where they cross.
void AddBar(CHmWrlComplexFaceSetGenerator& boxes, const CHmWindowSubTypes::CHmSubItem& bar, double x, double y,
            double dx, double dy)
{
    if (bar.IsVertical())
        boxes.AddRect(x, y, bar.m_bFrame ? 0.345 : 0.435, dx, dy, bar.m_bFrame ? 0.31 : 0.13);
    else
        boxes.AddRect(x, y, bar.m_bFrame ? 0.335 : 0.425, dx, dy, bar.m_bFrame ? 0.33 : 0.15);
}
} // namespace

CHmString CHmWindowSubTypes::ExportWindowToVRML(SHm3DExportPars* pars, const CHmPart* part,
                                                const CHmString& appearance)
{
    if (!part)
        return CHmString();
    // The head must come first: the bars at the end take up its appearance by name.
    CHmString text = GlassHead("\n  ", appearance);
    const double unit = UnitCentimetres(pars);
    const double fx = HalfFraction(8, unit, part->m_dWidth), gx = HalfFraction(2, unit, part->m_dWidth);
    const double fy = HalfFraction(8, unit, part->m_dZHeight), gy = HalfFraction(2, unit, part->m_dZHeight);
    CHmWrlComplexFaceSetGenerator boxes;
    for (const CHmSubItem& bar : GetWindowModel(part->m_nSubType)) {
        const double x1 = bar.m_Start.x, y1 = bar.m_Start.y, x2 = bar.m_End.x, y2 = bar.m_End.y;
        if (bar.IsVertical()) {
            const double w = bar.m_bFrame ? fx : gx;
            // Centre lines are squeezed into the span from fx to 1 - fx, which keeps the outer
            // frame inside the box. With fx = 0.04 the frame at 0 covers 0 to 0.08 and the one at
            // 1 covers 0.92 to 1. The design counts y downwards, hence 1 - y2 as the lower end.
            AddBar(boxes, bar, x1 * (1 - 2 * fx) + fx - w, 1 - y2, 2 * w, y2 - y1);
        } else {
            const double h = bar.m_bFrame ? fy : gy;
            AddBar(boxes, bar, x1, (1 - y2) * (1 - 2 * fy) + fy - h, x2 - x1, 2 * h);
        }
    }
    text += boxes.GetIndexedFaceSet(CHmWrlProtosGenerator::ReuseAppearanceNode(appearance), false);
    text += "</Collision>\n";
    return text;
}

CHmString CHmWindowSubTypes::ExportDoorToVRML(SHm3DExportPars* pars, const CHmPart* part,
                                              const CHmString& appearance)
{
    if (!part)
        return CHmString();
    CHmString text = GlassHead("  ", appearance);
    const CHmString reused = CHmWrlProtosGenerator::ReuseAppearanceNode(appearance);
    CHmDPolygon leaf;
    leaf.m_Points = {CHmDPoint(0, 0), CHmDPoint(0, 1), CHmDPoint(1, 1), CHmDPoint(1, 0)};
    leaf.m_iKind = CHmDPolygon::KIND_OUTLINE;
    std::vector<CHmDPolygon> list{leaf};
    const std::vector<CHmGlassPaneItem>* panes = nullptr;
    const std::vector<CHmSubItem>& bars = GetDoorModel(part->m_nSubType, panes);
    // An Extrusion has a single outline and cannot hold a hole, so each pane is cut from the
    // pieces left by the panes before it. A design without panes keeps the whole leaf.
    if (panes)
        for (const CHmGlassPaneItem& pane : *panes) {
            const CHmDRect& r = pane.m_Rect;
            CHmDPolygon hole;
            hole.m_Points = {CHmDPoint(r.left, r.top), CHmDPoint(r.right, r.top), CHmDPoint(r.right, r.bottom),
                             CHmDPoint(r.left, r.bottom)};
            hole.m_iKind = CHmDPolygon::KIND_HOLE;
            list = CHmDPolygon::RemoveHole(list, hole);
        }
    for (const CHmDPolygon& poly : list) {
        if (poly.m_Points.empty())
            continue;
        CHmString section, first;
        // Turning y upwards mirrors the outline and reverses its winding; walking the points
        // backwards restores it. The first point is added again at the end to close the section.
        for (size_t i = poly.m_Points.size(); i-- > 0;) {
            const CHmString point =
                CHmString().sprintf("%.3f %.3f, ", poly.m_Points[i].x, 1 - poly.m_Points[i].y);
            if (first.IsEmpty())
                first = point;
            section += point;
        }
        section += first;
        // The section is extruded along y. The quarter turn stands it upright with the depth
        // running from 0 to -1, and the shift by 1 brings it back to 0 to 1.
        text += "<Transform translation=\"0 0 1\" rotation=\"1 0 0 -1.5708\"> <Shape>  " + reused +
                " <Extrusion crossSection=\"" + section + "\" convex=\"false\" ccw=\"true\" /></Shape> </Transform>\n  ";
    }
    const double unit = UnitCentimetres(pars);
    const double gx = HalfFraction(2, unit, part->m_dWidth), gy = HalfFraction(2, unit, part->m_dZHeight);
    CHmWrlComplexFaceSetGenerator boxes;
    for (const CHmSubItem& bar : bars) {
        // Unlike window bars, these stay centred on their own lines and have the 2 cm width even
        // when marked as frame.
        const double x1 = bar.m_Start.x, y1 = bar.m_Start.y, x2 = bar.m_End.x, y2 = bar.m_End.y;
        if (bar.IsVertical())
            AddBar(boxes, bar, x1 - gx, 1 - y2, 2 * gx, y2 - y1);
        else
            AddBar(boxes, bar, x1, (1 - y2) - gy, x2 - x1, 2 * gy);
    }
    text += boxes.GetIndexedFaceSet(reused, false);
    text += "</Collision>\n";
    return text;
}
