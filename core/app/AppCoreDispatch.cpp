// The core's half of every command: the operation a code runs, which main-
// and context-toolbar buttons are shown, and the enabled and checked states
// pushed to the GUI. The main window handles the codes that need windows,
// dialogs, files or the clipboard itself and passes the others here. The
// active editor answers first everywhere.

#include "app/AppCore.h"
#include "foundation/Utils.h"

#include <sys/stat.h>

#include "document/VEProject.h"
#include "editors/SideEditor.h"
#include "editors/SpecialEditorInterface.h"
#include "editors/WallEditor.h"
#include "foundation/Options.h"
#include "foundation/TraceLog.h"
#include "libraries/TextureLibrary.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"

namespace {

// The mouse tools of the editors, one checked at a time.
constexpr EHmMainToolbarButtonCode kMouseTools[] = {
    HmCmd_SelectionTool,  HmCmd_NewWall,   HmCmd_NewWallPolygon, HmCmd_NewFloorOpening,
    HmCmd_NewEllipticalFloorOpening, HmCmd_NewPolygonalFloorOpening, HmCmd_PenRed, HmCmd_PenBlue,
    HmCmd_PenBlack, HmCmd_Highlighter, HmCmd_Eraser, HmCmd_AddAttachment,
};

// Both painter states count as on, so the copy-properties command switches off either one, and the
// button stays checked through both.
bool IsFormatPainterOn(int state)
{
    return state == HmInterAction_FormatPainter || state == HmInterAction_FormatPainterRepeat;
}

void Enable(EHmMainToolbarButtonCode code, bool enabled)
{
    g_pAppHelper->EnableMainToolbarButton(code, enabled);
}

void Check(EHmMainToolbarButtonCode code, bool checked)
{
    g_pAppHelper->CheckMainToolbarButton(code, checked);
}

// Needed where a code is worked out as a number, as in the loop over the align codes in
// EnableAlignCommandsCore.
EHmMainToolbarButtonCode Cmd(int code)
{
    return static_cast<EHmMainToolbarButtonCode>(code);
}

} // namespace

// Returns the first selected part and, through count, the size of the selection. A null return
// does not always mean a count of 0: with no floor, or with m_nFirstSelected outside the floor's
// slots, count keeps what GetSelCount gave. Callers therefore test the pointer before reading the
// part, even when count is positive. With honourAppTag set, a first part that carries the tag
// makes the whole selection count as empty.
CHmPart* CHmAppCore::GetFirstSelectedForCommands(int& count, bool honourAppTag)
{
    count = GetSelCount();
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (count < 1 || !floor || m_nFirstSelected < 0 || m_nFirstSelected >= floor->GetPartCount())
        return nullptr;
    CHmPart* part = floor->SafeGetPart(m_nFirstSelected);
    // Objects tagged 0x10 belong to an editor's own drawing, not the user's
    // selection.
    if (!part || !part->m_bUsed || (honourAppTag && (part->m_nAppTag & 0x10)))
    {
        // The count is cleared along with the part, so tests such as n >= 1 fail too, and not only
        // those that look at the part.
        count = 0;
        return nullptr;
    }
    return part;
}

// The pointer is kept in zoomed units and the floor plan is searched in unzoomed ones: a pointer
// at 300 with a zoom of 1.5 looks up 200. Callers take -1 as no room.
int CHmAppCore::GetRoomUnderPointer() const
{
    // A zoom of zero or less is refused before the divisions below.
    if (!m_pFloorPlan || m_dZoom <= 0)
        return -1;
    return m_pFloorPlan->FindRegion(CHmDPoint(m_dPointerX / m_dZoom, m_dPointerY / m_dZoom));
}

// Unlike GetRoomUnderPointer, this hands on the pointer undivided together with the zoom, so the
// scaling is left to GetWallUnderCursor. Without a project or floor the answer is -1, and callers
// treat a negative index as no wall.
int CHmAppCore::GetWallUnderPointer() const
{
    const CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    return floor ? floor->m_Walls.GetWallUnderCursor(m_dPointerX, m_dPointerY, m_dZoom) : -1;
}

// One command both starts and ends measuring. The helper gets true only when no interaction is
// under way; in any other state it gets false. The line mode is stored before the call, so it is
// already in place when the helper runs.
void CHmAppCore::StartOrEndMeasuring(bool asLine)
{
    m_bMeasureAsLine = asLine;
    g_pAppHelper->StartEndMeasuring(m_nInterActionState == HmInterAction_None);
}

// The first selected object decides for the whole selection, so a mixed selection ends up alike
// instead of each object flipping its own way. For bit 2, a first object with m_nLocked 2 leads to
// LockSelectedObjects(0, 2), and one with m_nLocked 1 leads to LockSelectedObjects(2, 3). Without
// a first part the locking branch runs.
void CHmAppCore::ToggleLock(int bit)
{
    int count = 0;
    const CHmPart* first = GetFirstSelectedForCommands(count, false);
    if (count >= 1 && first && (first->m_nLocked & bit))
        LockSelectedObjects(0, bit);
    else
        LockSelectedObjects(bit, 3);
}

// The wall, polygon and terrain editors each keep an option of their own, so switching objects off
// in one leaves the others as they were. When none of the three is active, no option changes and
// the button is left unchecked.
void CHmAppCore::ToggleShowObjects()
{
    CHmOptions* options = HM_GetOptions();
    bool* option = nullptr;
    if (IsEditorActive(HmEditor_Wall))
        option = &options->bWallEditShowObjects;
    else if (IsEditorActive(HmEditor_Polygon))
        option = &options->bPolyEditShowObjects;
    else if (IsEditorActive(HmEditor_Terrain))
        option = &options->bTerrEditShowObjects;
    if (option)
        *option = !*option;
    Check(HmCmd_ShowObjects, option && *option);
    g_pAppHelper->DrawRoom(nullptr);
}

// The option comes by reference and is one of the fields of HM_GetOptions, so the flip lands in
// the options themselves. It has to come before CheckViewMenuItems, which reads the same fields
// again to set the check marks. Pass listingChanges when the part listing must be told as well, as
// for the grid labels.
void CHmAppCore::ToggleViewOption(bool& option, bool listingChanges)
{
    option = !option;
    CheckViewMenuItems();
    if (listingChanges)
        g_pAppHelper->OnPartListingChange();
    g_pAppHelper->DrawRoom(nullptr);
}

// Returns true when the code was dealt with, by the active editor or here, and false when the
// caller still has to handle it. True does not mean that something changed: several cases do
// nothing when their precondition fails and still count as handled. The second parameter is not
// used.
bool CHmAppCore::DoMainToolbarButtonAction(EHmMainToolbarButtonCode code, int)
{
    if (m_pActiveEditor && m_pActiveEditor->OnMainToolbarButtonAction(code))
        return true;
    CHmOptions* options = HM_GetOptions();
    switch (static_cast<int>(code))
    {
    case HmCmd_Attachments:
        ActivateAttachmentEditor(true, false);
        break;
    case HmCmd_Annotations:
        ActivateAnnotationsEditor(true, false);
        break;
    case HmCmd_AcceptAndClose:
        // Accepting and discarding differ only in the first argument, which is true for
        // discarding.
        DeactivateActiveEditor(false, false);
        break;
    case HmCmd_DiscardAndClose:
        DeactivateActiveEditor(true, false);
        break;
    case HmCmd_Undo:
        MakeUndo();
        break;
    case HmCmd_Redo:
        MakeRedo();
        break;
    case HmCmd_CopyProperties:
    case HmCmd_CtxCopyProperties:
        // The new state is the opposite of the present one, so a second use of the command ends
        // the painter, in its repeat state as well.
        ActivateFormatPainter(!IsFormatPainterOn(m_nInterActionState), false);
        break;
    case HmCmd_EditWalls:
        // A wall editor that is already active is not activated again; the command still counts as
        // handled.
        if (!IsEditorActive(HmEditor_Wall))
            ActivateWallEditor(true, false, false);
        break;
    case HmCmd_RoomsInProject:
        // The -1 stands for no particular room. HmCmd_CtxRoomsInProject passes the room under the
        // pointer instead and comes to the same call when there is none.
        ShowRoomsTuningDialog(-1);
        break;
    case HmCmd_TerrainEditor:
        ActivateTerrainEditor(true, false);
        break;
    case HmCmd_Group:
    case HmCmd_CtxGroup:
        GroupSelectedObjects();
        break;
    case HmCmd_NewMeasurement:
    case HmCmd_AddDimensionLine:
        StartOrEndMeasuring(false);
        break;
    case HmCmd_AddLine:
        StartOrEndMeasuring(true);
        break;
    case HmCmd_SelectMoreObjects:
        m_bAddMoreMode = true;
        g_pAppHelper->ShowInterActionView(true, GetMainToolbarButtonHint(HmCmd_SelectMoreObjects, false));
        break;
    case HmCmd_TouchMode:
        options->bTouchInterface = !options->bTouchInterface;
        break;
    case HmCmd_BuildOnImage:
    case HmCmd_BuildOnImageItem:
    case HmCmd_ScanShow:
    case HmCmd_ScanSelectImage:
    case HmCmd_ScanSetSizeAndPosition:
    case HmCmd_ScanRemove:
        // The background scan is the wall editor's, active or not; an active
        // one has declined the code already.
        if (m_pWallEditor && m_pActiveEditor != m_pWallEditor)
            static_cast<IHmSpecialEditor*>(m_pWallEditor)->OnMainToolbarButtonAction(code);
        // The wall editor's answer is not looked at, so these codes count as handled whether it
        // took them or not, and also when there is no wall editor.
        break;
    case HmCmd_ShowObjects:
        ToggleShowObjects();
        break;
    case HmCmd_Explore3DSetup:
        ActivateViewpointsEditor(true, false);
        break;
    case HmCmd_AddFloor:
        AddNewFloor();
        break;
    case HmCmd_RemoveFloor:
        RemoveCurrentFloor();
        break;
    case HmCmd_SwapWithHigherFloor:
        SwapCurrentFloorWithNextFloor(true);
        break;
    case HmCmd_SwapWithLowerFloor:
        SwapCurrentFloorWithNextFloor(false);
        break;
    case HmCmd_FloorUp:
    case HmCmd_FloorDown:
        if (m_pProject)
            GoToFloor(m_pProject->m_nCurrentFloor + (code == HmCmd_FloorUp ? 1 : -1));
        break;
    case HmCmd_SelectAll:
        SelectAllObjects();
        break;
    case HmCmd_Deselect:
        ClearSelection(true);
        break;
    case HmCmd_AddLabel:
        AddNewLabel(false);
        break;
    case HmCmd_InsertAreas:
        InsertAreaLabels(false, -1);
        break;
    case HmCmd_DimensionAllWalls:
        DimensionAllWalls();
        break;
    case HmCmd_MoveLabelsToNewLayer:
        MoveCaptionsToNewLayer();
        break;
    case HmCmd_RemoveAllObjects:
        DeleteAllObjects();
        break;
    case HmCmd_RemoveAllLabels:
        DeleteAllLabels();
        break;
    case HmCmd_RemoveAllDimensionLines:
        DeleteAllDimensionLines();
        break;
    case HmCmd_BlackAndWhite:
        // This flag and m_bShowAnnotations are members of the core, not options, and
        // CheckViewMenuItems does not cover them. Each case therefore sets its own check mark
        // after the flip.
        m_bBlackAndWhite = !m_bBlackAndWhite;
        Check(HmCmd_BlackAndWhite, m_bBlackAndWhite);
        g_pAppHelper->DrawRoom(nullptr);
        break;
    case HmCmd_ShowAnnotations:
        m_bShowAnnotations = !m_bShowAnnotations;
        Check(HmCmd_ShowAnnotations, m_bShowAnnotations);
        g_pAppHelper->DrawRoom(nullptr);
        break;
    case HmCmd_DrawFloorTextures:
        ToggleViewOption(options->bDrawFloorTextures, false);
        break;
    case HmCmd_ShowGrid:
        ToggleViewOption(options->bShowGrid, false);
        break;
    case HmCmd_ShowGridLabels:
        ToggleViewOption(options->bShowGridLabels, true);
        break;
    case HmCmd_ShowCaptions:
        ToggleViewOption(options->bShowCaptions, false);
        break;
    case HmCmd_ViewHelpFile:
        OpenHelpTopic(0);
        break;
    case HmCmd_WhatsNew:
        g_pAppHelper->SystemExecute(m_sDataFolder + "whatsnew.md");
        break;
    case HmCmd_ShowLogFile:
    {
        // The name can be empty, in which case nothing is opened.
        const CHmString log = CHmLogFile::GetLogFile();
        if (!log.IsEmpty())
            g_pAppHelper->SystemExecute(log);
        break;
    }
    case HmCmd_VisitWebSite:
        g_pAppHelper->SystemExecute(CHmUtils::GetWebSiteRoot());
        break;
    case HmCmd_Wiki:
        g_pAppHelper->SystemExecute(CHmUtils::GetWebSiteRoot() + "/tutorials");
        break;
    case HmCmd_CtxRemove:
        DeleteSelectedObjects();
        break;
    case HmCmd_Ungroup:
        UngroupSelectedObject();
        break;
    case HmCmd_Properties:
        ShowProperties(nullptr);
        break;
    case HmCmd_Lock:
        ToggleLock(1);
        break;
    case HmCmd_LockSize:
        ToggleLock(2);
        break;
    case HmCmd_Unlock:
        LockSelectedObjects(0, 3);
        break;
    case HmCmd_CtxCopy:
    {
        // An empty result leaves the buffer alone, so a copy that yields nothing does not wipe out
        // what was copied before.
        const CHmString text = CopySelectedObjectsToClipboard();
        if (!text.IsEmpty())
            m_sCopyBuffer = text;
        break;
    }
    case HmCmd_Duplicate:
        DuplicateSelectedObjects();
        break;
    case HmCmd_EditPolygonPoints:
        ActivatePolygonEditor(true, false, m_nFirstSelected, nullptr);
        break;
    case HmCmd_DimensionThisWall:
        // The wall is looked up when the command runs, from the pointer position stored at that
        // moment, and not carried over from when the button was shown.
        DimensionOneWall(GetWallUnderPointer());
        break;
    case HmCmd_DimensionObject:
        DimensionSelectedObjects();
        break;
    case HmCmd_FollowLink:
        if (m_nFirstSelected != -1 && m_pProject)
            if (const CHmPart* part = m_pProject->GetFloor()->SafeGetPart(m_nFirstSelected))
                part->FollowFileLink();
        break;
    case HmCmd_CtxRotateLeft:
        // Rotation is given clockwise only, so a quarter turn to the left is 360 - 90 = 270
        // degrees to the right.
        RotateSelectedObjects90degRight(270);
        break;
    case HmCmd_CtxRotateRight:
        RotateSelectedObjects90degRight(90);
        break;
    case HmCmd_Rotate180:
        RotateSelectedObjects90degRight(180);
        break;
    case HmCmd_MirrorHorizontally:
        MirrorSelectedObjects(true);
        break;
    case HmCmd_MirrorVertically:
        MirrorSelectedObjects(false);
        break;
    case HmCmd_SelectSameColor:
        SelectObjectsWithSameColor();
        break;
    case HmCmd_SelectSameType:
        SelectObjectsWithSameType();
        break;
    case HmCmd_AddLabelHere:
        AddNewLabel(true);
        break;
    case HmCmd_CtxRoomsInProject:
        ShowRoomsTuningDialog(GetRoomUnderPointer());
        break;
    case HmCmd_FloorColor:
        SelectColorForRegion(GetRoomUnderPointer());
        break;
    case HmCmd_SetZToTerrain:
        MoveSelectedObjectsToTerrainLevel();
        break;
    case HmCmd_AlignRelativeToProject:
        // The two frames exclude each other: switching one on clears the other, while switching it
        // off leaves both off and objects align among themselves. The align commands are refreshed
        // last because the number of objects they need depends on both options.
        options->bAlignWithRespectToRoom = !options->bAlignWithRespectToRoom;
        if (options->bAlignWithRespectToRoom)
            options->bAlignWithRespectToDrawing = false;
        g_pAppHelper->EnableAlignCommands();
        break;
    case HmCmd_AlignRelativeToDrawing:
        options->bAlignWithRespectToDrawing = !options->bAlignWithRespectToDrawing;
        if (options->bAlignWithRespectToDrawing)
            options->bAlignWithRespectToRoom = false;
        g_pAppHelper->EnableAlignCommands();
        break;
    case HmCmd_AlignLeft:
    case HmCmd_AlignHCenter:
    case HmCmd_AlignRight:
    case HmCmd_AlignTop:
    case HmCmd_AlignVCenter:
    case HmCmd_AlignBottom:
        // The mode is the code's distance from HmCmd_AlignLeft plus one, so HmCmd_AlignLeft gives
        // 1. This holds only while the six align codes stay consecutive and in the order
        // AlignSelectedObjects numbers its modes.
        AlignSelectedObjects(code - HmCmd_AlignLeft + 1);
        break;
    case HmCmd_DistributeHorizontally:
    case HmCmd_DistributeVertically:
    case HmCmd_SnapHorizontally:
    case HmCmd_SnapVertically:
        // Numbering goes on after the six align modes: HmCmd_DistributeHorizontally gives 7, and
        // the others follow by their distance from it. Reordering these codes in the enum would
        // change which spacing runs.
        SpaceEquallySelectedObjects(code - HmCmd_DistributeHorizontally + 7);
        break;
    case HmCmd_BringToFront:
        ZOrderBringToFront();
        break;
    case HmCmd_BringForward:
        ZOrderBringForward();
        break;
    case HmCmd_SendBackward:
        ZOrderSendBackward();
        break;
    case HmCmd_SendToBack:
        ZOrderSendToBack();
        break;
    case HmCmd_OrderByZ:
        ZOrderOrderbyZposition(true);
        break;
    default:
        // The main window's codes and the editors' own.
        return false;
    }
    return true;
}

// An active editor's answer is final here, with no fallback to the rules below.
// IsContextToolbarButtonVisible differs in this: there the editor can leave the decision to the
// core.
bool CHmAppCore::IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code)
{
    if (m_pActiveEditor)
        return m_pActiveEditor->IsMainToolbarButtonVisible(code);
    switch (static_cast<int>(code))
    {
    // These labels are bare code numbers, so changing the values in the enum changes which buttons
    // appear without any edit here. A code listed here cannot also have a named case below, as
    // duplicate labels do not compile.
    case 1: case 2: case 3: case 5: case 7: case 14: case 18: case 19: case 20: case 21: case 22: case 23:
    case 25: case 27: case 28: case 29: case 30: case 32: case 33: case 36: case 37: case 38: case 62: case 63:
    case 68: case 69: case 70: case 71:
        return true;
    // Exactly one of the two buttons shows at a time: Ungroup for a single selected HM_PT_COMPLEX
    // part, Group for anything else. With nothing selected Group is the visible one, and
    // EnableAlignCommandsCore keeps it disabled until two objects are selected.
    case HmCmd_Group:
    case HmCmd_Ungroup:
    {
        int count = 0;
        const CHmPart* first = GetFirstSelectedForCommands(count, false);
        const bool oneGroup = count == 1 && first && first->m_nType == HM_PT_COMPLEX;
        return code == HmCmd_Ungroup ? oneGroup : !oneGroup;
    }
    case HmCmd_Layers:
        return m_pProject && m_pProject->GetFloor()->m_Layers.GetLayerCount() > 1;
    case HmCmd_BuildOnImage:
        return m_BkgScanPart.m_pPicture != nullptr;
    case HmCmd_ShoppingCart:
        return HM_GetTextureLibrary()->HasManufacturerItems();
    default:
        return false;
    }
}

// Says whether the button is shown and, through checkState, whether it is checked. The active
// editor is asked first, and the rules in the switch apply when it leaves the choice to them or
// when there is no editor.
bool CHmAppCore::IsContextToolbarButtonVisible(EHmMainToolbarButtonCode code, bool& checkState)
{
    // Cleared first because many paths return without setting it, among them the ones where the
    // editor decides.
    checkState = false;
    const CHmOptions* options = HM_GetOptions();
    const bool alignToFrame = options->bAlignWithRespectToRoom || options->bAlignWithRespectToDrawing;
    const int selected = GetSelCount();
    // The project or drawing counts as one more object to align with. One selected object and a
    // frame give 2, enough for aligning (more than 1); distributing (more than 2) takes two
    // objects with a frame or three without.
    const int nAlign = alignToFrame ? selected + 1 : selected;
    int n = 0;
    // Tagged objects are left out here, so a selection that starts with one gets the buttons of an
    // empty selection.
    const CHmPart* first = GetFirstSelectedForCommands(n, true);
    const int type = first ? first->m_nType : 0;

    if (m_pActiveEditor)
    {
        // The editor has three answers. Returning true shows the button, returning false with
        // useCoreRule cleared hides it, and returning false with the flag still set passes the
        // code on to the rules below.
        bool useCoreRule = true;
        if (m_pActiveEditor->IsContextToolbarButtonVisible(code, useCoreRule))
            return true;
        if (!useCoreRule)
            return false;
    }
    const bool wall = IsEditorActive(HmEditor_Wall);
    const bool side = IsEditorActive(HmEditor_Side);
    const bool pageLayout = IsEditorActive(HmEditor_PageLayout);
    const CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    switch (static_cast<int>(code))
    {
    case HmCmd_CopyProperties:
    case HmCmd_CtxCopyProperties:
        checkState = IsFormatPainterOn(m_nInterActionState);
        return n == 1;
    case HmCmd_ProjectProperties:
    case HmCmd_EditWalls:
    case HmCmd_RoomsInProject:
    case HmCmd_CtxRoomsInProject:
        return n == 0 && !pageLayout;
    case HmCmd_BestFit:
    case HmCmd_ZoomIn:
    case HmCmd_ZoomOut:
        return true;
    case HmCmd_BlackAndWhite:
        checkState = m_bBlackAndWhite;
        return true;
    case HmCmd_ShowAnnotations:
        checkState = m_bShowAnnotations;
        return true;
    case HmCmd_DrawFloorTextures:
        checkState = options->bDrawFloorTextures;
        return true;
    case HmCmd_ShowGrid:
        checkState = options->bShowGrid;
        return true;
    case HmCmd_ShowGridLabels:
        checkState = options->bShowGridLabels;
        return true;
    case HmCmd_ShowCaptions:
        checkState = options->bShowCaptions;
        return true;
    case HmCmd_CtxRemove: case HmCmd_Relocate: case HmCmd_Properties: case HmCmd_AlignOrDistribute:
    case HmCmd_SelectSameColor: case HmCmd_SelectSameType: case HmCmd_SetZToTerrain:
    case HmCmd_BringToFront: case HmCmd_BringForward: case HmCmd_SendBackward: case HmCmd_SendToBack:
        return n >= 1;
    case HmCmd_CtxGroup:
        return n > 1 && !wall && !side;
    case HmCmd_Ungroup:
        // Bit 4 of m_nLocked keeps a group from being taken apart; EnableAlignCommandsCore tests
        // the same bit for the main toolbar.
        return n == 1 && type == HM_PT_COMPLEX && !(first->m_nLocked & 4) && !wall && !side;
    case HmCmd_CtxEditFromSide:
        return n >= 1 && !side && CHmSideEditor::SideEditPossible();
    case HmCmd_Lock:
        // The check mark follows the first selected object alone, the same one ToggleLock goes by,
        // so the mark shows which way the next click will go.
        checkState = first && (first->m_nLocked & 1);
        return first && !wall;
    case HmCmd_LockSize:
        checkState = first && (first->m_nLocked & 2);
        return first && !wall && type != HM_PT_LABEL;
    case HmCmd_CtxCopy:
        return n >= 1 && !wall && !side;
    case HmCmd_Duplicate:
        // In the side editor a group is not offered for duplicating, even if it has the
        // capability.
        return first && first->HasCap(HM_CAP_DUPLICATE) && (!side || type != HM_PT_COMPLEX);
    case HmCmd_PlaceToLayer:
        return n >= 1 && floor && floor->m_Layers.GetLayerCount() > 1 && !wall;
    case HmCmd_EditPolygonPoints:
        return n == 1 && (type == HM_PT_POLYGON || type == HM_PT_POLYLINE) && !side;
    case HmCmd_DimensionThisWall:
        // The wall lookup stands last, so it runs only when the cheaper tests have passed.
        return !pageLayout && !g_pAppHelper->IsTouchOnlyDevice() && GetWallUnderPointer() >= 0;
    case HmCmd_DimensionObject:
        // The listed types cannot be dimensioned. With nothing selected the type is 0 and the
        // count test in the default branch keeps the button hidden.
        switch (type)
        {
        case HM_PT_LINE: case HM_PT_MEASLINE: case HM_PT_COMPASS: case HM_PT_LOGO: case HM_PT_ENTRTRIANGLE:
        case HM_PT_QRCODE: case HM_PT_POLYLINE: case HM_PT_LABEL:
            return false;
        default:
            return n >= 1;
        }
    case HmCmd_CtxSelectImage:
    {
        if (n != 1 || !first)
            return false;
        const int id = first->m_nLibObjID;
        // Apart from logos and billboard parts, an object qualifies by its library number, so this
        // list has to be kept in step with the library's numbering.
        return type == HM_PT_LOGO || id == 93 || id == 171 || id == 172 || id == 267 || id == 276 ||
               first->m_bWrl3dAsBillboard;
    }
    case HmCmd_FollowLink:
        return n == 1 && first && !first->m_sFileLink.IsEmpty();
    case HmCmd_CtxRotateLeft:
    case HmCmd_CtxRotateRight:
    case HmCmd_Rotate180:
        // Only the first object's capability is tested, though the command is run on the whole
        // selection. Mirroring follows the same pattern.
        return n >= 1 && first && first->HasCap(HM_CAP_ROTATABLE);
    case HmCmd_MirrorHorizontally:
    case HmCmd_MirrorVertically:
        return n >= 1 && first && first->HasCap(HM_CAP_MIRROR);
    case HmCmd_AddLabelHere:
        return n == 0;
    case HmCmd_FloorColor:
        return n == 0 && !pageLayout && GetRoomUnderPointer() != -1;
    case HmCmd_AlignRelativeToProject:
        checkState = options->bAlignWithRespectToRoom;
        return true;
    case HmCmd_AlignRelativeToDrawing:
        checkState = options->bAlignWithRespectToDrawing;
        return true;
    case HmCmd_AlignLeft: case HmCmd_AlignHCenter: case HmCmd_AlignRight:
    case HmCmd_AlignTop: case HmCmd_AlignVCenter: case HmCmd_AlignBottom:
        return nAlign > 1;
    case HmCmd_DistributeHorizontally:
    case HmCmd_DistributeVertically:
        return nAlign > 2;
    case HmCmd_OrderByZ:
        return n > 1;
    // A code without a case, such as HmCmd_SnapHorizontally, stays hidden unless the active editor
    // shows it.
    default:
        return false;
    }
}

// Works out the enabled and checked states that depend on the selection and pushes them to the
// GUI. It counts the selection without regard to the app tag, unlike the context toolbar. The two
// out parameters are optional: they return the count and the first part's type, which is 0 when
// there is no such part.
void CHmAppCore::EnableAlignCommandsCore(int* selCount, int* firstKind)
{
    int n = 0;
    const CHmPart* first = GetFirstSelectedForCommands(n, false);
    const int type = first ? first->m_nType : 0;
    const CHmOptions* options = HM_GetOptions();
    if (m_pActiveEditor)
    {
        // For these three codes the editor's visibility answer doubles as the enabled state.
        for (EHmMainToolbarButtonCode c : {HmCmd_Copy, HmCmd_Cut, HmCmd_Paste})
            Enable(c, m_pActiveEditor->IsMainToolbarButtonVisible(c));
        Enable(HmCmd_EditFromSide, false);
    }
    else
    {
        Enable(HmCmd_Copy, n > 0);
        Enable(HmCmd_Cut, n > 0);
        Enable(HmCmd_Paste, true);
        Enable(HmCmd_EditFromSide, n > 0);
    }
    // Only the wall and terrain editors are asked about selecting and deselecting. Under any other
    // editor, as with none, the floor's parts and the selection count decide.
    if (m_pActiveEditor && (IsEditorActive(HmEditor_Wall) || IsEditorActive(HmEditor_Terrain)))
    {
        Enable(HmCmd_SelectAll, m_pActiveEditor->IsMainToolbarButtonVisible(HmCmd_SelectAll));
        Enable(HmCmd_Deselect, m_pActiveEditor->IsMainToolbarButtonVisible(HmCmd_Deselect));
    }
    else
    {
        Enable(HmCmd_SelectAll, m_pProject && m_pProject->GetFloor()->GetPartCount() >= 1);
        Enable(HmCmd_Deselect, n > 0);
    }
    Enable(HmCmd_Group, !IsEditorActive(HmEditor_Wall) && n > 1);
    // Neither the type nor the count is tested here; without an active editor,
    // IsMainToolbarButtonVisible shows the button only for a single group.
    Enable(HmCmd_Ungroup, first && !(first->m_nLocked & 4));
    Enable(HmCmd_CopyProperties, n == 1);
    Check(HmCmd_CopyProperties, IsFormatPainterOn(m_nInterActionState));
    // Snapping takes two objects whatever the frame options say, whereas the align limits below
    // drop by one with a frame.
    Enable(HmCmd_SnapHorizontally, n > 1);
    Enable(HmCmd_SnapVertically, n > 1);
    // Aligning to the project or the drawing needs one object less.
    const int alignFrom = options->bAlignWithRespectToRoom || options->bAlignWithRespectToDrawing ? 0 : 1;
    // With a frame one object is enough, without one it takes two, the same limits as nAlign > 1
    // in IsContextToolbarButtonVisible. The loop relies on the codes from HmCmd_AlignLeft to
    // HmCmd_AlignBottom having no others in between.
    for (int c = HmCmd_AlignLeft; c <= HmCmd_AlignBottom; ++c)
        Enable(Cmd(c), n > alignFrom);
    // Distributing needs one object more than aligning: two with a frame, three without.
    Enable(HmCmd_DistributeHorizontally, n > alignFrom + 1);
    Enable(HmCmd_DistributeVertically, n > alignFrom + 1);
    Check(HmCmd_AlignRelativeToProject, options->bAlignWithRespectToRoom);
    Check(HmCmd_AlignRelativeToDrawing, options->bAlignWithRespectToDrawing);
    for (EHmMainToolbarButtonCode c : {HmCmd_SendToBack, HmCmd_SendBackward, HmCmd_BringForward, HmCmd_BringToFront})
        Enable(c, n > 0);
    Enable(HmCmd_OrderByZ, n > 1);
    if (selCount)
        *selCount = n;
    if (firstKind)
        *firstKind = type;
}

// Goes through the whole list so that the tool checked before is unchecked. A code that is not in
// kMouseTools leaves every tool unchecked.
void CHmAppCore::CheckMouseStateToolbarButtons(EHmMainToolbarButtonCode code)
{
    for (EHmMainToolbarButtonCode c : kMouseTools)
        Check(c, c == code);
}

// Brings the view items in line with the options. It changes no option itself, so it can be called
// at any time after one has changed.
void CHmAppCore::CheckViewMenuItems()
{
    const CHmOptions* options = HM_GetOptions();
    Check(HmCmd_DrawFloorTextures, options->bDrawFloorTextures);
    Check(HmCmd_ShowGrid, options->bShowGrid);
    // Labels depend on the grid: with the grid off the item is disabled and unchecked, but
    // bShowGridLabels keeps its value, so the mark returns with the grid. The side editor disables
    // the item without touching the mark.
    Enable(HmCmd_ShowGridLabels, options->bShowGrid && !IsEditorActive(HmEditor_Side));
    Check(HmCmd_ShowGridLabels, options->bShowGrid && options->bShowGridLabels);
    Check(HmCmd_ShowCaptions, options->bShowCaptions);
}
