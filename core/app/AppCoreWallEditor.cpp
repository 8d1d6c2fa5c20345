// The wall editor's lifecycle and undo: what it takes out of the project at
// activation, what it writes back on acceptance, its own history and the
// helpers over the core's view state that its other steps share.

#include <algorithm>
#include <cmath>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "objects/Parts.h"
#include "walls/FloorPlan.h"

namespace
{
constexpr int kDimensionLine = 10;
// Dimension lines copied into the editor carry this plus their slot index.
constexpr int kCopiedLineTag = 100;
// Lines that dimension walls for the plain plan are left as they are.
constexpr int kWallDimensioningTag = 1;
bool IsFinite(const CHmDPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// A wall or opening with a coordinate that is not a number (a damaged file)
// can be neither drawn nor picked nor moved, and would poison every plan
// computation it takes part in; the editor refuses to carry it on.
void HmDropUnusableWalls(CHmRoomWalls& walls)
{
    std::erase_if(walls.m_Walls, [](const CHmWall& w) {
        return !IsFinite(w.m_Start) || !IsFinite(w.m_End) || !std::isfinite(w.m_dThickness) ||
               !std::isfinite(w.m_dStartZHeight) || !std::isfinite(w.m_dEndZHeight);
    });
    std::erase_if(walls.m_Holes, [](const CHmHoleInFloor& h) {
        if (!IsFinite(h.m_Pos) || !std::isfinite(h.m_dWidth) || !std::isfinite(h.m_dHeight) ||
            !std::isfinite(h.m_dAngle))
            return true;
        return h.m_nType == CHmHoleInFloor::TYPE_POLYGON && !h.m_Polygon.IsFinite();
    });
}
} // namespace

// ---- Helpers over the core's view state -------------------------------------------

double CHmWallEditor::Zoom() const
{
    const double zoom = HM_GetCore()->m_dZoom;
    return zoom > 0.0 ? zoom : 1.0;
}

CHmFloor* CHmWallEditor::LiveFloor() const
{
    return m_pProject ? m_pProject->GetFloor() : nullptr;
}

CHmDPoint CHmWallEditor::ToPlanPixels(double x, double y) const
{
    const CHmAppCore* core = HM_GetCore();
    return CHmDPoint(x - core->m_nLeftMarginPix, y - core->m_nTopMarginPix);
}

void CHmWallEditor::CollectHandles()
{
    // A drag goes on over the rebuilt handles: the vertex handles keep the
    // vertices' order, so the dragged one keeps its index.
    const bool resizing = m_WallSelection.m_bResizing;
    const int moving = m_WallSelection.m_nMovingSymbol;
    const CHmDPoint start = m_WallSelection.m_ResizingStart;
    m_WallSelection.Collect(LiveFloor(), m_pFloorPlan, Zoom());
    if (resizing)
    {
        m_WallSelection.m_bResizing = true;
        m_WallSelection.m_nMovingSymbol = moving;
        m_WallSelection.m_ResizingStart = start;
    }
}

void CHmWallEditor::OnZoomChanged()
{
    CollectHandles();
}

void CHmWallEditor::RedrawAndReport()
{
    g_pAppHelper->DrawRoom(nullptr);
    g_pAppHelper->AfterSelectionChanged();
}

void CHmWallEditor::UpdateMainFormProject()
{
    CHmAppCore* core = HM_GetCore();
    if (!m_pProject || m_pProject == core->m_pProject || !core->m_pProject)
        return;
    m_pProject->CopyTo(core->m_pProject);
    g_pAppHelper->UpdateProjectUI(true, true);
}

// ---- Activation and closing -------------------------------------------------------

bool CHmWallEditor::Activate(bool copyBackup, bool newRoomMode)
{
    if (m_bActive)
        return true;
    CHmAppCore* core = HM_GetCore();
    m_bUnsavedChanges = false;
    m_bActive = true;
    m_bModified = false;
    m_bProjectSaved = false;
    core->m_pActiveEditor = this;

    m_nMouseOperation = rtNone;
    m_nMovedEdge = -1;
    m_bNewRoomMode = newRoomMode;
    m_bDragMoved = false;
    m_nEditedHole = -1;
    m_nSelectionKind = rtNone;
    m_Selection.clear();
    m_TempDimLines.clear();
    m_bTempDimLines = false;
    m_bIgnoreDblClick = false;
    m_bNewWallChain = false;
    m_nNeighbourFloor = -1;
    m_MovedEdges.clear();
    m_WallSelection.Clear();
    m_HoleSelection.Clear();

    if (copyBackup && core->m_pProject)
        core->m_pProject->CopyTo(&m_BackupProject);
    if (newRoomMode || !m_pProject)
        return true;

    const int unit = m_pProject->m_nUnit;
    for (size_t f = 0; f < m_pProject->GetFloorCount(); ++f)
    {
        CHmFloor* floor = m_pProject->GetSafeFloor(static_cast<int>(f));
        if (!floor)
            continue;
        floor->m_Parts.clear();
        floor->m_nPartCount = 0;
        if (CHmFloor* backup = m_BackupProject.GetSafeFloor(static_cast<int>(f)))
            for (int slot = 0; slot < backup->GetPartCount(); ++slot)
            {
                const CHmPart* part = backup->SafeGetPart(slot);
                if (!part || !part->m_bUsed || part->m_nType != kDimensionLine ||
                    part->m_nAppTag == kWallDimensioningTag)
                    continue;
                CHmPart* copy = floor->GetNewObject(nullptr, true);
                *copy = *part;
                copy->m_nAppTag = kCopiedLineTag + slot;
            }
        HmDropUnusableWalls(floor->m_Walls);
        CHmViewLayers& layers = floor->m_Layers;
        if (!layers.IsLayerVisible(layers.GetActiveLayer()))
            layers.SetVisible(layers.GetActiveLayer(), true);
        CHmFloorPlan plan;
        plan.CreatePlan(floor, unit);
        SplitWallsToEdges(floor, &plan, true);
    }
    if (m_pFloorPlan)
        m_pFloorPlan->CreatePlan(m_pProject->GetFloor(), unit);

    delete m_pUndoManager;
    m_pUndoManager = new CHmUndoManager(m_pProject);
    m_pUndoManager->SetUndoLimit(40);
    m_bCatchUndoStep = true;
    m_nArrowUndoKind = 0;
    m_nArrowUndoItem = -1;
    CollectHandles();

    if (m_pProject->GetFloorCount() > 1)
    {
        m_nNeighbourFloor = m_pProject->m_nCurrentFloor > 0 ? m_pProject->m_nCurrentFloor - 1 : 1;
        if (CHmFloor* neighbour = m_pProject->GetSafeFloor(m_nNeighbourFloor))
            neighbour->m_Walls.RebuildWalls();
    }
    return true;
}

bool CHmWallEditor::Deactivate(bool cancel)
{
    // Leaving while calibrating brings the floor's objects back first.
    if (m_nMouseOperation == rtScanCalibration)
        CloseCalibrationDialog();
    if (IHmSpecialEditor::Deactivate(cancel))
        return true;
    CHmAppCore* core = HM_GetCore();
    if (CHmFloor* floor = LiveFloor())
        DeleteTempDimLines(floor, false);
    core->m_nTempShapeKind = 0;
    if (cancel)
    {
        if (CHmProject* coreProject = core->m_pProject)
        {
            // Comments typed while editing stay; the New Room preview's
            // project is not the user's, so its empty comments must not
            // replace those of the project it gives back.
            if (!m_bNewRoomMode)
                m_BackupProject.m_sComments = coreProject->m_sComments;
            const CHmFloor* before = coreProject->GetFloor();
            const CHmString scanBefore = before ? before->m_sBkgScan : CHmString();
            const CHmDRect placeBefore = before ? before->m_BkgScanRect : CHmDRect();
            m_BackupProject.CopyTo(coreProject);
            // A scan loaded, placed or removed while editing goes back with
            // the walls: the picture shown and its buttons follow the floor.
            const CHmFloor* after = coreProject->GetFloor();
            if (after && (after->m_sBkgScan != scanBefore || after->m_BkgScanRect != placeBefore))
                core->LoadCurrentBkgFloorScan(nullptr, false);
        }
    }
    else if (m_pProject)
        WriteStateToProject(m_pProject);
    // A tool or a drag left half done must not greet the next session.
    m_nMouseOperation = rtNone;
    m_nSelectionKind = rtNone;
    m_Selection.clear();
    m_MovedEdges.clear();
    m_NewHolePolygon.m_Points.clear();
    m_WallSelection.Clear();
    m_HoleSelection.Clear();
    delete m_pUndoManager;
    m_pUndoManager = nullptr;
    m_pProject = nullptr;
    return true;
}

bool CHmWallEditor::WriteStateToProject(CHmProject* target)
{
    if (!target || !m_pProject)
        return false;
    if (target != m_pProject)
    {
        m_pProject->CopyTo(target);
        m_bUnsavedChanges = false;
    }
    for (size_t f = 0; f < target->GetFloorCount(); ++f)
    {
        CHmFloor* floor = target->GetSafeFloor(static_cast<int>(f));
        CHmFloor* backup = m_BackupProject.GetSafeFloor(static_cast<int>(f));
        if (!floor || !backup)
            continue;
        std::vector<CHmPart> edited = floor->m_Parts;
        floor->m_Parts = backup->m_Parts;
        floor->m_nPartCount = static_cast<int>(floor->m_Parts.size());
        for (int slot = 0; slot < floor->m_nPartCount; ++slot)
        {
            CHmPart& part = floor->m_Parts[static_cast<size_t>(slot)];
            if (!part.m_bUsed || part.m_nType != kDimensionLine)
                continue;
            auto found = std::find_if(edited.begin(), edited.end(), [slot](const CHmPart& p) {
                return p.m_bUsed && p.m_nAppTag == kCopiedLineTag + slot;
            });
            if (part.m_nAppTag % 2 != 0)
            {
                // The line comes back as it was; its copy must not come back
                // a second time as a new line.
                if (found != edited.end())
                    found->m_bUsed = false;
                continue;
            }
            if (found == edited.end())
            {
                // Deleted while editing.
                part.m_bSelected = false;
                part.m_bUsed = false;
                continue;
            }
            const int tag = part.m_nAppTag;
            part = *found;
            part.m_nAppTag = tag;
            part.InvalidateCache();
            found->m_bUsed = false;
        }
        const bool liveFloor = m_pProject->GetSafeFloor(static_cast<int>(f)) == m_pProject->GetFloor();
        for (size_t slot = 0; slot < edited.size(); ++slot)
        {
            CHmPart& part = edited[slot];
            if (!part.m_bUsed || part.m_nAppTag < 0)
                continue;
            // The rubber line's own x, y and angle dimensions are not the
            // user's: a save in the middle of drawing must not keep them.
            if (liveFloor && std::find(m_TempDimLines.begin(), m_TempDimLines.end(), static_cast<int>(slot)) !=
                                 m_TempDimLines.end())
                continue;
            CHmPart* added = floor->GetNewObject(nullptr, false);
            *added = part;
            added->m_nAppTag = 0;
            added->InvalidateCache();
        }
        floor->m_Layers = backup->m_Layers;
    }
    return true;
}

bool CHmWallEditor::QueryCanClose()
{
    if (!IsModified(nullptr))
        return true;
    CHmLocalize* loc = HM_GetLoc();
    const int answer = g_pAppHelper->MsgBox(
        loc->LocalizeMessage(91, "Walls were modified. Do you really want to lose all changes?"),
        loc->LocalizeMessage(33, "Warning"), HM_MB_YES | HM_MB_NO | HM_MB_ICONWARNING, nullptr, HmMsgButton_No,
        HmMsgButton_Yes);
    // Only Yes loses the changes: a box closed without an answer keeps them.
    return answer == HM_MSG_YES;
}

// ---- Undo -------------------------------------------------------------------------

void CHmWallEditor::CatchUndoStep(bool nextStep)
{
    if (m_nMouseOperation == rtScanCalibration)
        return;
    if (m_bCatchUndoStep && m_pUndoManager && m_pProject)
        m_pUndoManager->AddToUndoList(m_pProject);
    m_bCatchUndoStep = nextStep;
    m_nArrowUndoKind = 0;
    m_nArrowUndoItem = -1;
    m_bModified = true;
    m_bUnsavedChanges = true;
    g_pAppHelper->EnableUndoButtons();
}

static bool HmWallEditorStep(CHmWallEditor& editor, bool undo)
{
    if (!editor.m_pUndoManager || !editor.m_pProject)
        return false;
    CHmProject* live = editor.m_pProject;
    CHmProject* snap = undo ? editor.m_pUndoManager->MakeUndo(live) : editor.m_pUndoManager->MakeRedo();
    if (!snap)
        return false;
    const bool sizeChanged = HM_TotalSizeDiffers(*snap, *live);
    HM_TakeRestoredState(snap, live);
    if (editor.m_pFloorPlan)
        editor.m_pFloorPlan->CreatePlan(live->GetFloor(), live->m_nUnit);
    // The restored floor has its slots anew: the temporary lines went with
    // the state they belonged to.
    editor.m_TempDimLines.clear();
    editor.m_bTempDimLines = false;
    g_pAppHelper->EnableUndoButtons();
    editor.m_WallSelection.Collect(live->GetFloor(), editor.m_pFloorPlan, HM_GetCore()->m_dZoom);
    editor.m_nSelectionKind = CHmWallEditor::rtNone;
    editor.m_Selection.clear();
    g_pAppHelper->AfterSelectionChanged();
    return sizeChanged;
}

bool CHmWallEditor::MakeUndo()
{
    return HmWallEditorStep(*this, true);
}

bool CHmWallEditor::MakeRedo()
{
    return HmWallEditorStep(*this, false);
}
