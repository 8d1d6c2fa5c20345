// The whole-project transforms: the project and the core's floor plan (the
// rooms of the current floor kept beside it) change together, and each call
// is one undo step.

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "walls/FloorPlan.h"

namespace {

constexpr double kSmallestFactor = 1e-7;

}  // namespace

void CHmAppCore::FinishProjectTransform(bool reloadScan, bool markModified)
{
    if (reloadScan)
        LoadCurrentBkgFloorScan(nullptr, false);
    if (markModified)
        m_pProject->m_bModified = true;
    m_pProject->ResnapAllParts();
    g_pAppHelper->UpdateProjectUI(HM_GetOptions()->bOpenInBestFit, true);
    g_pAppHelper->OnPartListingChange();
}

void CHmAppCore::TransformConvertUnit(int fromUnit, int toUnit)
{
    if (!m_pProject || fromUnit < 0 || toUnit < 0 || fromUnit >= CHmUnits::kUnitCount ||
        toUnit >= CHmUnits::kUnitCount)
        return;
    CatchUndoRoom(true);
    m_pProject->ConvertUnit(fromUnit, toUnit, m_pFloorPlan);
    FinishProjectTransform(true, false);
}

void CHmAppCore::TransformShift(double dx, double dy)
{
    if (!m_pProject)
        return;
    // A shift that would fold the far edge onto the near one is dropped on
    // that axis.
    if (dx <= -m_pProject->m_dWidth)
        dx = 0.0;
    if (dy <= -m_pProject->m_dHeight)
        dy = 0.0;
    CatchUndoRoom(true);
    m_pProject->MoveAllObjects(dx, dy, 0.0);
    if (m_pFloorPlan)
        m_pFloorPlan->Move(dx, dy, 0.0);
    FinishProjectTransform(true, true);
}

void CHmAppCore::TransformScale(double factor)
{
    if (!m_pProject || !(factor >= kSmallestFactor))
        return;
    CatchUndoRoom(true);
    m_pProject->ScaleAllObjects(factor, factor, factor, false, false);
    if (m_pFloorPlan)
        m_pFloorPlan->Scale(factor, factor, factor);
    FinishProjectTransform(true, true);
}

void CHmAppCore::TransformRotate(int angle)
{
    if (!m_pProject)
        return;
    CatchUndoRoom(true);
    m_pProject->RotateAllObjects(angle);
    if (m_pFloorPlan)
        m_pFloorPlan->Rotate(angle, true);
    FinishProjectTransform(false, true);
}

void CHmAppCore::TransformFlip(bool vertical)
{
    if (!m_pProject)
        return;
    CatchUndoRoom(true);
    m_pProject->MirrorAllObjects(vertical);
    if (m_pFloorPlan)
        m_pFloorPlan->Mirror(vertical, true);
    FinishProjectTransform(false, true);
}
