// The wall editor's dimension-line steps that need the core: its zoom and
// the view rebuild.

#include <cmath>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "foundation/AppHelper.h"
#include "objects/Parts.h"

// Keeps a wall's temporary pair of dimension lines in step with a split point, and redraws the
// room once its view has been rebuilt. The two lines are ordinary floor parts, remembered by slot
// in m_TempDimLines and reused from call to call until they are deleted.
void CHmWallEditor::Repaint()
{
    HM_GetCore()->RebuildRoom();
    g_pAppHelper->DrawRoom(nullptr);
}

void CHmWallEditor::AddSplitWallDimLines(CHmFloor* floor, CHmFloorPlan* plan, int wall, double baseZoom, int unit,
                                         const CHmDPoint& point)
{
    if (!floor)
        return;
    if (!m_bTempDimLines || m_TempDimLines.size() != 2)
    {
        DeleteTempDimLines(floor, false);
        const CHmString tilde("~");
        const int first = AddDimLine(floor, tilde, wall, 0, baseZoom, unit);
        const int second = AddDimLine(floor, tilde, wall, 0, baseZoom, unit);
        m_TempDimLines = {first, second};
        m_bTempDimLines = true;
    }
    // Pointers are taken only after both lines exist: the floor keeps its parts in a vector, and
    // adding one may move the others.
    CHmPart* first = floor->SafeGetPart(m_TempDimLines[0]);
    CHmPart* second = floor->SafeGetPart(m_TempDimLines[1]);
    if (!first || !second)
        return;
    first->m_nAttachedWall = wall;
    second->m_nAttachedWall = wall;
    RepositionDimLine(first, floor, plan, true, true);

    const CHmAppCore* core = HM_GetCore();
    const CHmDPoint p = core->m_dZoom > 0.0 ? point / core->m_dZoom : point;
    const CHmDPoint s(first->m_dPosX, first->m_dPosY);
    CHmDPoint along(0.0, first->m_dHeight);
    along.Rotate(first->m_dRotation);
    const CHmDPoint e = s + along;
    double t = 0.0;  // a line of no length keeps the split at its start
    // t is the split's fraction along the line. With s = (0, 0), e = (0, 400) and t = 0.25, m is
    // (0, 100): the first line gets length 100 and the second 300.
    DblGetDistFromLine(s, e, p, t);
    CHmDPoint m = s * (1.0 - t) + e * t;
    if (core->m_pProject)
        core->m_pProject->SubUnitCorrection(m.x, m.y, eHmDblPlain);
    second->m_dRotation = first->m_dRotation;
    second->m_dWidth = first->m_dWidth;
    second->m_dPosX = m.x;
    second->m_dPosY = m.y;
    second->m_dHeight = e.Distance(m);
    first->m_dHeight = m.Distance(s);
    first->InvalidateCache();
    second->InvalidateCache();
}
