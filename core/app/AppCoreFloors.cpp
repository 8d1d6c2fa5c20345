// Floors of the open project: going to, adding, removing and swapping floors,
// and the two rebuilds every change of the visible floor ends with.

#include "app/AppCore.h"

#include <algorithm>
#include <cmath>

#include "document/FloorStatistics.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "graphics/PicBuf.h"
#include "walls/FloorPlan.h"

// Switches the current floor and edits the list of floors, with everything that hangs on floor
// indexes. Adding, removing and swapping catch an undo state, change m_Floors, correct the
// viewpoints where indexes shift, and end in GoToFloor, which refreshes selection, scan and
// interface. UpdateFloorPlan derives the plan from the current floor's walls, and RebuildRoom
// derives the pixel values from the zoom. The project owns its floors through raw pointers, so
// whoever takes one out of the list must delete it.
bool CHmAppCore::GoToFloor(int index)
{
    if (!m_pProject || index < 0 || index >= static_cast<int>(m_pProject->GetFloorCount()))
        return false;
    m_pProject->m_nCurrentFloor = index;
    // The value indexes the parts of the current floor, so it is fetched only after the switch.
    m_nFirstSelected = GetFirstSelected();
    g_pAppHelper->BuildLayersSubMenu(true);
    OnSelectionChange();
    g_pAppHelper->EnableFloorButtons();
    LoadCurrentBkgFloorScan(nullptr, false);
    if (m_pActiveEditor && m_pActiveEditor->GetID() == HmEditor_Wall && m_pFloorPlan)
    {
        // The open wall editor works on the shared plan, which still describes the previous floor
        // until this call.
        m_pFloorPlan->CreatePlan(m_pProject->GetFloor(), m_pProject->m_nUnit);
        m_pActiveEditor->OnZoomChanged();
    }
    g_pAppHelper->UpdateProjectUI(false, false);
    return true;
}

// Moves the current floor one place and keeps it current. At either end of the list it returns
// before the undo state is caught, so a refused move leaves no undo step.
void CHmAppCore::SwapCurrentFloorWithNextFloor(bool higher)
{
    if (!m_pProject)
        return;
    const int count = static_cast<int>(m_pProject->GetFloorCount());
    const int c = m_pProject->m_nCurrentFloor;
    int t = 0;
    if (higher)
    {
        if (c >= count - 1)
            return;
        t = c + 1;
    }
    else
    {
        if (c <= 0)
            return;
        t = c - 1;
    }
    CatchUndoRoom(true);
    std::swap(m_pProject->m_Floors[static_cast<size_t>(c)], m_pProject->m_Floors[static_cast<size_t>(t)]);
    for (CHmViewpoint& vp : m_pProject->m_Viewpoints.m_Viewpoints)
    {
        // The else matters: with two separate tests a viewpoint sent from c to t would be sent
        // straight back.
        if (vp.m_nFloor == c)
            vp.m_nFloor = t;
        else if (vp.m_nFloor == t)
            vp.m_nFloor = c;
    }
    GoToFloor(t);
}

// The last remaining floor cannot be removed.
void CHmAppCore::RemoveCurrentFloor()
{
    if (!m_pProject || m_pProject->GetFloorCount() <= 1)
        return;
    CHmLocalize* loc = HM_GetLoc();
    const int answer = g_pAppHelper->MsgBox(
        loc->LocalizeMessage(116, "Do you really want to remove current floor with everything it contains?"),
        loc->LocalizeMessage(33, "Warning"), HM_MB_YES | HM_MB_NO | HM_MB_ICONQUESTION, nullptr, HmMsgButton_Yes,
        HmMsgButton_None);
    // A question closed without an answer removes nothing.
    if (answer != HM_MSG_YES)
        return;
    CatchUndoRoom(true);
    const int c = std::clamp(m_pProject->m_nCurrentFloor, 0, static_cast<int>(m_pProject->GetFloorCount()) - 1);
    // Erasing the entry alone would drop only the pointer, so the floor itself is deleted first,
    // while the pointer is still in the list.
    delete m_pProject->m_Floors[static_cast<size_t>(c)];
    m_pProject->m_Floors.erase(m_pProject->m_Floors.begin() + c);
    // The count is already the reduced one. Of three floors, removing 2 goes to 1, while removing
    // 0 stays at 0, where the next floor has moved in.
    const int n = c < static_cast<int>(m_pProject->GetFloorCount()) ? c : c - 1;
    auto& vps = m_pProject->m_Viewpoints.m_Viewpoints;
    // Viewpoints of the removed floor go before the others are renumbered; afterwards those from c
    // + 1 also carry c and would be dropped with them.
    vps.erase(std::remove_if(vps.begin(), vps.end(), [c](const CHmViewpoint& vp) { return vp.m_nFloor == c; }),
              vps.end());
    for (CHmViewpoint& vp : vps)
        if (vp.m_nFloor > c)
            --vp.m_nFloor;
    // GoToFloor needs a valid index to start from.
    m_pProject->m_nCurrentFloor = n;
    GoToFloor(n);
}

// The new floor goes to the end of the list, wherever the current one stands. It starts with the
// same walls and with those parts that snap to walls.
void CHmAppCore::AddNewFloor()
{
    if (!m_pProject)
        return;
    CatchUndoRoom(true);
    CHmFloor* current = m_pProject->GetFloor();
    // The copy takes the whole floor, so what belongs to the old floor alone is emptied next:
    // parts, background scan and annotations.
    auto* floor = new CHmFloor(*current);
    floor->m_Parts.clear();
    floor->m_nPartCount = 0;
    floor->m_sBkgScan.Clear();
    floor->m_BkgScanRect = CHmDRect();
    floor->m_Annotations.Reset();
    for (const CHmPart& part : current->m_Parts)
    {
        if (!part.m_bUsed || !part.m_bSnapToWall)
            continue;
        // Appending to the new floor leaves the vector being walked untouched, since that one
        // belongs to the current floor.
        CHmPart* copy = floor->GetNewObject(nullptr, true);
        *copy = part;
        copy->m_bSelected = false;
    }
    m_pProject->m_Floors.push_back(floor);
    const int index = static_cast<int>(m_pProject->GetFloorCount()) - 1;
    if (!GoToFloor(index) || floor->m_Walls.m_bBasicRect)
        return;

    // The GUI's refresh inside GoToFloor rebuilt the plan of the new floor;
    // a host that does not must not leave us with the old floor's plan.
    if (!m_pFloorPlan)
        return;
    m_pFloorPlan->CreatePlan(floor, m_pProject->m_nUnit);
    const int walls = floor->m_Walls.GetWallCount();
    // Each wall counts as inner until an outer region names it as one of its edges.
    std::vector<bool> inner(static_cast<size_t>(walls), true);
    for (const CHmFloorRegion& outer : m_pFloorPlan->m_OuterRegions)
        for (int w : outer.m_EdgeWalls)
            if (w >= 0 && w < walls)
                inner[static_cast<size_t>(w)] = false;
    // With no inner wall there is nothing to ask. If all are marked, no outer region named a wall,
    // and a yes would strip the floor bare.
    const long marked = std::count(inner.begin(), inner.end(), true);
    if (marked == 0 || marked == walls)
        return;
    CHmLocalize* loc = HM_GetLoc();
    const int answer = g_pAppHelper->MsgBox(
        loc->LocalizeMessage(117, "Do you want to remove all inner walls in the new floor?"),
        loc->LocalizeDlgString(loc->GetDlgIndex("MainMenu"), 83, "Add New Floor"),
        HM_MB_YES | HM_MB_NO | HM_MB_ICONQUESTION, nullptr, HmMsgButton_None, HmMsgButton_None);
    if (answer != HM_MSG_YES)
        return;
    // Goes from the highest index down, so a removal does not shift the walls still to be visited
    // and the marks in inner keep matching.
    for (int i = walls - 1; i >= 0; --i)
    {
        if (!inner[static_cast<size_t>(i)])
            continue;
        floor->m_Walls.Remove(i);
        for (CHmPart& part : floor->m_Parts)
        {
            if (!part.m_bUsed || !part.m_bSnapToWall)
                continue;
            // The wall index sits in the low 16 bits: 0x00020003 gives wall 3. A value of -1 means
            // no wall.
            const int16_t wall = static_cast<int16_t>(part.m_nAttachedWall & 0xFFFF);
            if (part.m_nAttachedWall != -1 && wall == i)
                part.m_bUsed = false;
        }
    }
    // The order counts: the plan is made from the remaining walls, the edges are connected to
    // them, and only then are the parts snapped to that plan.
    m_pFloorPlan->CreatePlan(floor, m_pProject->m_nUnit);
    CHmWallEditor::ConnectEdgesToWalls(floor, m_pFloorPlan, true, 2, nullptr);
    floor->ResnapAllParts(m_pFloorPlan);
    m_nFirstSelected = -1;
    OnSelectionChange();
    g_pAppHelper->UpdateProjectUI(false, false);
}

// Call it after any change to the current floor's walls. Walls come first, then the plan made from
// them, then the area labels. Other floors are not touched.
void CHmAppCore::UpdateFloorPlan()
{
    if (!m_pProject || !m_pFloorPlan)
        return;
    CHmFloor* floor = m_pProject->GetFloor();
    floor->m_Walls.RebuildWalls();
    m_pFloorPlan->CreatePlan(floor, m_pProject->m_nUnit);
    UpdateAreaLabels();
}

void CHmAppCore::RebuildRoom()
{
    if (!m_pProject)
        return;
    // The casts cut off fractions: a margin of 50 at zoom 0.25 gives 12 pixels, not 12.5.
    m_nLeftMarginPix = static_cast<int>(m_pProject->m_Margins.left * m_dZoom);
    m_nTopMarginPix = static_cast<int>(m_pProject->m_Margins.top * m_dZoom);
    m_nRightMarginPix = static_cast<int>(m_pProject->m_Margins.right * m_dZoom);
    m_nBottomMarginPix = static_cast<int>(m_pProject->m_Margins.bottom * m_dZoom);
    // A new zoom alone leaves the objects as they are (and costs no walk over
    // them); any other rebuild may follow changes of them.
    if (m_dZoom != m_dRebuiltZoom)
        CHmPart::DropAllCachedCorners();
    else
        m_pProject->GetFloor()->InvalidateAllObjectsCache();
    // Remembered so that the next call can tell a change of zoom from a change of objects.
    m_dRebuiltZoom = m_dZoom;
    // The handles sit where the objects are drawn at the new zoom.
    PartSelectionCollect();
    // Stays at the exact zoom except on touch-only devices, where the nearest step of the table,
    // multiplied by the base zoom, takes its place.
    m_dRoundingZoom = m_dZoom;
    if (!g_pAppHelper->IsTouchOnlyDevice())
        return;
    static const double kFactors[] = {0.025, 0.05, 0.075, 0.1,  0.15, 0.2, 0.25, 0.3333, 0.5, 0.75, 1,  1.3333, 1.6666,
                                      2,     3,    4,     5,    6.5,  8,   10,   13,     16,  20,   30, 40,     50};
    // Steps ten zooms away or more are not accepted. With base zoom 2 and zoom 0.9, the step 0.5
    // gives 1.0 at a distance of 0.1 and wins over 0.3333, which gives 0.6666.
    double best = 10.0 * m_dZoom;
    double chosen = 0.0;
    bool found = false;
    for (double f : kFactors)
    {
        const double candidate = f * m_pProject->m_dBaseZoom;
        const double distance = std::fabs(candidate - m_dZoom);
        if (distance < best)
        {
            best = distance;
            chosen = candidate;
            found = true;
        }
    }
    if (found)
        m_dRoundingZoom = chosen;
}

// The figures come from the plan as it stands, so it must match the current floor. Without a
// project or plan the text is empty.
CHmString CHmAppCore::GetFloorStatistics()
{
    if (!m_pProject || !m_pFloorPlan)
        return CHmString();
    return m_pProject->GetFloor()->GetFloorStatisticalString(m_pFloorPlan, m_pProject->m_nUnit,
                                                             m_pProject->GetStatisticalUnit());
}

// Covers all floors, not just the visible one, and skips parts that show no picture yet.
void CHmAppCore::ReloadAllPartTextures()
{
    if (!m_pProject)
        return;
    for (CHmFloor* floor : m_pProject->m_Floors)
        for (CHmPart& part : floor->m_Parts)
        {
            if (!part.m_bUsed || !part.m_pPicture)
                continue;
            bool holds = false;
            CHmPicBuf* picture = part.m_AppearFill.GetTextureImage(holds, true);
            // A texture that can no longer be read leaves the picture shown so far.
            if (!picture)
                continue;
            // Each part holds one reference of its own. If the call did not hand one over, it is
            // taken here, before the old picture is released, so a picture that is both old and
            // new survives.
            if (!holds)
                picture->AddRef();
            part.m_pPicture->Release();
            part.m_pPicture = picture;
            part.InvalidateCache();
        }
}
