// Operations that change a whole floor: the layer list with the objects on
// its layers, the drawing order, and the whole-floor transforms.

#include "document/Floor.h"

#include "foundation/CoreState.h"
#include "document/PrintSupport.h"
#include "document/VEProject.h"
#include "walls/FloorPlan.h"

#include <algorithm>
#include <cmath>

namespace {

// Coordinates of a transformed floor are rounded as the open project says,
// whichever project the floor belongs to.
void RoundXY(double& x, double& y)
{
    // With no core state or no open project the coordinates stay as computed, unrounded.
    if (const CHmCoreState* core = HM_FindCoreState(); core && core->m_pProject)
        core->m_pProject->SubUnitCorrection(x, y, eHmDblPlain);
}

void RoundZ(double& z)
{
    // Heights are corrected as a different kind of value than plan coordinates, so a Z must not go
    // through RoundXY.
    if (const CHmCoreState* core = HM_FindCoreState(); core && core->m_pProject)
        core->m_pProject->SubUnitCorrection(z, eHmDblInches);
}

constexpr double kPi = 3.141592653589793;

// The unit the rooms of a transformed floor are found with: the open
// project's, as for every other plan of the program.
int CoreUnit()
{
    // Gives -1 when no project is open.
    const CHmCoreState* core = HM_FindCoreState();
    return core && core->m_pProject ? core->m_pProject->m_nUnit : -1;
}

} // namespace

// ---- Layers ---------------------------------------------------------------------

bool CHmFloor::IsLayerEmpty(int layer) const
{
    // A slot freed by RemoveLayer keeps its old layer number, so the used flag has to be tested
    // too; otherwise a deleted object would make its layer look occupied.
    return std::none_of(m_Parts.begin(), m_Parts.end(),
                        [&](const CHmPart& p) { return p.m_bUsed && p.m_nLayer == layer; });
}

// The layer list decides first: if it refuses, no object is touched. Otherwise the objects on the
// layer are deleted by freeing their slots, and those on higher layers go down by one to match the
// list. Removing layer 1 out of 0 to 3 turns 2 into 1 and 3 into 2.
bool CHmFloor::RemoveLayer(int layer)
{
    if (!m_Layers.RemoveLayer(layer))
        return false;
    for (CHmPart& part : m_Parts)
    {
        if (!part.m_bUsed)
            continue;
        if (part.m_nLayer == layer)
            part.m_bUsed = false;
        else if (part.m_nLayer > layer)
            --part.m_nLayer;
    }
    // If the last layer was active, its number can now lie past the end: with layer 2 of three
    // active, two layers remain and 1 becomes active.
    if (m_Layers.GetActiveLayer() >= m_Layers.GetLayerCount())
        m_Layers.SetActiveLayer(m_Layers.GetLayerCount() - 1);
    return true;
}

// Objects refer to layers by number, so they and the list entries have to change together. Layer b
// is active afterwards, whichever was active before.
void CHmFloor::SwitchLayers(int a, int b)
{
    for (CHmPart& part : m_Parts)
    {
        if (!part.m_bUsed)
            continue;
        // The two tests must exclude each other: an object just moved from a to b would otherwise
        // be moved straight back.
        if (part.m_nLayer == a)
            part.m_nLayer = b;
        else if (part.m_nLayer == b)
            part.m_nLayer = a;
    }
    m_Layers.SwitchLayers(a, b);
    m_Layers.SetActiveLayer(b);
}

// Takes one layer out and puts it back at another position; the layers in between shift by one
// towards the gap. Moving 1 to 3 turns 1 into 3, 2 into 1 and 3 into 2; moving 3 to 1 turns 3 into
// 1, 1 into 2 and 2 into 3.
void CHmFloor::ReorderLayer(int from, int to)
{
    for (CHmPart& part : m_Parts)
    {
        if (!part.m_bUsed)
            continue;
        const int l = part.m_nLayer;
        if (l == from)
            part.m_nLayer = to;
        else if (from < to && l > from && l <= to)
            --part.m_nLayer;
        else if (to < from && l >= to && l < from)
            ++part.m_nLayer;
    }
    m_Layers.ReorderLayer(from, to);
}

// Whole objects move between slots here, so an index or pointer taken before the call may refer to
// another object afterwards. The same holds for both merge methods, which start with this sort.
void CHmFloor::OrderPartsByLayers()
{
    // Stable: objects keep their order within a layer, free slots go last.
    std::stable_sort(m_Parts.begin(), m_Parts.end(), [](const CHmPart& a, const CHmPart& b) {
        // Two free slots compare as equal whatever layer numbers they still hold, which keeps the
        // ordering consistent, as std::stable_sort requires.
        if (a.m_bUsed != b.m_bUsed)
            return a.m_bUsed;
        return a.m_bUsed && a.m_nLayer < b.m_nLayer;
    });
}

void CHmFloor::MergeAllLayers()
{
    // Has to come before the loop that sets every layer to 0: afterwards only the slot order still
    // tells which object lay above which.
    OrderPartsByLayers();
    for (CHmPart& part : m_Parts)
        part.m_nLayer = 0;
    // Read before Reset, so that layer 0 can be given its name back.
    const CHmString name = m_Layers.GetLayerName(0);
    m_Layers.Reset();
    m_Layers.SetLayerName(0, name);
    m_Layers.SetVisible(0, true);
    m_Layers.SetActiveLayer(0);
}

// Gathers the objects of all visible layers on the lowest visible one; hidden layers keep their
// objects. With 0 and 1 visible and 2 hidden, the objects of 1 go to 0, layer 1 is removed and the
// hidden layer becomes 1. If no layer is visible, only the sort takes effect.
void CHmFloor::MergeVisibleLayers()
{
    OrderPartsByLayers();
    int lowest = -1;
    for (int i = 0; i < m_Layers.GetLayerCount(); ++i)
        if (m_Layers.IsLayerVisible(i))
        {
            lowest = i;
            break;
        }
    if (lowest < 0)
        return;
    for (CHmPart& part : m_Parts)
        if (part.m_bUsed && part.m_nLayer >= 0 && part.m_nLayer < m_Layers.GetLayerCount() &&
            m_Layers.IsLayerVisible(part.m_nLayer))
            part.m_nLayer = lowest;
    // Runs from the top down because RemoveLayer renumbers the layers above the removed one, and
    // those are already dealt with. The loop above has emptied these layers; without it
    // RemoveLayer would delete their objects.
    for (int i = m_Layers.GetLayerCount() - 1; i > lowest; --i)
        if (m_Layers.IsLayerVisible(i))
            RemoveLayer(i);
    m_Layers.SetActiveLayer(lowest);
}

// Sorts by the upper edge, position plus height. Copies are sorted and written back into the same
// slots, so free slots and objects that were not chosen stay put. Ascending, tops of 200, 80 and
// 120 in slots 0, 2 and 5 become 80, 120 and 200 in those slots.
void CHmFloor::OrderPartsByZposition(bool ascending, bool selectedOnly)
{
    std::vector<size_t> slots;
    for (size_t i = 0; i < m_Parts.size(); ++i)
        if (m_Parts[i].m_bUsed && (!selectedOnly || m_Parts[i].m_bSelected))
            slots.push_back(i);
    std::vector<CHmPart> sorted;
    sorted.reserve(slots.size());
    for (size_t i : slots)
        sorted.push_back(m_Parts[i]);
    std::stable_sort(sorted.begin(), sorted.end(), [&](const CHmPart& a, const CHmPart& b) {
        const double ta = a.m_dPosZ + a.m_dZHeight, tb = b.m_dPosZ + b.m_dZHeight;
        return ascending ? ta < tb : ta > tb;
    });
    for (size_t k = 0; k < slots.size(); ++k)
        m_Parts[slots[k]] = std::move(sorted[k]);
}

// ---- Whole-floor transforms ---------------------------------------------------------
//
// The room definitions follow the walls: the rooms as they are before the
// change are found, their plan gets the same transform as the walls, and its
// rooms are stored as the floor's definitions, so that the rooms found after
// the change keep their names and looks.

void CHmFloor::MoveAllObjects(double dx, double dy, double dz)
{
    CHmFloorPlan plan;
    plan.CreatePlan(this, CoreUnit());
    plan.Move(dx, dy, dz);
    m_FloorPlanDef = plan.Save();
    for (CHmPart& part : m_Parts)
    {
        part.m_dPosX += dx;
        part.m_dPosY += dy;
        part.m_dPosZ += dz;
        RoundXY(part.m_dPosX, part.m_dPosY);
        RoundZ(part.m_dPosZ);
    }
    for (CHmWall& wall : m_Walls.m_Walls)
        wall.Move(dx, dy);
    for (CHmHoleInFloor& hole : m_Walls.m_Holes)
    {
        hole.Move(dx, dy);
        hole.InvalidateCache();
    }
    m_Walls.m_bBasicRect = false;
    m_LocalCoords.Move(dx, dy, dz);
    m_BkgScanRect = m_BkgScanRect + CHmDPoint(dx, dy);
    m_Annotations.Move(dx, dy, dz);
    CHmPrintConfig::MoveArea(m_PrintArea, dx, dy);
    InvalidateAllObjectsCache();
}

void CHmFloor::ScaleAllObjects(double sx, double sy, double sz, bool keepSettings, bool scaleAppearances)
{
    CHmFloorPlan plan;
    plan.CreatePlan(this, CoreUnit());
    plan.Scale(sx, sy, sz);
    m_FloorPlanDef = plan.Save();
    for (CHmPart& part : m_Parts)
        part.Scale(sx, sy, sz, scaleAppearances);
    for (CHmWall& wall : m_Walls.m_Walls)
        wall.Scale(sx, sy, sz);
    for (CHmHoleInFloor& hole : m_Walls.m_Holes)
        hole.Scale(sx, sy, sz);
    m_LocalCoords.Scale(sx, sy, sz);
    m_BkgScanRect = CHmDRect(m_BkgScanRect.left * sx, m_BkgScanRect.top * sy, m_BkgScanRect.right * sx,
                             m_BkgScanRect.bottom * sy);
    m_Annotations.Scale(sx, sy, sz);
    CHmPrintConfig::ScaleArea(m_PrintArea, sx, sy);
    // These are the defaults for later walls and rooms. With sx 2 and sz 1.1, a thickness of 10
    // becomes 20 and a height of 265 becomes 291.5; sy plays no part.
    if (!keepSettings)
    {
        m_dWallThickness = DblRound2x(m_dWallThickness * sx);
        m_dWallZHeight = DblRound2x(m_dWallZHeight * sz);
        m_dFloorThickness = DblRound2x(m_dFloorThickness * sz);
    }
}

void CHmFloor::RotateAllObjects(int angle)
{
    CHmFloorPlan plan;
    plan.CreatePlan(this, CoreUnit());
    plan.Rotate(angle, false);
    m_FloorPlanDef = plan.Save();
    const double a = angle * kPi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    for (CHmPart& part : m_Parts)
    {
        const double sum = part.m_dRotation + angle;
        if (sum != HM_DIFFERS && sum != HM_DIFFERS2)
        {
            // Brings the angle into the range from 0 up to 360. fmod keeps the sign of its first
            // argument, hence the correction: 350 plus 30 gives 20, while 10 minus 30 gives -20
            // and then 340.
            double r = std::fmod(sum, 360.0);
            if (r < 0.0)
                r += 360.0;
            part.m_dRotation = r;
        }
        else
            part.m_dRotation = sum;
        // The turn is about the origin of the plan: at 90 degrees (100, 0) goes to (0, 100). Both
        // old values are kept, since the second formula still needs the old x.
        const double x = part.m_dPosX, y = part.m_dPosY;
        part.m_dPosX = c * x - s * y;
        part.m_dPosY = s * x + c * y;
        RoundXY(part.m_dPosX, part.m_dPosY);
        part.InvalidateCache();
    }
    for (CHmWall& wall : m_Walls.m_Walls)
        wall.Rotate(angle);
    for (CHmHoleInFloor& hole : m_Walls.m_Holes)
        hole.Rotate(angle);
    m_LocalCoords.Rotate(angle);
    m_Annotations.Rotate(angle);
    // The scan picture is drawn upright, so its rectangle becomes the box
    // around the turned corners; the print area likewise.
    CHmPrintConfig::RotateArea(m_BkgScanRect, angle);
    CHmPrintConfig::RotateArea(m_PrintArea, angle);
}

// The position is a corner of the turned box. It is first set so that the centre lands on its
// mirror image with the old rotation still in force; RotateAroundCenter then turns the object in
// place. Unrotated at Y 100 with m_dHeight 20, the centre is at 110; top to bottom, Y becomes -120
// and the centre -110.
void CHmFloor::MirrorPart(CHmPart& part, bool topBottom)
{
    const double a = part.m_dRotation * kPi / 180.0;
    const double s = std::sin(a), c = std::cos(a);
    const double W = part.m_dWidth, L = part.m_dHeight;
    double rotation = part.m_dRotation;
    const bool plainPosition = part.m_nType == HM_PT_COMPASS || part.m_nType == HM_PT_QRCODE;
    if (part.m_nType == HM_PT_DOOR)
    {
        // A door uses its width for both sides of the box, and its new rotation is a quarter turn
        // less than that of other objects.
        if (topBottom)
        {
            part.m_dPosY = -part.m_dPosY - (s * W + c * W);
            rotation = 90.0 - part.m_dRotation;
        }
        else
        {
            part.m_dPosX = -part.m_dPosX - (c * W - s * W);
            rotation = -part.m_dRotation - 90.0;
        }
    }
    else if (topBottom)
    {
        part.m_dPosY = -part.m_dPosY - (c * L + s * W);
        rotation = 180.0 - part.m_dRotation;
    }
    else
    {
        part.m_dPosX = -part.m_dPosX - (c * W - s * L);
        rotation = -part.m_dRotation;
    }
    // A compass or a QR code only changes its place; its rotation and its own frame are left as
    // they were.
    if (plainPosition)
        return;
    part.InvalidateCache();
    part.RotateAroundCenter(rotation);
    // The object's own frame is mirrored across its width: its polygon, or
    // its sub-objects at any turn.
    part.Mirror(true);
}

void CHmFloor::MirrorAllObjects(bool topBottom)
{
    CHmFloorPlan plan;
    plan.CreatePlan(this, -1);
    plan.Mirror(topBottom, false);
    m_FloorPlanDef = plan.Save();
    for (CHmPart& part : m_Parts)
        if (part.m_bUsed)
            MirrorPart(part, topBottom);
    for (CHmWall& wall : m_Walls.m_Walls)
        wall.Mirror(topBottom);
    for (CHmHoleInFloor& hole : m_Walls.m_Holes)
        hole.Mirror(topBottom);
    m_LocalCoords.Mirror(topBottom);
    m_Annotations.Mirror(topBottom);
    CHmPrintConfig::MirrorArea(m_BkgScanRect, topBottom);
    CHmPrintConfig::MirrorArea(m_PrintArea, topBottom);
}

void CHmFloor::SetCommonFloorAppearancesAndSave(CHmFloorPlan* plan, bool save)
{
    // Without a plan the floor stays unchanged. With save false the stored room definitions are
    // kept.
    if (!plan)
        return;
    plan->IsCommonSurfaceAppearance(&m_FloorAppear, CHmFloorRegion::SURFACE_FLOOR);
    plan->IsCommonSurfaceAppearance(&m_CeilingAppear, CHmFloorRegion::SURFACE_CEILING);
    plan->IsCommonSurfaceAppearance(&m_Walls3DAppear, CHmFloorRegion::SURFACE_WALLS);
    if (save)
        m_FloorPlanDef = plan->Save();
}
