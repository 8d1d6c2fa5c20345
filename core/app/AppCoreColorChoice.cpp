// The core's side of the one colour and material dialog: the colours offered
// as used, the texture files taken into the project after a choice, the
// home-screen picker that shows the surface last pointed at, and the steps
// after the object properties dialog and after a new picture was chosen.

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Decimal.h"
#include "foundation/Utils.h"
#include "graphics/GroupColors.h"
#include "graphics/Materials.h"
#include "graphics/PicBuf.h"
#include "objects/Parts.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"

#include <iterator>

namespace {

// The colour dialog's answers.
constexpr int kColorDlgConfirmed = 0;

// Passed where there is no line colour to offer beside the chosen one, as for rooms and object
// fronts.
constexpr unsigned kNoSecondColor = HM_COLOR_UNSET;

// Looks up a dialog caption in the current language, with the English text handed along for the
// lookup.
CHmString DlgText(const char* section, int item, const char* english)
{
    CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->GetDlgIndex(section), item, english);
}

// Replaces the part's picture by one it now holds a reference to.
void SetPicture(CHmPart& part, CHmPicBuf* picture)
{
    // The part already holds one reference to this picture, so the extra one that came with the
    // call is given back. Otherwise the picture would never be freed.
    if (part.m_pPicture == picture)
    {
        picture->Release();
        return;
    }
    if (part.m_pPicture)
        part.m_pPicture->Release();
    part.m_pPicture = picture;
}

double PictureAspect(const CHmPicBuf& picture)
{
    // Height over width: a picture of 400 by 300 gives 0.75. A picture without width counts as
    // square, which avoids a division by zero.
    return picture.m_nWidth < 1 ? 1.0 : static_cast<double>(picture.m_nHeight) / picture.m_nWidth;
}

} // namespace

// The common path of the colour choices here: it prepares the parameters, counts the colours in
// use, runs the dialog and finalises a confirmed answer. It returns false when the dialog does not
// report confirmation, and callers then change nothing.
bool CHmAppCore::ExecuteCommonColorDialog(CHmColorDialogParams* params)
{
    if (!params)
        return false;
    if (params->m_bShowAppearance)
    {
        // With a full appearance, its first material overrides whatever the caller put in the
        // single colour, texture and transparency fields, so both views of the choice start out
        // equal.
        const CHmMaterial& first = params->m_Appearance.m_Material1;
        params->m_nColor = first.m_nColor;
        params->m_sTexture = first.m_sTexture;
        params->m_nTransparency = first.m_nTransparency;
        params->m_bShowTexture = true;
    }
    // Every opening counts the current floor's colours once more, so that
    // those in use climb the dialog's suggestions.
    if (CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr)
    {
        for (const CHmPart& part : floor->m_Parts)
        {
            if (!part.m_bUsed)
                continue;
            CHmUtils::AddIncColor(part.m_clLineColor, 0, CHmString(), false, true);
            CHmUtils::AddIncColor(&part.m_AppearFill, false, true);
            CHmUtils::AddIncColor(part.m_clTextColor, 0, CHmString(), false, true);
            CHmUtils::AddIncColor(&part.m_AppearFront, false, true);
        }
        // Room floors and wall surfaces are counted only when the dialog edits a full appearance.
        if (params->m_bShowAppearance)
        {
            if (m_pFloorPlan)
                for (const CHmFloorRegion& room : m_pFloorPlan->m_Rooms)
                    CHmUtils::AddIncColor(&room.m_FloorAppearance, false, true);
            for (const CHmAppearance& appearance : floor->m_Walls.m_Appearances)
                CHmUtils::AddIncColor(&appearance, false, true);
        }
    }
    // With a delegate the dialog's OK has finalised and applied already.
    const CHmColorDialogParams given = *params;
    if (g_pAppHelper->ColorSelectDlg(params) != kColorDlgConfirmed)
        return false;
    FinalizeCommonColorDialog(params, &given);
    return true;
}

// Wraps separate values into dialog parameters. Each pointer is both input and output, and a null
// one leaves its part of the dialog unrequested. Only the colour is required, and nothing is
// written back after a cancelled dialog.
bool CHmAppCore::ExecuteCommonColorDialog(const CHmString& title, unsigned* colour, EHmFillStyle* fillStyle,
                                          bool fillStyleMode, int* transparency, CHmString* texture,
                                          unsigned secondColour, CHmAppearance* appearance, int flags)
{
    if (!colour)
        return false;
    CHmColorDialogParams params;
    params.m_nColor = *colour;
    if (fillStyle)
    {
        params.m_nFillStyle = *fillStyle;
        params.m_bShowStyle = true;
    }
    if (transparency)
    {
        params.m_nTransparency = *transparency;
        params.m_bShowTransparency = true;
    }
    if (texture)
    {
        params.m_sTexture = *texture;
        params.m_bShowTexture = true;
    }
    if (appearance)
    {
        params.m_Appearance = *appearance;
        params.m_bShowAppearance = true;
    }
    params.m_bFillStyleMode = fillStyleMode;
    params.m_sTitle = title;
    params.m_nSecondColor = secondColour;
    params.m_nFlags = flags;
    if (!ExecuteCommonColorDialog(&params))
        return false;
    *colour = params.m_nColor;
    if (fillStyle)
        *fillStyle = static_cast<EHmFillStyle>(params.m_nFillStyle);
    if (transparency)
        *transparency = params.m_nTransparency;
    if (texture)
        *texture = params.m_sTexture;
    // Copied last on purpose of order: a caller may pass pointers into this same appearance, as
    // SelectColorForRegion does, and the full appearance then has the final word.
    if (appearance)
        *appearance = params.m_Appearance;
    return true;
}

// Takes the chosen textures into the project and records the choice among the used colours.
// Without given values, each texture counts as picked by the user.
void CHmAppCore::FinalizeCommonColorDialog(CHmColorDialogParams* params, const CHmColorDialogParams* given)
{
    if (!params)
        return;
    // A texture the user picked in the dialog is taken whatever it holds;
    // one the dialog was given (a library object's) only when the project
    // may carry it.
    const auto picked = [given](const CHmString& file, const CHmString& before) { return !given || file != before; };
    if (m_pProject)
    {
        // The two material textures and the single texture are handled alike; this order must
        // match the array of earlier names below.
        CHmString* files[] = {&params->m_Appearance.m_Material1.m_sTexture,
                              &params->m_Appearance.m_Material2.m_sTexture, &params->m_sTexture};
        const CHmString before[] = {given ? given->m_Appearance.m_Material1.m_sTexture : CHmString(),
                                    given ? given->m_Appearance.m_Material2.m_sTexture : CHmString(),
                                    given ? given->m_sTexture : CHmString()};
        // The project may answer with another name for the file, so the result replaces the name
        // in the parameters. This must precede the table item below, which copies those names.
        for (size_t i = 0; i < std::size(files); ++i)
            *files[i] = m_pProject->AddFileToProject(*files[i], picked(*files[i], before[i]));
    }
    CHmMatTableItem item;
    item.m_Appearance.m_Material1.m_nColor = params->m_nColor;
    if (params->m_bShowTransparency)
        item.m_Appearance.m_Material1.m_nTransparency = params->m_nTransparency;
    if (params->m_bShowTexture)
        item.m_Appearance.m_Material1.m_sTexture = params->m_sTexture;
    // A full appearance replaces the single values set above, so this assignment has to stay last.
    if (params->m_bShowAppearance)
        item.m_Appearance = params->m_Appearance;
    CHmUtils::AddIncColor(&item, true, false);
}

// Points the picker at a surface and keeps a copy of its look. Widget 3 is a room, 1 an object's
// fill, 2 an object's front and 0 no surface. An item that cannot be found leaves the look reset
// and both captions empty.
void CHmAppCore::SetHomeScreenEditPicker(int widget, int item)
{
    m_nHomePickerWidget = widget;
    m_nHomePickerItem = item;
    m_nHomePickerFillStyle = static_cast<EHmFillStyle>(0);
    m_HomePickerAppear.Reset();
    CHmString caption, buttonCaption;
    if (widget == 3)
    {
        if (CHmFloorRegion* room = m_pFloorPlan ? m_pFloorPlan->SafeGetRegion(item) : nullptr)
        {
            m_HomePickerAppear = room->m_FloorAppearance;
            caption = DlgText("RoomPropertiesDlg", 4, "Floor color:");
            buttonCaption = DlgText("RoomPropertiesDlg", 9, "Wall color:");
            // The caption is shared with a dialog label, so its colon is removed: "Wall color:"
            // becomes "Wall color".
            buttonCaption = buttonCaption.ReplaceAll(":", "");
        }
    }
    else if (widget == 1)
    {
        if (CHmPart* part = m_pProject ? m_pProject->GetFloor()->SafeGetPart(item) : nullptr)
        {
            // Callers ask for widget 1 for any object; an enabled front colour turns that into 2
            // here, so the front takes precedence over the fill.
            if (part->HasCap(HM_CAP_FRONT_COLOR) && part->m_bFrontColorEnable)
            {
                m_nHomePickerWidget = 2;
                m_HomePickerAppear = part->m_AppearFront;
                caption = DlgText("ObjectPropertiesDlg", 40, "Front:");
            }
            else if (!part->HasCap(HM_CAP_FILL))
            {
                m_nHomePickerWidget = 0;
            }
            else
            {
                m_HomePickerAppear = part->m_AppearFill;
                m_nHomePickerFillStyle = static_cast<EHmFillStyle>(part->m_nFillStyle);
                // Only the fill case sets this colour, which the dialog later receives as the
                // second colour.
                m_nHomePickerColor = part->m_clLineColor;
                caption = DlgText("ObjectPropertiesDlg", 12, "Fill:");
            }
            buttonCaption = DlgText("ObjectPropertiesDlg", 1, "Object Properties");
        }
    }
    g_pAppHelper->UpdateHomeEditPicker(caption, buttonCaption);
}

void CHmAppCore::HomeScreenEditPropertiesClicked()
{
    if (m_nHomePickerWidget == 1 || m_nHomePickerWidget == 2)
        ShowProperties(nullptr);
    else if (m_nHomePickerWidget == 3)
        ShowRoomsTuningDialog(m_nHomePickerItem);
}

// Opens the dialog for the surface the picker shows and writes a confirmed choice to that object
// or room. The picker's own copy is edited first and then assigned to the target.
void CHmAppCore::SelectColorForHomeScreenEditPicker(const CHmString& title)
{
    if (!m_pProject)
        return;
    CHmFloor* floor = m_pProject->GetFloor();
    const int widget = m_nHomePickerWidget;
    const int item = m_nHomePickerItem;
    unsigned colour = m_HomePickerAppear.m_Material1.m_nColor;
    int transparency = m_HomePickerAppear.m_Material1.m_nTransparency;
    CHmString texture = m_HomePickerAppear.m_Material1.m_sTexture;
    EHmFillStyle fillStyle = m_nHomePickerFillStyle;
    EHmFillStyle* fillStylePtr = nullptr;
    unsigned secondColour = kNoSecondColor;
    int flags = 0;
    if (widget == 1 || widget == 2)
    {
        if (widget == 1)
        {
            fillStylePtr = &fillStyle;
            // The object's line colour goes along with the fill only; a front has none to offer.
            secondColour = m_nHomePickerColor;
        }
        // Objects may have been removed since the picker was set. An index past the end clears the
        // picker instead of opening the dialog.
        if (item >= floor->GetPartCount())
        {
            SetHomeScreenEditPicker(0, -1);
            return;
        }
        const CHmPart* part = floor->SafeGetPart(item);
        // Objects that cannot tile their fill do not get the tiling page.
        if (part && !part->HasCap(HM_CAP_TILED_FILL))
            flags = CHmColorDialogParams::FlagHideTilingPage;
    }
    else if (widget == 3)
    {
        flags = CHmColorDialogParams::FlagTextureInPlan;
    }
    if (!ExecuteCommonColorDialog(title, &colour, fillStylePtr, true, &transparency, &texture, secondColour,
                                  &m_HomePickerAppear, flags))
        return;
    // Comes after the dialog, so a cancelled choice leaves no undo step, and before the object or
    // room is changed.
    CatchUndoRoom(true);
    const bool textureChanged = texture != m_HomePickerAppear.m_Material1.m_sTexture;
    if (fillStylePtr)
        m_nHomePickerFillStyle = fillStyle;
    CHmPart* part = floor->SafeGetPart(item);
    if (widget == 2 && part)
    {
        part->m_AppearFront = m_HomePickerAppear;
        part->InvalidateCache();
    }
    else if (widget == 3)
    {
        CHmFloorRegion* room = m_pFloorPlan ? m_pFloorPlan->SafeGetRegion(item) : nullptr;
        // The room may no longer exist, in which case the picker is cleared.
        if (!room)
        {
            SetHomeScreenEditPicker(0, -1);
            return;
        }
        room->m_FloorAppearance = m_HomePickerAppear;
        // The room object belongs to the working floor plan; its definition has to be written back
        // to the floor for the change to be kept there.
        SaveRoomDefinitionsToFloor();
    }
    else if (widget == 1 && part)
    {
        part->m_AppearFill = m_HomePickerAppear;
        part->m_nFillStyle = m_nHomePickerFillStyle;
        if (textureChanged && part->HasCap(HM_CAP_PICTURE))
        {
            if (CHmPicBuf* picture =
                    CHmPicBuf::CreateFromFile(part->m_AppearFill.m_Material1.m_sTexture, CHmPicBuf::LoadQualityNormal))
            {
                // Read before SetPicture, which hands the reference over to the part.
                const double aspect = PictureAspect(*picture);
                SetPicture(*part, picture);
                // An object 80 wide with a picture aspect of 0.75 becomes 60 high; one that need
                // not keep its aspect retains its size.
                if (part->KeepAspect())
                    part->m_dHeight = aspect * part->m_dWidth;
            }
        }
        // Has to follow the assignments above, since the sub-parts take over the values the whole
        // object now has.
        if (part->m_nType == HM_PT_COMPLEX)
            part->SetPropertiesToSubParts();
        part->InvalidateCache();
    }
    g_pAppHelper->DrawRoom(nullptr);
    g_pAppHelper->UpdateHomeEditPicker(CHmString(), CHmString());
}

// Stores the working floor plan's definition in the floor. Any change to a room's look needs this
// call, or the floor keeps the earlier definition.
void CHmAppCore::SaveRoomDefinitionsToFloor()
{
    if (!m_pProject || !m_pFloorPlan)
        return;
    CHmFloor* floor = m_pProject->GetFloor();
    floor->m_FloorPlanDef = m_pFloorPlan->Save();
    // A floor of one room is that room: the floor's own look follows it.
    if (m_pFloorPlan->m_Rooms.size() == 1)
        floor->m_FloorAppear = m_pFloorPlan->m_Rooms[0].m_FloorAppearance;
}

void CHmAppCore::SelectColorForRegion(int room)
{
    if (!m_pFloorPlan || room < 0 || room >= static_cast<int>(m_pFloorPlan->m_Rooms.size()))
        return;
    // A reference into the working plan, so a confirmed dialog changes the room at once, while a
    // cancelled one leaves it untouched.
    CHmAppearance& appearance = m_pFloorPlan->m_Rooms[static_cast<size_t>(room)].m_FloorAppearance;
    if (!ExecuteCommonColorDialog(DlgText("RoomPropertiesDlg", 4, "Floor Color"), &appearance.m_Material1.m_nColor,
                                  nullptr, true, nullptr, &appearance.m_Material1.m_sTexture, kNoSecondColor,
                                  &appearance, CHmColorDialogParams::FlagTextureInPlan))
        return;
    // Runs while the floor still holds its earlier definition, before the next call replaces it.
    CatchUndoRoom(true);
    SaveRoomDefinitionsToFloor();
    g_pAppHelper->DrawRoom(nullptr);
    // The picker follows the room only if it showed a room or nothing; one that shows an object
    // stays with it.
    if (m_nHomePickerWidget == 0 || m_nHomePickerWidget == 3)
        SetHomeScreenEditPicker(3, room);
}

// Brings the screen and selection up to date after the properties dialog. This is done for any
// result, since only the return value depends on OK.
bool CHmAppCore::FinalizeObjectProperties(EHmDlgResult result, CHmPart*, bool userLibraryChanged)
{
    if (userLibraryChanged)
    {
        m_UserLibrary.ReloadUserLibrary();
        g_pAppHelper->LibRebuildOnUserLibChange(false);
    }
    PartSelectionCollect();
    // The picker holds a copy of the object's look, which the dialog may have changed, so it is
    // set again.
    if (m_nFirstSelected >= 0)
        SetHomeScreenEditPicker(1, m_nFirstSelected);
    g_pAppHelper->DrawRoom(nullptr);
    m_nInterActionState = HmInterAction_None;
    g_pAppHelper->RefreshMainViewCursor();
    g_pAppHelper->OnPartListingChange();
    return result == HM_DLG_OK;
}

// Fits an object to the picture file named by its fill texture and returns whether that picture
// could be loaded. Only picture objects, billboards and the listed library ids are handled;
// anything else returns false unchanged. With refresh off, the caller has to redraw.
bool CHmAppCore::AfterNewPictureSelectedForObject(CHmPart* part, double width, bool refresh)
{
    if (!part)
        return false;
    const int id = part->m_nLibObjID;
    const bool billboard = part->m_bWrl3dAsBillboard;
    const bool isPicture = part->m_nType == HM_PT_LOGO;
    if (!isPicture && id != 93 && id != 171 && id != 172 && id != 267 && id != 276 && !billboard)
        return false;
    const CHmString file = part->m_AppearFill.m_Material1.m_sTexture;
    // The returned reference must end up in SetPicture or be released on each path below.
    CHmPicBuf* picture = CHmPicBuf::CreateFromFile(
        file, part->HasCap(HM_CAP_PICTURE) ? CHmPicBuf::LoadQualityNormal : CHmPicBuf::LoadQualitySmall);
    const bool loaded = picture != nullptr;
    auto applyMeanColour = [&]() {
        unsigned mean = 0;
        // The colour stays as it was when no mean can be found.
        if (CHmUtils::GetMeanTextureColor(file, mean))
            part->m_AppearFill.m_Material1.m_nColor = mean;
    };
    if (loaded)
    {
        const double aspect = PictureAspect(*picture);
        if (isPicture)
        {
            SetPicture(*part, picture);
            part->m_dHeight = aspect * part->m_dWidth;
        }
        else
        {
            // Taken before the width is replaced, as it must describe the old shape. Width 100 and
            // depth 50 give 2, so a new width of 80 leads to a depth of 40.
            const double ratio = part->m_dHeight != 0.0 ? part->m_dWidth / part->m_dHeight : 0.0;
            if (!billboard)
                applyMeanColour();
            // A width of zero or less means that the present one is kept.
            if (width > 0.0)
                part->m_dWidth = width;
            if (id == 93 || id == 276 || billboard)
            {
                SetPicture(*part, picture);
                // These objects stand upright, so the picture's proportion sets their vertical
                // height: width 80 and aspect 0.75 give 60 before rounding.
                part->m_dZHeight = DblRound2x(aspect * part->m_dWidth);
                // An object of no depth has no proportion to keep.
                if (part->KeepAspect() && ratio != 0.0)
                    part->m_dHeight = part->m_dWidth / ratio;
            }
            else
            {
                // For the remaining ids the picture lies in the plan, so its proportion sets the
                // depth and the old ratio is not used.
                part->m_dHeight = aspect * part->m_dWidth;
                if (part->HasCap(HM_CAP_PICTURE))
                    SetPicture(*part, picture);
                else
                    picture->Release();
            }
        }
    }
    else if (!isPicture && !billboard)
    {
        applyMeanColour();
    }
    part->InvalidateCache();
    if (!refresh || !m_pProject)
        return loaded;
    CHmFloor* floor = m_pProject->GetFloor();
    // The picker is renewed only if it would show this object; otherwise it keeps the surface it
    // has.
    if (loaded && m_nFirstSelected >= 0 && floor->SafeGetPart(m_nFirstSelected) == part)
        SetHomeScreenEditPicker(1, m_nFirstSelected);
    // The object's size may have changed, so the selection is gathered again before drawing.
    m_Selection.Collect(floor, m_dZoom);
    g_pAppHelper->DrawRoom(nullptr);
    return loaded;
}
