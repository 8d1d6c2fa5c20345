/*
 * Edits a shape in plan coordinates in m_Polygon and converts it to and from the object's own
 * form, where points run from 0 to 1000 across its unrotated box. Activate backs up the project,
 * unpacks the shape and leaves a single object on the live floor. Undo snapshots are taken of the
 * live project, so the shape is copied into that object before each one and read back after a
 * restore. WriteStateToProject starts from the backup and replaces only the edited object's
 * geometry. A temporary object goes another way: Deactivate copies the working copy into it, and
 * ReleaseTempPart then uses and deletes it.
 */
#include "editors/PolygonEditor.h"

#include <algorithm>
#include <cmath>

#include "document/Floor.h"
#include "document/PrintSupport.h"
#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/CommandCodes.h"
#include "foundation/Options.h"
#include "objects/Parts.h"
#include "walls/PartTypeNames.h"

namespace
{
constexpr double kPi = 3.14159265358979323846;

bool IsNoColour(unsigned colour)
{
    // Only the top byte decides, so 0xEFFFFFFF is no colour whatever its lower three bytes hold.
    return (colour >> 24) == 0xEF;
}

bool IsFinitePoint(const CHmDPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Keeps only the vertices with finite coordinates, with their flags; a file
// may carry anything, and one NaN would spread into the written-back object.
void DropNonFinitePoints(CHmDPolygon& polygon)
{
    std::vector<CHmDPoint> points;
    std::vector<bool> flags;
    points.reserve(polygon.m_Points.size());
    for (size_t i = 0; i < polygon.m_Points.size(); ++i)
    {
        if (!IsFinitePoint(polygon.m_Points[i]))
            continue;
        points.push_back(polygon.m_Points[i]);
        // Flags move with their points, so the indices still match after a point is dropped. A
        // point without a stored flag counts as straight.
        flags.push_back(i < polygon.m_Bezier.size() && polygon.m_Bezier[i]);
    }
    if (points.size() == polygon.m_Points.size())
        return;
    polygon.m_Points = std::move(points);
    polygon.m_Bezier = std::move(flags);
}
} // namespace

CHmPolygonEditor::CHmPolygonEditor() = default;

// Slot 0 is the object Activate placed there. Null without a project or floor, which the callers
// check.
CHmPart* CHmPolygonEditor::LiveObject()
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    return floor ? floor->SafeGetPart(0) : nullptr;
}

// m_Polygon is what gets edited; the carrier's copy is out of date until this runs. Does nothing
// in the other modes, where the live object itself is the edited data.
void CHmPolygonEditor::StoreShapeInLiveObject()
{
    if (!EditsShape())
        return;
    if (CHmPart* carrier = LiveObject())
        carrier->m_Polygon = m_Polygon;
}

// The snapshots keep only objects in use, so the shape's carrier counts as in
// use just while a snapshot is taken or handed back; the core never sees it so.
void CHmPolygonEditor::SetCarrierInUse(bool inUse)
{
    if (!EditsShape())
        return;
    if (CHmPart* carrier = LiveObject())
        carrier->m_bUsed = inUse;
}

// Brings the flags to one per vertex: missing ones become straight, surplus ones are cut off.
void CHmPolygonEditor::FitBezierFlags()
{
    m_Polygon.m_Bezier.resize(m_Polygon.m_Points.size(), false);
}

void CHmPolygonEditor::SetKindFromArea()
{
    bool negative = false;
    m_Polygon.GetArea(&negative);
    m_Polygon.m_iKind = negative ? CHmDPolygon::KIND_HOLE : CHmDPolygon::KIND_OUTLINE;
}

int CHmPolygonEditor::MinPolyVertexCount() const
{
    switch (m_nMode)
    {
    case ModePolygon: return 3;
    // The 100 is never reached by the count of 10 that Activate uses for modes without a shape, so
    // those modes start in StateWaiting and WriteStateToProject leaves their object alone.
    case ModePolyline: return 2;
    default: return 100;
    }
}

bool CHmPolygonEditor::Activate(int index, CHmPart* newObject)
{
    if (IHmSpecialEditor::Activate())
        return true;
    if (!m_pProject)
        return true;
    // The backup must be complete before the live floor is emptied below: it is the source of the
    // write-back and, for an object chosen by slot, of the shape itself.
    m_pProject->CopyTo(&m_BackupProject);
    m_nEditedPart = newObject ? -1 : index;
    m_pTempPart = newObject;
    m_nSelKind = SelNone;
    m_nSelIndex = -1;
    m_Polygon.Zero();
    m_rcPart = CHmDRect();
    m_VertexHandles.Clear();
    CHmFloor* backupFloor = m_BackupProject.GetFloor();

    const CHmPart* source = newObject;
    if (newObject)
        m_nMode = ModeTempObject;
    else
    {
        // Taken from the backup and not from the live floor, so the pointer stays valid when the
        // live parts are cleared.
        source = backupFloor ? backupFloor->SafeGetPart(index) : nullptr;
        if (!source)
        {
            // Nothing to edit: the editor holds no shape of an earlier session.
            m_nMode = ModeOtherObject;
            return true;
        }
        m_nMode = source->m_nType == HM_PT_POLYGON ? ModePolygon
                  : source->m_nType == HM_PT_POLYLINE ? ModePolyline
                                                       : ModeOtherObject;
    }
    if (EditsShape())
    {
        m_Polygon = source->m_Polygon;
        const double a = source->m_dRotation * kPi / 180.0;
        const double c = std::cos(a), s = std::sin(a);
        for (CHmDPoint& p : m_Polygon.m_Points)
        {
            // Scales a point from thousandths of the box to plan units, then turns it about the
            // object's position. With width 200, position (10, 20) and a rotation of 90 degrees,
            // the point (500, 0) gives u = 100 and lands at (10, 120).
            const double u = source->m_dWidth * p.x / 1000.0;
            const double v = source->m_dHeight * p.y / 1000.0;
            p.x = source->m_dPosX + u * c - v * s;
            p.y = source->m_dPosY + u * s + v * c;
        }
        DropNonFinitePoints(m_Polygon);
        FitBezierFlags();
        source->GetBoundingRect(m_rcPart, 1.0);
    }
    m_nLineColor = IsNoColour(source->m_clLineColor) ? 0 : source->m_clLineColor;
    m_nFillColor = source->GetFillColor();
    m_nFillStyle = static_cast<EHmFillStyle>(source->m_nFillStyle);

    // The live floor keeps one object: the shape's carrier for the undo
    // snapshots, or the working copy the core's handles edit.
    CHmFloor* live = m_pProject->GetFloor();
    if (live)
    {
        live->m_Parts.clear();
        live->m_nPartCount = 0;
        CHmPart* slot = live->GetNewObject(nullptr, true);
        *slot = *source;
        // Set after the copy, which also brought over the source's own flag. A carrier stays out
        // of use; a working copy must be in use for the core to edit it.
        slot->m_bUsed = !EditsShape();
        if (EditsShape())
            slot->m_Polygon = m_Polygon;
    }
    ClearCoreSelection();
    OnZoomChanged();

    const int count = EditsShape() ? static_cast<int>(m_Polygon.m_Points.size()) : 10;
    m_nState = count < MinPolyVertexCount() ? StateWaiting : StateEditing;
    if (g_pAppHelper->IsTouchOnlyDevice() && m_nState == StateWaiting && EditsShape())
        g_pAppHelper->ShowInterActionView(true, CommandCaption(HmCmd_EditPolygonPoints));

    delete m_pUndoManager;
    SetCarrierInUse(true);
    m_pUndoManager = new CHmUndoManager(m_pProject);
    SetCarrierInUse(false);
    m_pUndoManager->SetUndoLimit(40);
    return true;
}

bool CHmPolygonEditor::WriteStateToProject(CHmProject* target)
{
    if (!target)
        return false;
    if (m_pProject)
        m_BackupProject.m_sComments = m_pProject->m_sComments;
    // The target gets the whole backed-up project first, so the early returns below still leave a
    // complete project with the edited object as it was. Comments are taken from the live project
    // beforehand, so changes to them survive.
    if (target != &m_BackupProject)
        m_BackupProject.CopyTo(target);
    CHmFloor* floor = target->GetFloor();
    CHmPart* part = floor ? floor->SafeGetPart(m_nEditedPart) : nullptr;
    const int n = static_cast<int>(m_Polygon.m_Points.size());
    if (!part || !EditsShape() || n < MinPolyVertexCount())
        return true;

    const double a = part->m_dRotation * kPi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // Turns the shape back by the object's rotation, so that its box can be measured along the
    // object's own axes; the rotation itself is kept.
    CHmDPolygon frame = m_Polygon;
    for (CHmDPoint& p : frame.m_Points)
    {
        const double x = p.x, y = p.y;
        p.x = x * c + y * s;
        p.y = y * c - x * s;
    }
    const CHmDRect box = frame.GetBoundingRect();
    // Turns the box corner forward again to get the position. At 90 degrees, a box with left 20
    // and top -10 gives (10, 20). The size has a floor of 0.01 because a level or upright line has
    // no extent in one direction, and the scaling below divides by it.
    const double X = box.left * c - box.top * s;
    const double Y = box.left * s + box.top * c;
    const double W = std::max(0.01, box.right - box.left);
    const double H = std::max(0.01, box.bottom - box.top);
    // A shape that is not finite (a rotation read as NaN) would spread into
    // the object; it keeps what it had.
    if (!std::isfinite(X) || !std::isfinite(Y) || !std::isfinite(W) || !std::isfinite(H))
        return true;

    part->m_Polygon = m_Polygon;
    for (int i = 0; i < n; ++i)
    {
        const CHmDPoint& p = frame.m_Points[static_cast<size_t>(i)];
        // The reverse of the scaling in Activate: with left 20 and W 200, an x of 120 in the
        // turned frame becomes 500.
        part->m_Polygon.m_Points[static_cast<size_t>(i)].Set((p.x - box.left) * 1000.0 / W,
                                                            (p.y - box.top) * 1000.0 / H);
    }
    // The sign of the area decides between hole and outline, and editing can reverse the direction
    // of the points, so the kind is worked out anew.
    bool negative = false;
    part->m_Polygon.GetArea(&negative);
    part->m_Polygon.m_iKind = negative ? CHmDPolygon::KIND_HOLE : CHmDPolygon::KIND_OUTLINE;
    part->m_dPosX = X;
    part->m_dPosY = Y;
    part->m_dWidth = W;
    part->m_dHeight = H;
    target->SubUnitCorrection(part->m_dPosX, part->m_dPosY, eHmDblPlain);
    target->SubUnitCorrection(part->m_dWidth, part->m_dHeight, eHmDblInches);
    part->InvalidateCache();
    return true;
}

// The copy into the temporary object comes before EndEditing, while the live floor still holds the
// working copy. On cancel the temporary object stays as it was handed in. m_pTempPart is kept for
// ReleaseTempPart, so that call belongs after this one.
bool CHmPolygonEditor::Deactivate(bool cancel)
{
    // The caller's temporary object takes the working copy while it is there.
    if (!cancel && IsActive() && m_nMode == ModeTempObject && m_pTempPart)
        if (CHmPart* working = LiveObject())
            *m_pTempPart = *working;
    EndEditing(cancel, true);
    m_VertexHandles.Clear();
    return true;
}

void CHmPolygonEditor::ReleaseTempPart(CHmProject* project, bool accepted)
{
    if (!m_pTempPart)
        return;
    if (accepted && project && m_pTempPart->m_nType == HM_PT_PAGEAREA)
    {
        const CHmPart& area = *m_pTempPart;
        CHmPrintConfig config;
        // Loading the present setup first keeps its other print settings. An area without width or
        // height is still stored, but the custom print area is switched off.
        config.LoadFromString(project->m_sPrintSetup);
        config.m_PrintArea = CHmDRect(area.m_dPosX, area.m_dPosY, area.m_dPosX + area.m_dWidth,
                                      area.m_dPosY + area.m_dHeight);
        config.m_bPrintArea = area.m_dWidth > 0.0 && area.m_dHeight > 0.0;
        project->m_sPrintSetup = config.SaveToString();
    }
    delete m_pTempPart;
    m_pTempPart = nullptr;
}

CHmString CHmPolygonEditor::GetEditorLocalizedName()
{
    return HM_GetLoc()->LocalizeMessage(126, "Polygon Editor");
}

// ---- Undo ----

void CHmPolygonEditor::CatchUndoStep(bool nextStep)
{
    if (m_pUndoManager && m_pProject)
    {
        StoreShapeInLiveObject();
        if (m_bCatchUndoStep)
        {
            SetCarrierInUse(true);
            m_pUndoManager->AddToUndoList(m_pProject);
            SetCarrierInUse(false);
        }
    }
    m_bCatchUndoStep = nextStep;
    m_nArrowUndoItem = -1;
    m_bModified = true;
    g_pAppHelper->EnableUndoButtons();
}

// A null snapshot means there was no step to take; only the in-use mark set by MakeUndo is undone.
// Otherwise the live project takes the snapshot, and m_Polygon is read back from the carrier,
// which arrives marked as in use. The selection is dropped because its index may not fit the
// restored shape.
bool CHmPolygonEditor::TakeUndoState(CHmProject* snapshot)
{
    if (!snapshot)
    {
        SetCarrierInUse(false);
        return false;
    }
    m_bCatchUndoStep = true;
    HM_TakeRestoredState(snapshot, m_pProject);
    if (EditsShape())
    {
        if (const CHmPart* carrier = LiveObject())
            m_Polygon = carrier->m_Polygon;
        SetCarrierInUse(false);
        m_nState = m_Polygon.m_Points.size() < 3 ? StateWaiting : StateEditing;
    }
    OnZoomChanged();
    g_pAppHelper->EnableUndoButtons();
    m_nSelKind = SelNone;
    g_pAppHelper->RebuildContextToolbar();
    g_pAppHelper->DrawRoom(nullptr);
    return false;
}

bool CHmPolygonEditor::MakeUndo()
{
    if (!m_pUndoManager || !m_pProject)
        return false;
    // MakeUndo is handed the live project, so the current shape must be in the carrier, and the
    // carrier in use, before the call. MakeRedo passes no project and needs neither.
    StoreShapeInLiveObject();
    SetCarrierInUse(true);
    TakeUndoState(m_pUndoManager->MakeUndo(m_pProject));
    return false;
}

bool CHmPolygonEditor::MakeRedo()
{
    if (!m_pUndoManager || !m_pProject)
        return false;
    TakeUndoState(m_pUndoManager->MakeRedo());
    return false;
}

// ---- Commands and toolbar ----

bool CHmPolygonEditor::OnMainToolbarButtonAction(EHmMainToolbarButtonCode code)
{
    switch (static_cast<int>(code))
    {
    case HmCmd_FlipHorizontally: OnMirror(true); return true;
    case HmCmd_FlipVertically: OnMirror(false); return true;
    case HmCmd_RotateLeft: OnRotate(-90); return true;
    case HmCmd_RotateRight: OnRotate(90); return true;
    case HmCmd_CtxRemove: OnPopupRemovePoint(); return true;
    case HmCmd_Properties: OnPopupPointProperties(); return true;
    case HmCmd_StraightSegment: OnPopupConvertSegment(false); return true;
    case HmCmd_CurvedSegment: OnPopupConvertSegment(true); return true;
    case HmCmd_AddControlPoint: OnPopupSplitEdge(); return true;
    default: return false;
    }
}

bool CHmPolygonEditor::IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code)
{
    switch (static_cast<int>(code))
    {
    case HmCmd_AcceptAndClose:
    case HmCmd_DiscardAndClose:
    case HmCmd_Undo:
    case HmCmd_Redo:
    case HmCmd_BestFit:
    case HmCmd_ZoomIn:
    case HmCmd_ZoomOut:
    case HmCmd_ShowObjects: return true;
    case HmCmd_FlipHorizontally:
    case HmCmd_FlipVertically: return EditsShape();
    case HmCmd_RotateLeft:
    // Turning is offered for polygons only, while mirroring is offered for polylines as well.
    case HmCmd_RotateRight: return m_nMode == ModePolygon;
    default: return false;
    }
}

bool CHmPolygonEditor::IsContextToolbarButtonVisible(EHmMainToolbarButtonCode code, bool& useCoreRule)
{
    // The answer given here is final and does not fall back on the core's rule.
    useCoreRule = false;
    const int c = static_cast<int>(code);
    if (m_nSelKind == SelVertex)
    {
        if (c == HmCmd_Relocate || c == HmCmd_Properties)
            return true;
        if (c == HmCmd_CtxRemove)
            return static_cast<int>(m_Polygon.m_Points.size()) > MinPolyVertexCount();
        return false;
    }
    // The index is checked again because the shape may have changed since the segment was
    // selected. Of the straight and curved commands, only the one that would change the segment
    // shows.
    if (m_nSelKind == SelSegment && ValidVertex(m_nSelIndex))
    {
        const bool curved = static_cast<size_t>(m_nSelIndex) < m_Polygon.m_Bezier.size() &&
                            m_Polygon.m_Bezier[static_cast<size_t>(m_nSelIndex)];
        if (c == HmCmd_StraightSegment)
            return curved;
        if (c == HmCmd_CurvedSegment)
            return !curved;
        return c == HmCmd_AddControlPoint;
    }
    return false;
}

bool CHmPolygonEditor::GetMainToolbarButtonHint(EHmMainToolbarButtonCode code, CHmString& hint, bool)
{
    // Other selections return false and leave the hint untouched.
    if (m_nSelKind != SelVertex)
        return false;
    CHmLocalize* loc = HM_GetLoc();
    const int section = loc->m_nSectionIdx[CHmLocalize::eWallPropertiesDlg];
    if (static_cast<int>(code) == HmCmd_CtxRemove)
    {
        hint = loc->LocalizeDlgString(section, 3, "Remove Control Point");
        return true;
    }
    if (static_cast<int>(code) == HmCmd_Properties)
    {
        hint = loc->LocalizeDlgString(section, 4, "Control Point Properties");
        if (!g_pAppHelper->IsTouchOnlyDevice())
            hint += "...";
        return true;
    }
    return false;
}

void CHmPolygonEditor::OnDrawBackground(CHmDC* dc, double zoom, int dx, int dy, const HmRECT* clip, int flags,
                                        EHmBackgroundDrawStage stage)
{
    // The live floor holds just the one object, so the surroundings are drawn from the backup, if
    // the option asks for them. The edited slot goes along with the call and is -1 for a temporary
    // object.
    if (static_cast<int>(stage) == 2 && HM_GetOptions()->bPolyEditShowObjects)
        DrawBackupProject(dc, zoom, dx, dy, clip, flags, m_nEditedPart);
}
