// The side editor's activation, which turns the selection into an elevation
// in the live project, and its deactivation, which writes what the user did
// there back into the plan.

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/Floor.h"
#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "editors/SideEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/CommandCodes.h"
#include "foundation/CoreState.h"
#include "objects/Parts.h"
#include "walls/PartTypeNames.h"

namespace
{
constexpr int kKeyEscape = 4100, kKeyEnter = 4101;
constexpr unsigned kCtrl = 2;

bool IsMarker(double r)
{
    // The markers are set and tested as exact values, so a plain equality is enough and no
    // tolerance is wanted.
    return r == CHmSideEditor::kRotationMarkerA || r == CHmSideEditor::kRotationMarkerB;
}

void NormalizeRotation(CHmPart& part)
{
    // A marker has to pass untouched: -19182 brought into [0, 360) would become 258, an ordinary
    // angle, and the marker would be lost.
    if (!IsMarker(part.m_dRotation))
        part.m_dRotation = CHmSideEditor::NormalizeAngle(part.m_dRotation);
}

bool TurnedByQuarters(const CHmPart& part)
{
    // Adding 0.05 before the floor accepts an angle that rounding left just short of a quarter
    // turn: 89.96 gives 90 and passes, 89.9 gives 89 and fails. Both rotation markers fail too,
    // since neither is a multiple of 90.
    return static_cast<int>(std::floor(part.m_dRotation + 0.05)) % 90 == 0;
}

bool IsLine(const CHmPart& part)
{
    return part.m_nType == HM_PT_LINE || part.m_nType == HM_PT_MEASLINE;
}
} // namespace

// One suitable object is enough, because Activate leaves the unsuitable ones out. The loop still
// runs to its end so that the other selected objects get their rotations normalized as well.
bool CHmSideEditor::SideEditPossible()
{
    const CHmCoreState* core = HM_FindCoreState();
    CHmFloor* floor = core && core->m_pProject ? core->m_pProject->GetFloor() : nullptr;
    if (!floor)
        return false;
    int count = 0;
    for (int i = 0; i < floor->GetPartCount(); ++i)
    {
        CHmPart* part = floor->SafeGetPart(i);
        if (!part || !part->m_bUsed || !part->m_bSelected)
            continue;
        NormalizeRotation(*part);
        if (!IsExcludedType(part->m_nType) && TurnedByQuarters(*part))
            ++count;
    }
    return count >= 1;
}

void CHmSideEditor::SwitchPartCoord(CHmPart* part) const
{
    // The plan size comes from the backup, because Activate replaces the live project's width and
    // height with those of the elevation. The m_dHeight passed here is the plan's depth, not a
    // wall height.
    SwitchPartCoord(part, m_BackupProject.m_dWidth, m_BackupProject.m_dHeight, m_dWallHeight, m_nSide, 1.0);
}

void CHmSideEditor::DecodePartCoord(CHmPart* part) const
{
    DecodePartCoord(part, m_BackupProject.m_dWidth, m_BackupProject.m_dHeight, m_dWallHeight, m_nSide);
}

void CHmSideEditor::ConvertAllParts(bool toSide, bool invalidate, bool keepOffset)
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor)
        return;
    for (CHmPart& part : floor->m_Parts)
    {
        if (!part.m_bUsed)
            continue;
        // The offset is a side-view distance, so on the way back it has to be added before the
        // decoding: with an offset of 300, an object shown at 50 is decoded from 350.
        if (!keepOffset)
            part.m_dPosX += toSide ? -m_dOffsetX : m_dOffsetX;
        if (toSide)
            SwitchPartCoord(&part);
        else
            DecodePartCoord(&part);
        if (invalidate)
            part.InvalidateCache();
    }
}

void CHmSideEditor::SwitchAllPartCoordinates(bool invalidate, bool keepOffset)
{
    ConvertAllParts(true, invalidate, keepOffset);
}

void CHmSideEditor::DecodeAllPartCoordinates(bool invalidate, bool keepOffset)
{
    ConvertAllParts(false, invalidate, keepOffset);
}

void CHmSideEditor::RecoverOriginalSubParts(CHmPart* copy)
{
    if (!copy || copy->m_nType != HM_PT_COMPLEX || copy->m_nAppTag == 0)
        return;
    // Tags 5 and -5 both lead to slot 4. Tag 0 was turned away above, as it names no floor object.
    const int index = copy->m_nAppTag > 0 ? copy->m_nAppTag - 1 : -copy->m_nAppTag - 1;
    const CHmFloor* floor = m_BackupProject.GetFloor();
    const CHmPart* original = floor ? floor->SafeGetPart(index) : nullptr;
    if (!original || original->m_nType != HM_PT_COMPLEX)
        return;
    copy->m_SubParts = original->m_SubParts;
    copy->SetPropertiesToSubParts();
}

// Takes the backup, refills the emptied live floor with copies of the selected objects and
// converts them together at the end. The selection flags left in the backup are the record of what
// was shown, and Deactivate relies on them.
bool CHmSideEditor::Activate(int side)
{
    // A side view that is already running keeps its side and its content, and the call counts as a
    // success.
    if (IHmSpecialEditor::Activate())
        return true;
    if (!m_pProject || !m_pProject->GetFloor())
    {
        // Only the base step is undone. The override would copy the backup over the live project,
        // and no backup has been taken yet.
        IHmSpecialEditor::Deactivate(true);
        m_pProject = nullptr;
        return false;
    }
    m_pProject->CopyTo(&m_BackupProject);
    m_nSide = side;
    CHmFloor* backup = m_BackupProject.GetFloor();
    CHmFloor* live = m_pProject->GetFloor();
    m_dWallHeight = backup->m_Walls.GetMaxWallZHeight();

    live->m_Parts.clear();
    live->m_nPartCount = 0;

    // The zoom is a divisor below, so a value of zero or less is replaced by 1.
    const double baseZoom = m_BackupProject.m_dBaseZoom > 0.0 ? m_BackupProject.m_dBaseZoom : 1.0;
    CHmDRect selection;
    bool haveRect = false;
    double overhang = 0.0;
    int refused = 0, shown = 0;
    for (int i = 0; i < backup->GetPartCount(); ++i)
    {
        CHmPart* part = backup->SafeGetPart(i);
        if (!part || !part->m_bUsed || !part->m_bSelected)
            continue;
        NormalizeRotation(*part);
        if (IsExcludedType(part->m_nType))
        {
            // Deselecting the object in the backup tells Deactivate that it was not shown. Left
            // selected, it would have no copy there and be taken for an object deleted in the side
            // view.
            part->m_bSelected = false;
            continue;
        }
        if (!TurnedByQuarters(*part))
        {
            part->m_bSelected = false;
            ++refused;
            continue;
        }
        CHmDRect box;
        part->GetBoundingRect(box, 1.0);
        if (!haveRect)
            selection = box;
        else
        {
            selection.left = std::min(selection.left, box.left);
            selection.top = std::min(selection.top, box.top);
            selection.right = std::max(selection.right, box.right);
            selection.bottom = std::max(selection.bottom, box.bottom);
        }
        haveRect = true;
        // Keeps the greatest height by which an object rises above the walls. With walls of 250, a
        // base zoom of 1 and an object 100 high standing at 200, it is 200 + 100 + 10 - 250 = 60;
        // objects that stay below leave it at 0.
        overhang = std::max(overhang, part->m_dPosZ + part->m_dZHeight + 10.0 / baseZoom - m_dWallHeight);

        CHmPart* copy = live->GetNewObject(nullptr, true);
        *copy = *part;
        if (copy->m_nType == HM_PT_COMPLEX)
        {
            RecompileGroupForSideEdit(copy, side, nullptr, 1.0, 1.0, 1.0);
            if (copy->m_SubParts.empty())
            {
                // Nothing of the group can be seen from the side. It leaves
                // the selection in the plan too, so that accepting the side
                // view does not take it for an object deleted there.
                live->m_Parts.pop_back();
                live->m_nPartCount = static_cast<int>(live->m_Parts.size());
                part->m_bSelected = false;
                continue;
            }
        }
        // The tag is the slot plus 1, so that slot 0 stays distinct from the 0 of an object
        // created in the side view. The link has to be a tag because the live floor is reordered
        // later.
        copy->m_nAppTag = i + 1;
        if (copy->m_bSnapToWall)
        {
            // The copy must not snap to the walls that merely frame the elevation. The negative
            // tag remembers the property instead.
            copy->m_bSnapToWall = false;
            copy->m_nAppTag = -i - 1;
        }
        ++shown;
    }

    if (refused > 0 || shown == 0)
    {
        CHmLocalize* loc = HM_GetLoc();
        g_pAppHelper->MsgBox(loc->LocalizeMessage(100, "Only objects with rotation 0, 90, 180 or 270 deg are allowed."),
                             loc->LocalizeMessage(99, "Side Editor"), HM_MB_OK | HM_MB_ICONWARNING, nullptr,
                             HmMsgButton_None, HmMsgButton_None);
        if (shown == 0)
        {
            // The live floor has been emptied by now, so the full deactivation is needed to bring
            // the plan back from the backup.
            Deactivate(true);
            return false;
        }
    }

    // An offset left from an earlier side view would otherwise be subtracted during the
    // conversion.
    m_dOffsetX = 0.0;
    SwitchAllPartCoordinates(true, false);
    // In side-view coordinates an object's left edge is its position minus its width. Objects at
    // 500 (width 120) and 700 (width 200) have left edges 380 and 500, so the offset becomes 380
    // and the first one moves to 120, its left edge at 0.
    double left = std::numeric_limits<double>::max();
    for (const CHmPart& part : live->m_Parts)
        if (part.m_bUsed)
            left = std::min(left, part.m_dPosX - part.m_dWidth);
    m_dOffsetX = left;
    for (CHmPart& part : live->m_Parts)
        if (part.m_bUsed)
            part.m_dPosX -= m_dOffsetX;

    // The selection rectangle was measured in plan coordinates: seen from the top or bottom edge
    // its width runs along the view, seen from the left or right edge its depth does.
    const double extent =
        m_nSide == 0 || m_nSide == 2 ? selection.right - selection.left : selection.bottom - selection.top;
    live->m_Walls.SetAsBasicRect(extent, m_dWallHeight, live->m_dWallThickness, 100.0);
    live->m_Walls.m_Holes.clear();
    CHmDRect dims;
    live->m_Walls.GetRoomDims(dims);
    m_pProject->m_dWidth = dims.right;
    m_pProject->m_dHeight = dims.bottom;
    m_pProject->m_Margins.left = m_pProject->m_Margins.right = dims.right / 2.0;
    // The vertical margin is half the elevation's height unless the tallest object needs more
    // room. At a base zoom of 1, an overhang of 200 asks for 215, which wins over half of a height
    // of 260.
    m_pProject->m_Margins.top = m_pProject->m_Margins.bottom = std::max(overhang + 15.0 / baseZoom, dims.bottom / 2.0);

    SetCoreUserAxes(m_nSide);
    live->m_FloorAppear.Reset();
    OrderFarToNearAndDeselect();

    // The history starts once the elevation is complete, so undo cannot lead back to a half-built
    // one. Clearing the modified flag lets an untouched side view close without a question.
    delete m_pUndoManager;
    m_pUndoManager = new CHmUndoManager(m_pProject);
    m_pUndoManager->SetUndoLimit(40);
    m_bCatchUndoStep = true;
    m_bModified = false;
    return true;
}

// Accepting and cancelling both end by copying the backup over the live project; accepting first
// merges the side view into that backup.
bool CHmSideEditor::Deactivate(bool cancel)
{
    if (IHmSpecialEditor::Deactivate(cancel))
        return true;
    CHmFloor* backup = m_BackupProject.GetFloor();
    CHmFloor* live = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!cancel && backup && live)
    {
        // The copies must be back in plan coordinates before any of them is assigned to a floor
        // object.
        DecodeAllPartCoordinates(true, false);
        for (int i = 0; i < backup->GetPartCount(); ++i)
        {
            CHmPart* original = backup->SafeGetPart(i);
            if (!original || !original->m_bUsed || !original->m_bSelected)
                continue;
            CHmPart* shownCopy = nullptr;
            bool keptOnWall = false;
            for (CHmPart& candidate : live->m_Parts)
            {
                if (!candidate.m_bUsed || IsLine(candidate))
                    continue;
                if (candidate.m_nAppTag == -i - 1)
                {
                    // The floor object of a wall-snapping copy stays as it was in the plan;
                    // finding the copy only proves that it was not deleted.
                    keptOnWall = true;
                    break;
                }
                if (candidate.m_nAppTag == i + 1)
                {
                    shownCopy = &candidate;
                    break;
                }
            }
            if (keptOnWall)
                continue;
            if (!shownCopy)
            {
                // No copy is left, so the object was deleted in the side view. Its slot is only
                // marked unused, which keeps the slot numbers behind the remaining tags valid.
                original->m_bSelected = false;
                original->m_bUsed = false;
                continue;
            }
            // The whole object is assigned below, so the floor object's own tag is put into the
            // copy first to survive that.
            shownCopy->m_nAppTag = original->m_nAppTag;
            if (shownCopy->m_nType == HM_PT_COMPLEX)
            {
                // A group's copy holds sub-objects rebuilt for the side view, which must not reach
                // the plan. The new look goes to the original, from there to its sub-objects, and
                // these replace the copy's before the assignment.
                original->m_clLineColor = shownCopy->m_clLineColor;
                original->m_clTextColor = shownCopy->m_clTextColor;
                original->m_AppearFill = shownCopy->m_AppearFill;
                original->m_AppearFront = shownCopy->m_AppearFront;
                original->m_nEmissiveColor = shownCopy->m_nEmissiveColor;
                original->m_clMatSpecular = shownCopy->m_clMatSpecular;
                original->m_nMatShininess = shownCopy->m_nMatShininess;
                original->m_nLineStyle = shownCopy->m_nLineStyle;
                original->SetPropertiesToSubParts();
                shownCopy->m_SubParts = original->m_SubParts;
            }
            *original = *shownCopy;
            // Marks the copy as dealt with, or the loop below would add it to the plan a second
            // time.
            shownCopy->m_bUsed = false;
            original->m_bSelected = true;
            original->InvalidateCache();
        }
        // What was created in the side view joins the plan; lines drawn
        // there have no meaning in it.
        for (const CHmPart& created : live->m_Parts)
        {
            // A negative tag belongs to a wall-snapping copy whose original is still in the plan.
            // A further object with a positive tag already served above, such as a duplicate, is
            // added as a new one.
            if (!created.m_bUsed || created.m_nAppTag < 0 || IsLine(created))
                continue;
            CHmPart* slot = backup->GetNewObject(nullptr, false);
            *slot = created;
            slot->m_nAppTag = 0;
            slot->m_bSelected = true;
            slot->InvalidateCache();
        }
        backup->m_Layers = live->m_Layers;
    }
    if (m_pProject)
    {
        // Comments are carried over on a cancellation too, since the next line overwrites the live
        // project.
        m_BackupProject.m_sComments = m_pProject->m_sComments;
        m_BackupProject.CopyTo(m_pProject);
    }
    SetCoreUserAxes(-1);
    delete m_pUndoManager;
    m_pUndoManager = nullptr;
    m_BackupProject.Reset();
    m_pProject = nullptr;
    return true;
}

bool CHmSideEditor::WriteStateToProject(CHmProject*)
{
    return false;
}

bool CHmSideEditor::OnMainToolbarButtonAction(EHmMainToolbarButtonCode)
{
    return false;
}

bool CHmSideEditor::IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code)
{
    // A command missing from this list has no button while the side view runs; Save, Cut, Copy and
    // Paste are among those left out.
    switch (static_cast<int>(code))
    {
    case HmCmd_Print:
    case HmCmd_AcceptAndClose:
    case HmCmd_DiscardAndClose:
    case HmCmd_SelectSide:
    case HmCmd_Undo:
    case HmCmd_Redo:
    case HmCmd_CopyProperties:
    case HmCmd_NewMeasurement:
    case HmCmd_SelectMoreObjects:
    case HmCmd_BestFit:
    case HmCmd_ZoomIn:
    case HmCmd_ZoomOut:
    case HmCmd_Export: return true;
    default: return false;
    }
}

bool CHmSideEditor::OnKeyDown(EHmKey key, unsigned flags)
{
    const int k = static_cast<int>(key);
    if (k == kKeyEscape)
    {
        // A running interaction (a rubber band, a measurement) ends first.
        if (!CoreIsIdle())
            return false;
        // The key counts as handled even when the user chooses to stay, so the core does not act
        // on it as well.
        if (QueryCanClose())
            CloseThroughCore(true);
        return true;
    }
    // The flags must equal Ctrl exactly, so Enter with a further modifier does not accept. Nothing
    // is lost by accepting, hence no question.
    if (k == kKeyEnter && flags == kCtrl)
    {
        if (!CoreIsIdle())
            return false;
        CloseThroughCore(false);
        return true;
    }
    // Grouping and quarter turns have no meaning in an elevation.
    return k == 'G' || k == 'L' || k == 'R';
}

CHmString CHmSideEditor::GetEditorLocalizedName()
{
    return HM_GetLoc()->LocalizeMessage(99, "Side Editor");
}
