// Removing what is selected in the wall editor, and copying and pasting
// walls and openings as a text of the editor's own section.

#include <algorithm>
#include <cmath>

#include "app/AppCore.h"
#include "app/PlanInput.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "foundation/MyIniFile.h"
#include "foundation/Units.h"
#include "graphics/SelSymbol.h"
#include "walls/FloorPlan.h"

namespace
{
constexpr double kEps = 1e-7;
// A paste adds at most this many walls and openings: a text of millions of
// lines must not swallow the memory or stall the plan for minutes.
constexpr int kMaxPastedItems = 20000;

// Beyond this a coordinate (plan units) is no plan any more, whatever unit
// the project has.
constexpr double kFarCoordinate = 1e9;

bool IsFinite(const CHmDPoint& p)
{
    // Infinite and undefined values are refused first, then anything at or beyond the limit in
    // either direction.
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < kFarCoordinate &&
           std::fabs(p.y) < kFarCoordinate;
}

bool IsUsableWall(const CHmWall& w)
{
    // A wall whose ends coincide has no direction, so it must be longer than kEps as well as have
    // finite numbers.
    return IsFinite(w.m_Start) && IsFinite(w.m_End) && std::isfinite(w.m_dThickness) &&
           std::isfinite(w.m_dStartZHeight) && std::isfinite(w.m_dEndZHeight) && std::isfinite(w.m_dOffset) &&
           w.m_Start.Distance(w.m_End) > kEps;
}

bool IsUsableHole(const CHmHoleInFloor& h)
{
    // A polygon is judged by its points alone and needs three of them; its width, height and angle
    // are not looked at. Other openings need a width and height above kEps, which also refuses
    // negative sizes.
    if (h.m_nType == CHmHoleInFloor::TYPE_POLYGON)
        return h.m_Polygon.m_Points.size() >= 3 && h.m_Polygon.IsFinite();
    return IsFinite(h.m_Pos) && std::isfinite(h.m_dWidth) && std::isfinite(h.m_dHeight) &&
           std::isfinite(h.m_dAngle) && h.m_dWidth > kEps && h.m_dHeight > kEps;
}
} // namespace

// ---- Removal ----------------------------------------------------------------------

bool CHmWallEditor::OnPopupWallRemove()
{
    CHmAppCore* core = HM_GetCore();
    CHmFloor* floor = LiveFloor();
    if (!floor || !m_pProject || !m_pFloorPlan)
        return false;
    // Taken before anything changes and compared at the end, to learn whether the space around the
    // walls has to be adjusted.
    const CHmDRect extentBefore = m_pProject->GetUnionWallBoundRect();
    if (m_Selection.empty())
        return false;
    CHmRoomWalls& walls = floor->m_Walls;
    // Walls are only noted here and removed after the switch. Removing them in the loops would
    // shift the indexes that the selection and the plan's edges still use. joinAt keeps the end
    // points of the lost walls, where the remaining ones may have to be joined again.
    std::vector<int> doomed;
    std::vector<std::vector<CHmDPoint>> joinAt;
    switch (m_nSelectionKind)
    {
    case rtWall:
        CatchUndoStep(true);
        for (int index : m_Selection)
            if (const CHmWall* w = walls.SafeGetWall(index))
            {
                doomed.push_back(index);
                joinAt.push_back({w->m_Start, w->m_End});
            }
        break;
    case rtVertex:
        CatchUndoStep(true);
        for (int index : m_Selection)
        {
            const CHmSelSymbol* handle = m_WallSelection.SafeGetSymbol(index);
            // The selection holds handle numbers, and the handle's owner is the vertex in the
            // plan.
            const CHmPlanVertex* vertex = handle ? m_pFloorPlan->SafeGetVertex(handle->m_nOwner) : nullptr;
            if (!vertex)
                continue;
            // A vertex with a single edge is a loose end, so its wall goes. Vertices where three
            // or more edges meet match neither branch and stay as they are.
            if (vertex->m_Edges.size() == 1 && vertex->m_Edges[0])
            {
                const int wall = vertex->m_Edges[0]->m_nWall;
                if (const CHmWall* w = walls.SafeGetWall(wall))
                {
                    doomed.push_back(wall);
                    joinAt.push_back({w->m_Start, w->m_End});
                }
            }
            else if (vertex->m_Edges.size() == 2 && vertex->m_Edges[0] && vertex->m_Edges[1])
            {
                CHmWall* w = walls.SafeGetWall(vertex->m_Edges[0]->m_nWall);
                const int secondIndex = vertex->m_Edges[1]->m_nWall;
                const CHmWall* w2 = walls.SafeGetWall(secondIndex);
                // Both edges can belong to one wall, and then there is nothing to merge.
                if (!w || !w2 || w == w2)
                    continue;
                // At a real corner both walls go. Walls whose angles differ by 5 or less are
                // merged into the first one instead.
                if (std::fabs(w->m_dAngle - w2->m_dAngle) > 5.0)
                {
                    doomed.push_back(vertex->m_Edges[0]->m_nWall);
                    doomed.push_back(secondIndex);
                    joinAt.push_back({w->m_Start, w->m_End, w2->m_Start, w2->m_End});
                    continue;
                }
                const bool atSecondStart = w2->m_Start.x == vertex->x && w2->m_Start.y == vertex->y;
                // The end of the second wall away from the vertex becomes the new end of the
                // first. With walls (0, 0)-(5, 0) and (5, 0)-(9, 0) and the vertex at (5, 0), the
                // first becomes (0, 0)-(9, 0) and the second is removed.
                const CHmDPoint far = atSecondStart ? w2->m_End : w2->m_Start;
                const double farHeight = atSecondStart ? w2->m_dEndZHeight : w2->m_dStartZHeight;
                if (w->m_Start.x == vertex->x && w->m_Start.y == vertex->y)
                {
                    w->m_Start = far;
                    // The height goes with the end it was measured at, so the merged wall keeps
                    // the height it had at the far point.
                    w->m_dStartZHeight = farHeight;
                }
                else
                {
                    w->m_End = far;
                    w->m_dEndZHeight = farHeight;
                }
                w->RecalculateProperites();
                doomed.push_back(secondIndex);
            }
        }
        break;
    case rtHole:
    {
        CatchUndoStep(true);
        // Openings are kept or dropped by their old index in one pass, so several can go at once
        // without any index shifting under the loop, and the rest keep their order.
        std::vector<CHmHoleInFloor> kept;
        for (int i = 0; i < walls.GetHoleCount(); ++i)
            if (std::find(m_Selection.begin(), m_Selection.end(), i) == m_Selection.end())
                kept.push_back(walls.m_Holes[static_cast<size_t>(i)]);
        walls.m_Holes = std::move(kept);
        break;
    }
    case rtHolePoint:
    {
        CatchUndoStep(true);
        // Of several selected outline points, the first one is removed.
        const CHmSelSymbol* handle = m_WallSelection.SafeGetSymbol(GetFirstTouchSelection());
        CHmHoleInFloor* hole = handle ? walls.SafeGetHole(handle->m_nOwner) : nullptr;
        if (!hole || handle->m_nSubIndex < 0 ||
            handle->m_nSubIndex >= static_cast<int>(hole->m_Polygon.m_Points.size()))
            return true;
        CHmDPolygon& outline = hole->m_Polygon;
        const size_t at = static_cast<size_t>(handle->m_nSubIndex);
        const size_t n = outline.m_Points.size();
        outline.m_Points.erase(outline.m_Points.begin() + static_cast<std::ptrdiff_t>(at));
        // The flags and wall numbers run parallel to the points. They are shortened only if they
        // had one entry per point before the erase, which is why n was taken earlier.
        if (outline.m_Bezier.size() == n)
            outline.m_Bezier.erase(outline.m_Bezier.begin() + static_cast<std::ptrdiff_t>(at));
        if (outline.m_EdgeWalls.size() == n)
            outline.m_EdgeWalls.erase(outline.m_EdgeWalls.begin() + static_cast<std::ptrdiff_t>(at));
        hole->InvalidateCache();
        break;
    }
    default:
        return false;
    }

    // Going from the highest index down, a removal can't shift a wall still waiting to be removed.
    // Duplicates must go because two selected vertices can name the same wall: 2, 5, 2 becomes 5,
    // 2.
    std::sort(doomed.begin(), doomed.end(), std::greater<int>());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    for (int index : doomed)
        walls.Remove(index);
    if (!joinAt.empty())
    {
        // The plan still describes the removed walls, so it is brought up to date before the
        // joining, and again after each join that changed something, so the next one works on the
        // current plan.
        core->UpdateFloorPlan();
        for (std::vector<CHmDPoint>& points : joinAt)
            if (!points.empty() && ConnectEdgesToWalls(floor, m_pFloorPlan, false, 2, &points))
                core->UpdateFloorPlan();
    }
    // The selected indexes may now mean other items, so the selection is dropped before anything
    // is drawn or reported.
    ClearTouchSelection();
    g_pAppHelper->AfterSelectionChanged();
    const CHmDRect extent = m_pProject->GetUnionWallBoundRect();
    const bool extentChanged = extent != extentBefore;
    if (extentChanged)
        AdjustRoomSpace(m_pProject, extent, true);
    walls.m_bBasicRect = false;
    // The order matters: the plan is made from the rebuilt walls, and the handles are collected
    // from the plan, whose vertices they refer to by index.
    walls.RebuildWalls();
    m_pFloorPlan->CreatePlan(floor, m_pProject->m_nUnit);
    g_pAppHelper->UpdateProjectUI(extentChanged, false);
    CollectHandles();
    g_pAppHelper->DrawRoom(nullptr);
    return true;
}

// ---- Clipboard --------------------------------------------------------------------

bool CHmWallEditor::OnContextEditCopy(CHmString& text)
{
    CHmFloor* floor = LiveFloor();
    if (m_Selection.empty() || !floor || !m_pProject)
        return false;
    // Handles such as vertices and outline points can't be copied, only whole walls and openings.
    if (m_nSelectionKind != rtWall && m_nSelectionKind != rtHole)
        return false;
    // The unit picks an entry of a fixed table, so it is forced into range first.
    const int unit = std::clamp(m_pProject->m_nUnit, 0, CHmUnits::kUnitCount - 1);
    text = CHmString("[") + GetClipboardSectionName() + "]\n";
    // The unit has to stand before the records, because the reader scales each one as it comes, by
    // the unit known at that moment.
    text += CHmString("Unit=") + CHmUnits::sUnitEngText[unit] + "\n";
    for (int index : m_Selection)
    {
        CHmString record;
        // Every wall is written under the same key. The reader looks at how the key begins and not
        // at the number.
        const char* key = "Wall1=";
        if (m_nSelectionKind == rtWall)
        {
            if (const CHmWall* w = floor->m_Walls.SafeGetWall(index))
                record = w->SaveToString();
        }
        else if (const CHmHoleInFloor* h = floor->m_Walls.SafeGetHole(index))
        {
            record = h->SaveToString();
            key = "Hole1=";
        }
        // An index that no longer leads to a wall or opening leaves the record empty, and no line
        // is written for it.
        if (!record.IsEmpty())
            text += CHmString(key) + record + "\n";
    }
    return true;
}

bool CHmWallEditor::OnContextEditPaste(const CHmString& text)
{
    CHmFloor* floor = LiveFloor();
    if (!floor || !m_pProject)
        return false;
    CHmStringReader reader(text);
    // Foreign text is turned away here, before an undo step is taken or the selection is lost.
    if (!reader.Start() || reader.GetSectionName() != GetClipboardSectionName())
        return false;
    CatchUndoStep(true);
    const CHmDRect extentBefore = m_pProject->GetUnionWallBoundRect();
    // Text without a unit line is taken to be in the project's own unit, so nothing is scaled.
    m_nClipboardUnit = m_pProject->m_nUnit;
    m_nPastedLines = 0;
    // The pasted items are added to the selection one by one, so the old selection must be gone
    // first. Afterwards exactly what was pasted is selected.
    ClearTouchSelection();
    // The reader hands the lines of the section to OnReadIniValue, which adds the walls and
    // openings to the floor.
    reader.ReadSection(this);
    const CHmDRect extent = m_pProject->GetUnionWallBoundRect();
    const bool extentChanged = extent != extentBefore;
    if (extentChanged)
        AdjustRoomSpace(m_pProject, extent, true);
    floor->m_Walls.m_bBasicRect = false;
    g_pAppHelper->UpdateProjectUI(extentChanged, false);
    floor->m_Walls.RebuildWalls();
    if (m_pFloorPlan)
    {
        m_pFloorPlan->CreatePlan(floor, m_pProject->m_nUnit);
        // The splitting works on the plan's edges, so it follows CreatePlan; the handles are
        // collected after both.
        SplitWallsToEdges(floor, m_pFloorPlan, true);
    }
    CollectHandles();
    Repaint();
    return true;
}

bool CHmWallEditor::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*)
{
    CHmFloor* floor = LiveFloor();
    if (!floor || !m_pProject)
        return false;
    if (key == "Unit")
    {
        m_nClipboardUnit = CHmUnits::GetUnitEngTextIdx(value);
        return true;
    }
    const bool wall = key.StartsWith("Wall");
    const bool hole = !wall && key.StartsWith("Hole");
    // Unknown keys and items past the limit are passed over without ending the paste.
    if ((!wall && !hole) || m_nPastedLines >= kMaxPastedItems)
        return true;
    const int projectUnit = std::clamp(m_pProject->m_nUnit, 0, CHmUnits::kUnitCount - 1);
    // A unit name that was not recognised may give an index outside the table, and the clamp makes
    // it usable.
    const int clipUnit = std::clamp(m_nClipboardUnit, 0, CHmUnits::kUnitCount - 1);
    // The factor from the text's unit to the project's. With values of 10 and 1 it is 10, and a
    // wall 4 long becomes 40.
    const double r = CHmUnits::GetUnitCal(clipUnit) / CHmUnits::GetUnitCal(projectUnit);
    if (wall)
    {
        // The record is read into a local wall, so a bad one is dropped without leaving a trace on
        // the floor.
        CHmWall w;
        w.LoadFromString(value);
        w.RecalculateProperites();
        // Written as a negation so that an undefined length is refused too.
        if (!(w.m_dLength > kEps) || !IsUsableWall(w))
            return true;
        if (clipUnit != projectUnit)
            w.Scale(r, r, r);
        // Checked again because scaling can push a good wall out of range: 5e8 times 10 is beyond
        // the limit of 1e9.
        if (!IsUsableWall(w))
            return true;
        int index = -1;
        *floor->m_Walls.GetNewWall(&index) = w;
        // The control key flag adds the wall to the selection instead of replacing it.
        SetTouchSelection(rtWall, index, HM_KEY_CTRL);
    }
    else
    {
        CHmHoleInFloor h;
        h.LoadFromString(value);
        if (!IsUsableHole(h))
            return true;
        if (clipUnit != projectUnit)
            h.Scale(r, r, r);
        if (!IsUsableHole(h))
            return true;
        floor->m_Walls.m_Holes.push_back(h);
        floor->m_Walls.m_bBasicRect = false;
        SetTouchSelection(rtHole, floor->m_Walls.GetHoleCount() - 1, HM_KEY_CTRL);
    }
    // Refused records return earlier and don't count towards the limit.
    ++m_nPastedLines;
    return true;
}
