// New objects on the current floor: from the create menu (placed with the
// pointer), dropped from the library panel, made from a finished measurement
// or written as a label; and the two operations on one object under the
// pointer, the format painter and the properties window.

#include <cmath>

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "walls/PartTypeNames.h"

namespace {

constexpr unsigned kUserPageBit = 1u;
constexpr uint32_t kNoFill = 0xEFFFFFFFu;
constexpr int kPlacingCursor = 10;

}  // namespace

// Call it after the part has been given its layer. The active layer may be hidden, and a new
// object put there would not be seen. Needs an open project with a current floor.
void CHmAppCore::MakeLayerOfPartVisible(const CHmPart& part)
{
    CHmViewLayers& layers = m_pProject->GetFloor()->m_Layers;
    if (layers.IsLayerVisible(part.m_nLayer))
        return;
    layers.SetVisible(part.m_nLayer, true);
    g_pAppHelper->RefillLayersList();
}

void CHmAppCore::StartPlacingNewObject(int slot)
{
    CHmPart* part = m_pProject->GetFloor()->SafeGetPart(slot);
    m_bDragMoved = true;
    m_nInterActionState = HmInterAction_NewObject;
    m_nDraggedPart = slot;
    g_pAppHelper->SetMainViewCursor(static_cast<EHmMouseCursor>(kPlacingCursor));
    HmRECT r{};
    part->GetCachedBoundingRect(&r, 0, 0, m_dZoom);
    // Half the zoomed bounding rectangle, so the pointer holds the object at its centre: a
    // rectangle of 80 by 40 gives offsets 40 and 20.
    m_dGrabOffsetX = (r.right - r.left) / 2;
    m_dGrabOffsetY = (r.bottom - r.top) / 2;
}

// With a prototype the new object is a copy of it and type is ignored; with null it is built from
// type and the default sizes.
void CHmAppCore::LibStartCreatingObject(CHmPart* prototype, int type)
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor)
        return;
    g_pAppHelper->GetCurrentMousePos(m_dPointerX, m_dPointerY);
    // Comes before GetNewObject, so that the undo step is taken while the floor does not yet hold
    // the new object.
    CatchUndoRoom(false);
    int slot = -1;
    CHmPart* part = floor->GetNewObject(&slot, true);
    const CHmProject& project = *m_pProject;
    const double baseZoom = project.m_dBaseZoom > 0.0 ? project.m_dBaseZoom : 1.0;
    const int layer = floor->m_Layers.GetActiveLayer();
    const bool showCaptions = HM_GetOptions()->bShowUserLibCaptions;
    bool hideCaption = false;
    if (prototype)
    {
        *part = *prototype;
        const double f = 1.0 / CHmUnits::GetUnitCal(project.m_nUnit);
        const bool userPage = (part->m_nLibraryMask & kUserPageBit) != 0;
        // Parts with the user-page bit are scaled as a whole; the others get each size rounded up
        // to a whole number. With a unit factor of 2, f is 0.5 and a width of 25 becomes 13.
        if (userPage)
            part->Scale(f, f, f, true);
        else
            for (double* v : {&part->m_dWidth, &part->m_dHeight, &part->m_dZHeight, &part->m_dPosZ,
                              &part->m_dThickness})
                *v = std::ceil(*v * f);
        hideCaption = userPage || part->m_nType == HM_PT_COMPLEX;
    }
    else
    {
        part->Reset();
        part->m_nType = static_cast<int16_t>(type);
        part->m_dWidth /= baseZoom;
        part->m_dHeight /= baseZoom;
        part->m_dZHeight /= baseZoom;
        part->m_dPosZ /= baseZoom;
        // These settings follow the division by baseZoom, so a fixed value such as the line width
        // 1.0 stays unscaled unless its case divides it, as for the door thickness: 7.0 at base
        // zoom 2 gives 3.5.
        switch (type)
        {
        case HM_PT_DOOR:
            part->m_bSnapToWall = true;
            part->m_dThickness = 7.0 / baseZoom;
            break;
        case HM_PT_WINDOW:
            part->m_bSnapToWall = true;
            break;
        case HM_PT_ARROW:
            part->m_dZHeight = part->m_dWidth = part->m_dWidth / 3.0;
            break;
        case HM_PT_LINE:
            part->m_dWidth = 1.0;
            break;
        case HM_PT_MEASLINE:
            part->m_dWidth = CHmWallEditor::GetDefaultMeasLineWidth(baseZoom, project.m_nUnit);
            part->m_sCaption = "~";
            break;
        case HM_PT_COMPASS:
            part->SetFillColor(kNoFill);
            break;
        default:
            break;
        }
        hideCaption = type == HM_PT_COMPLEX;
    }
    part->m_bUsed = true;
    part->m_nLayer = layer;
    // Three outcomes: complex and user-page objects keep their caption but have its colour masked
    // unless the option shows it, labels and measuring lines keep theirs, and everything else
    // loses the text.
    if (hideCaption)
    {
        if (!showCaptions)
            part->m_clTextColor |= HM_COLOR_NONE_MASK;
    }
    else if (part->m_nType != HM_PT_LABEL && part->m_nType != HM_PT_MEASLINE)
        part->m_sCaption.Clear();

    // Centres the object on the pointer, so the final size must be known by now: pointer 200 at
    // zoom 2 is 100, and a width of 40 puts the left edge at 80.
    part->m_dPosX = m_dPointerX / m_dZoom - part->m_dWidth / 2.0;
    part->m_dPosY = m_dPointerY / m_dZoom - part->m_dHeight / 2.0;
    part->InvalidateCache();
    part->SnapToWall(&floor->m_Walls, part->m_dPosX, part->m_dPosY, false, false, false);
    SetSelection(slot, false);
    MakeLayerOfPartVisible(*floor->SafeGetPart(slot));
    g_pAppHelper->DrawRoom(nullptr);

    StartPlacingNewObject(slot);
    RefreshMainViewCursor(0, static_cast<int>(m_dPointerX), static_cast<int>(m_dPointerY));
    g_pAppHelper->SetMainViewStatusMessage(
        HM_GetLoc()->LocalizeMessage(121, CHmString("Click or press Enter to fix the object.")));
}

// The coordinates include the view margins. Returns the slot, or -1 if nothing was created. With
// notify the object is finished and reported; without it the object stays attached to the pointer
// as a drag in progress.
int CHmAppCore::LibStartCreatingObjectByDropAtPos(int item, int x, int y, bool notify)
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor || !IsMousePosInProject(x, y) || !m_UserLibrary.SafeGetPart(item))
        return -1;
    CatchUndoRoom(notify);
    int slot = -1;
    CHmPart* part = floor->GetNewObject(&slot, true);
    LibWriteToPart(part, item);
    HmRECT r{};
    part->GetCachedBoundingRect(&r, 0, 0, m_dZoom);
    const int px = x - m_nLeftMarginPix;
    const int py = y - m_nTopMarginPix;
    part->m_dPosX = (px - (r.right - r.left) / 2) / m_dZoom;
    part->m_dPosY = (py - (r.bottom - r.top) / 2) / m_dZoom;
    part->m_bUsed = true;
    part->m_nLayer = floor->m_Layers.GetActiveLayer();
    part->InvalidateCache();
    part->SnapToWall(&floor->m_Walls, part->m_dPosX, part->m_dPosY, false, false, false);
    m_pProject->SubUnitCorrection(part->m_dPosX, part->m_dPosY, eHmDblPlain);
    SetSelection(slot, false);
    MakeLayerOfPartVisible(*part);
    g_pAppHelper->DrawRoom(nullptr);
    if (notify)
    {
        g_pAppHelper->OnNewObjectAdded(slot);
        return slot;
    }
    m_bDragMoved = true;
    m_dPointerX = px;
    m_dPointerY = py;
    m_nDraggedPart = slot;
    // Measured from where the object ended up after snapping, not from its centre, so that it does
    // not jump when the drag goes on. At pointer 100, position 45 and zoom 2 the offset is 10.
    m_dGrabOffsetX = px - part->m_dPosX * m_dZoom;
    m_dGrabOffsetY = py - part->m_dPosY * m_dZoom;
    m_pProject->SubUnitCorrection(m_dGrabOffsetX, m_dGrabOffsetY, eHmDblPlain);
    m_nInterActionState = HmInterAction_DroppedLibObject;
    return slot;
}

// Turns the last measurement into an object between the pointer position and the point in
// m_dGrabOffsetX and m_dGrabOffsetY, which hold the other end point here, not a grab offset.
void CHmAppCore::CreateMeasLine()
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor)
        return;
    CatchUndoRoom(true);
    int slot = -1;
    CHmPart* part = floor->GetNewObject(&slot, false);
    const double baseZoom = m_pProject->m_dBaseZoom > 0.0 ? m_pProject->m_dBaseZoom : 1.0;
    const double length = std::max(0.0, m_dMeasuredLength);
    part->m_nType = HM_PT_MEASLINE;
    const double w = CHmWallEditor::GetDefaultMeasLineWidth(baseZoom, m_pProject->m_nUnit);
    part->m_dWidth = part->m_dZHeight = w;
    // Cuts, not rounds, to two decimals: 12.349 becomes 12.34.
    part->m_dHeight = std::floor(length * 100.0) / 100.0;
    part->m_bUsed = true;
    part->m_nLayer = floor->m_Layers.GetActiveLayer();
    part->m_sCaption = "~";
    if (m_bMeasureAsLine)
    {
        part->m_nType = HM_PT_LINE;
        part->m_dWidth = 1.0;
        part->m_sCaption.Clear();
    }
    const double dx = (m_dGrabOffsetX - m_dPointerX) / m_dZoom;
    const double dy = (m_dGrabOffsetY - m_dPointerY) / m_dZoom;
    double phi = 0.0;
    if (length > 0.0)
    {
        // Cosine of the angle from straight up, as y grows downwards. The limits in the next line
        // keep acos from returning NaN when length and end points disagree slightly.
        const double c = -dy / length;
        const double m = c < -1.0 ? 180.0 : c > 1.0 ? 0.0 : std::acos(c) * 180.0 / M_PI;
        // For dx 3, dy -4 and length 5, m is about 36.87 and the rotation 216.87; with dx -3 it is
        // 143.13. fmod turns the 360 of a line pointing straight down into 0.
        if (dx >= 0.0)
        {
            part->m_dRotation = std::fmod(180.0 + m, 360.0);
            phi = m;
        }
        else
        {
            part->m_dRotation = 180.0 - m;
            phi = -m;
        }
    }
    else
        part->m_dRotation = 180.0;
    const double rad = phi * M_PI / 180.0;
    // Moves the position sideways from the line by half the width: at phi 0 and width 10, by 5 in
    // x and 0 in y.
    part->m_dPosX = (m_dPointerX - m_nLeftMarginPix) / m_dZoom + std::cos(rad) * part->m_dWidth / 2.0;
    part->m_dPosY = (m_dPointerY - m_nTopMarginPix) / m_dZoom + std::sin(rad) * part->m_dWidth / 2.0;
    part->m_dPosZ = 0.0;
    m_pProject->SubUnitCorrection(part->m_dPosX, part->m_dPosY, eHmDblPlain);
    MakeLayerOfPartVisible(*part);
    part->InvalidateCache();
    SetSelection(slot, true);
}

void CHmAppCore::AddNewLabel(bool here)
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor)
        return;
    if (!here)
        g_pAppHelper->GetCurrentMousePos(m_dPointerX, m_dPointerY);
    const double baseZoom = m_pProject->m_dBaseZoom > 0.0 ? m_pProject->m_dBaseZoom : 1.0;
    // Built outside the floor so that leaving the dialog with a non-zero result changes nothing:
    // no undo step and no slot are taken.
    CHmPart label;
    label.m_nType = HM_PT_LABEL;
    label.SetFillColor(kNoFill);
    label.m_clLineColor = 0;
    label.m_dPosX = m_dPointerX / m_dZoom;
    label.m_dPosY = m_dPointerY / m_dZoom;
    label.m_dWidth = label.m_dHeight = 100.0 / baseZoom;
    label.m_dZHeight = 1.0 / baseZoom;
    if (g_pAppHelper->ObjPropPartShowModal(&label, false) != 0)
        return;
    CatchUndoRoom(here);
    int slot = -1;
    CHmPart* part = floor->GetNewObject(&slot, false);
    *part = std::move(label);
    part->m_bUsed = true;
    part->m_nLayer = floor->m_Layers.GetActiveLayer();
    part->InvalidateCache();
    SetSelection(slot, false);
    MakeLayerOfPartVisible(*part);
    g_pAppHelper->DrawRoom(nullptr);
    if (here)
        return;
    StartPlacingNewObject(slot);
    HmRECT r{};
    floor->SafeGetPart(slot)->GetCachedBoundingRect(&r, 0, 0, m_dZoom);
    // Puts the pointer at the centre of the label, matching the half-size grab offset just set, so
    // the label does not jump when it starts to follow the mouse.
    m_dPointerX = (r.left + r.right) / 2;
    m_dPointerY = (r.top + r.bottom) / 2;
}

void CHmAppCore::ApplyFormatPainterToObject(int index)
{
    if (index == -1)
        return;
    CatchUndoRoom(true);
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    CHmPart* target = floor ? floor->SafeGetPart(index) : nullptr;
    if (!target)
        return;
    const CHmPart& source = m_FormatPainterSource;
    if (target->HasCap(HM_CAP_FILL) && source.HasCap(HM_CAP_FILL))
        target->m_AppearFill = source.m_AppearFill;
    if (target->HasCap(HM_CAP_FRONT_COLOR))
    {
        // A source without a front colour lends its fill to the target's front and switches the
        // separate front colour off.
        if (source.HasCap(HM_CAP_FRONT_COLOR))
        {
            target->m_AppearFront = source.m_AppearFront;
            target->m_bFrontColorEnable = source.m_bFrontColorEnable;
        }
        else
        {
            target->m_AppearFront = source.m_AppearFill;
            target->m_bFrontColorEnable = false;
        }
    }
    // From here on values are copied without asking for a capability, except the line width, which
    // the target must support, and the line ends, which need a measuring line on both sides.
    target->m_clLineColor = source.m_clLineColor;
    target->m_clTextColor = source.m_clTextColor;
    target->m_nLineStyle = source.m_nLineStyle;
    target->m_nFillStyle = source.m_nFillStyle;
    target->m_nEmissiveColor = source.m_nEmissiveColor;
    target->m_clMatSpecular = source.m_clMatSpecular;
    target->m_nMatShininess = source.m_nMatShininess;
    if (target->HasCap(HM_CAP_LINE_WIDTH))
        target->m_fLineThick = source.m_fLineThick;
    if (target->m_nType == HM_PT_MEASLINE && source.m_nType == HM_PT_MEASLINE)
        target->m_nLineEnds = source.m_nLineEnds;
    target->SetPropertiesToSubParts();
    target->InvalidateCache();
    SetSelection(index, true);
}

// Picks the part in steps: the one passed in, else the first selected, else the one under the
// stored pointer position. Returns false if none is found or the helper reports 0.
bool CHmAppCore::ShowProperties(CHmPart* part)
{
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!part && floor)
    {
        part = floor->SafeGetPart(m_nFirstSelected);
        if (!part)
        {
            const EHmEventSource source = g_pAppHelper->IsTouchOnlyDevice() ? static_cast<EHmEventSource>(1)
                                                                            : static_cast<EHmEventSource>(0);
            part = floor->SafeGetPart(FindPartFromPoint(static_cast<int>(m_dPointerX),
                                                        static_cast<int>(m_dPointerY), source, false));
        }
    }
    if (!part)
        return false;
    bool multi = false;
    // A part with tag bit 0x8 shows its own properties even within a larger selection. Otherwise
    // the part from IsMultiSelection takes its place; if that is null, the single part is kept.
    if (!(part->m_nAppTag & 0x8) && GetSelCount() > 1)
        if (CHmPart* standIn = IsMultiSelection())
        {
            part = standIn;
            multi = true;
        }
    return g_pAppHelper->ObjPropShow(part->m_nType == HM_PT_LABEL, part, multi) != 0;
}
