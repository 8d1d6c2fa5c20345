// Whole-project transforms: every floor and every positional record of the
// project (viewpoints, terrain, attachments, the print area) follow, so that
// nothing is left behind at its old place.

#include "document/VEProject.h"

#include "document/PrintSupport.h"
#include "foundation/Units.h"
#include "walls/FloorPlan.h"

#include <algorithm>

namespace {

// The print area lives inside the print configuration text.
template <class F>
void TransformPrintSetup(CHmString& setup, F&& transform)
{
    // Shorter text is left as it is, so an empty setup stays empty instead of being replaced by
    // the saved form of a default configuration.
    if (setup.Length() < 8)
        return;
    CHmPrintConfig config;
    config.LoadFromString(setup);
    transform(config);
    setup = config.SaveToString();
}

} // namespace

void CHmProject::MoveAllObjects(double dx, double dy, double dz)
{
    for (CHmFloor* floor : m_Floors)
        floor->MoveAllObjects(dx, dy, dz);
    m_Viewpoints.Move(dx, dy, dz);
    m_Terrain.Move(dx, dy, dz);
    m_Attachments.Move(dx, dy, dz);
    TransformPrintSetup(m_sPrintSetup, [&](CHmPrintConfig& c) { c.Move(dx, dy); });
    // Read after the floors have moved. The size is the walls' right and bottom edge measured from
    // 0, not their span: walls from x 100 to 900 give a width of 900.
    const CHmDRect extent = GetUnionWallBoundRect();
    m_dWidth = extent.right;
    m_dHeight = extent.bottom;
}

void CHmProject::ScaleAllObjects(double sx, double sy, double sz, bool keepSettings, bool scaleAppearances)
{
    for (CHmFloor* floor : m_Floors)
        floor->ScaleAllObjects(sx, sy, sz, keepSettings, scaleAppearances);
    m_Viewpoints.Scale(sx, sy, sz);
    m_Terrain.Scale(sx, sy, sz);
    m_Attachments.Scale(sx, sy, sz);
    TransformPrintSetup(m_sPrintSetup, [&](CHmPrintConfig& c) { c.Scale(sx, sy); });
    const CHmDRect extent = GetUnionWallBoundRect();
    m_dWidth = extent.right;
    m_dHeight = extent.bottom;
    // These are lengths of the project itself, which no floor scales. Grid size and wall thickness
    // have no direction of their own and take sx.
    if (!keepSettings)
    {
        m_dGridSize = DblRound2x(m_dGridSize * sx);
        m_dLegacyWallThickness = DblRound2x(m_dLegacyWallThickness * sx);
        m_dLegacyWallZHeight = DblRound2x(m_dLegacyWallZHeight * sz);
        m_Margins.left *= sx;
        m_Margins.right *= sx;
        m_Margins.top *= sy;
        m_Margins.bottom *= sy;
    }
}

void CHmProject::ConvertUnit(int fromUnit, int toUnit, CHmFloorPlan* plan)
{
    // An index outside the unit table leaves the project untouched, since the check comes before
    // the first member is set.
    if (fromUnit < 0 || fromUnit >= CHmUnits::kUnitCount || toUnit < 0 || toUnit >= CHmUnits::kUnitCount)
        return;
    // Old calibration over new: values of 100 and 1 give a factor of 100, so a stored length of 3
    // becomes 300.
    const double r = CHmUnits::GetUnitCal(fromUnit) / CHmUnits::GetUnitCal(toUnit);
    m_nUnit = toUnit;
    m_dBaseZoom = GetDeafaultBaseZoom(toUnit);
    // The flag is switched on here but not off, so converting back leaves it set.
    if (toUnit > CHmUnits::eCentimeter)
        m_bSubUnitMoves = true;
    // Settings must scale too, hence keepSettings is false: grid and margins are also held in the
    // old unit.
    ScaleAllObjects(r, r, r, false, true);
    // The caller's room plan follows the walls, so that what it stores next
    // matches the scaled rooms.
    if (plan)
        plan->Scale(r, r, r);
}

void CHmProject::RotateAllObjects(int angle)
{
    for (CHmFloor* floor : m_Floors)
        floor->RotateAllObjects(angle);
    m_Viewpoints.Rotate(angle);
    m_Terrain.Rotate(angle);
    m_Attachments.Rotate(angle);
    TransformPrintSetup(m_sPrintSetup, [&](CHmPrintConfig& c) { c.Rotate(angle); });
    const CHmDRect extent = GetUnionWallBoundRect();
    // Turning can leave the walls at negative coordinates, so everything shifts until their top
    // left corner is at 0,0. This call also refreshes the width and height, which is why they are
    // not set here.
    MoveAllObjects(-extent.left, -extent.top, 0.0);
}

void CHmProject::MirrorAllObjects(bool topBottom)
{
    for (CHmFloor* floor : m_Floors)
        floor->MirrorAllObjects(topBottom);
    m_Viewpoints.Mirror(topBottom);
    m_Terrain.Mirror(topBottom);
    m_Attachments.Mirror(topBottom);
    TransformPrintSetup(m_sPrintSetup, [&](CHmPrintConfig& c) { c.Mirror(topBottom); });
    const CHmDRect extent = GetUnionWallBoundRect();
    // Mirroring negates coordinates, so a viewpoint at x 800 sits at -800 until this shift. With
    // the walls' left edge at -800 too, it returns to 0.
    MoveAllObjects(-extent.left, -extent.top, 0.0);
}

void CHmProject::ResnapAllParts(CHmFloorPlan* currentFloorPlan)
{
    // The plan belongs to the floor that GetFloor() returns; the other floors get null, and
    // without a plan they all do.
    CHmFloor* current = currentFloorPlan ? GetFloor() : nullptr;
    for (CHmFloor* floor : m_Floors)
        floor->ResnapAllParts(floor == current ? currentFloorPlan : nullptr);
}
