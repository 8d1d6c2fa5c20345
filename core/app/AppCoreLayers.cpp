// Annotating the current floor: its layers, the area labels of its rooms and
// the dimension lines of objects and walls.

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "graphics/ADrawingDC.h"
#include "objects/Parts.h"
#include "walls/FloorPlan.h"
#include "walls/PartTypeNames.h"
#include "walls/Walls.h"

namespace {

constexpr uint32_t kNoFill = 0xEFFFFFFFu;
// Passed to DimensionWall as the tag of the lines it makes. It is a bit of m_nAppTag, so a later
// run can tell these lines from ones the user drew.
constexpr int kWallDimLineTag = 0x1;
// Below this a base zoom is no scale at all; sizes are then left undivided.
constexpr double kTinyZoom = 1e-7;

// The area labels grow by this over their text.
constexpr double kLabelMargin = 1.1;

// A line counts only while its tag bit is set: DimensionAllWalls turns one into an ordinary line
// by clearing m_nAppTag, after which this returns false.
bool IsWallDimLine(const CHmPart& part)
{
    return part.m_bUsed && part.m_nType == HM_PT_MEASLINE && (part.m_nAppTag & kWallDimLineTag) != 0;
}

// A region of -1 marks a free label that belongs to no room. m_bUsed is not tested, so a label
// already deleted matches too; InsertAreaLabels only clears that flag, so this changes nothing
// there.
bool IsAreaLabel(const CHmPart& part)
{
    return part.m_nType == HM_PT_LABEL && part.m_nSnapRegion != -1;
}

// The result is used as a divisor, so a project with base zoom 0 must give 1.0 here.
double UsableBaseZoom(const CHmProject& project)
{
    return project.m_dBaseZoom >= kTinyZoom ? project.m_dBaseZoom : 1.0;
}

// Project units squared to the statistics unit squared.
double AreaFactor(const CHmProject& project, int statisticsUnit)
{
    // The ratio converts lengths, so areas need its square. With calibrations 1 and 100 the ratio
    // is 0.01 and the factor 0.0001, and an area of 250000 becomes 25.
    const double ratio = CHmUnits::GetUnitCal(project.m_nUnit) / CHmUnits::GetUnitCal(statisticsUnit);
    return ratio * ratio;
}

// The caption font made 4 points larger, at the size it is measured with.
CHmFont AreaLabelFont(const CHmProject& project)
{
    CHmFont font = project.m_CaptionFont;
    font.m_dSize += 4.0;
    return font;
}

// The room's own name wins over fallbackName. When both are empty the text is the area alone,
// without an empty first line above it.
CHmString AreaLabelText(const CHmFloorRegion& room, const CHmString& fallbackName, double factor, int unit)
{
    CHmString text = room.m_sName.IsEmpty() ? fallbackName : room.m_sName;
    if (!text.IsEmpty())
        text += "\n";
    text += HM_DblFormatAreaValue(room.m_InnerPolygon.GetArea() * factor, unit);
    return text;
}

// A measuring context of its own; null where the platform offers none.
struct SHmMeasuringDC
{
    SHmMeasuringDC() : dc(CHmDC::CreateNewDC(1000, 1000, true)) {}
    std::unique_ptr<CHmDC> dc;
};

// The label's size from its text measured at the font's full size: the
// label's own font is stored already divided by the base zoom, and the
// measuring context takes whole point sizes only, so the division comes
// after the measuring, once.
void SizeAreaLabel(CHmDC* dc, CHmPart& label, const CHmFont& measuringFont, double baseZoom)
{
    // Without a measuring context the label keeps the size it already has.
    if (!dc)
        return;
    dc->SelectFont(measuringFont);
    // Only a starting box: the text's extent is read back from it after DrawText.
    HmRECT box{0, 0, 1000, 500};
    dc->DrawText(label.m_sCaption, box, 0x404, 0, false);
    dc->SelectOldFont();
    // A text 200 wide at base zoom 2 gives a label 200 * 1.1 / 2 = 110 wide.
    label.m_dWidth = (box.right - box.left) * kLabelMargin / baseZoom;
    label.m_dHeight = (box.bottom - box.top) * kLabelMargin / baseZoom;
}

} // namespace

void CHmAppCore::AddNewLayer(const CHmString& name)
{
    if (!m_pProject)
        return;
    // The undo state is caught before the layer list changes, so that it holds the old list. The
    // other methods here keep the same order.
    CatchUndoRoom(true);
    CHmViewLayers& layers = m_pProject->GetFloor()->m_Layers;
    // The count before the insertion is also the index of the layer about to be added. With three
    // layers, 0 to 2, the new one is number 3: an empty name becomes "Layer 3" and
    // SetActiveLayer(3) selects it.
    const int n = layers.GetLayerCount();
    CHmString layerName = name;
    if (layerName.IsEmpty())
        layerName = HM_GetLoc()->LocalizeMessage(56, "Layer") + " " + CHmString(n);
    layers.AddLayer(layerName);
    layers.SetActiveLayer(n);
}

// Gathers the used labels of the floor, area labels included, since both kinds share the type
// HM_PT_LABEL. The layer is added even if there is no label to move.
void CHmAppCore::MoveCaptionsToNewLayer()
{
    if (!m_pProject)
        return;
    CatchUndoRoom(true);
    CHmFloor* floor = m_pProject->GetFloor();
    // Must be read before AddLayer, as it serves as the index of the new layer.
    const int n = floor->m_Layers.GetLayerCount();
    floor->m_Layers.AddLayer(HM_GetLoc()->LocalizeMessage(83, "Labels"));
    g_pAppHelper->BuildLayersSubMenu(true);
    for (CHmPart& part : floor->m_Parts)
        if (part.m_bUsed && part.m_nType == HM_PT_LABEL)
            part.m_nLayer = n;
    g_pAppHelper->DrawRoom(nullptr);
}

void CHmAppCore::SetLayerVisible(int layer, bool visible)
{
    if (!m_pProject)
        return;
    CHmViewLayers& layers = m_pProject->GetFloor()->m_Layers;
    // Asking for the state the layer already has leaves no undo step, keeps the selection and
    // causes no redraw.
    if (layers.IsLayerVisible(layer) == visible)
        return;
    // While an editor is active, switching a layer adds no undo step of its own.
    if (!m_pActiveEditor)
        CatchUndoRoom(true);
    layers.SetVisible(layer, visible);
    // Otherwise objects of a layer just hidden could stay selected and be changed unseen.
    ClearSelection(false);
    g_pAppHelper->DrawRoom(nullptr);
    g_pAppHelper->OnPartListingChange();
}

// Puts four dimension lines round each selected object, one along each side, turned with the
// object. The lines are free parts and do not follow the object afterwards.
void CHmAppCore::DimensionSelectedObjects()
{
    if (!m_pProject)
        return;
    CatchUndoRoom(true);
    CHmFloor* floor = m_pProject->GetFloor();
    // The new lines are appended: the loop stops at the objects that were
    // there before, and reads each one before adding its lines.
    const size_t count = floor->m_Parts.size();
    for (size_t i = 0; i < count; ++i)
    {
        CHmPart& part = floor->m_Parts[i];
        if (!part.m_bUsed || !part.m_bSelected)
            continue;
        // Size, rotation and corners are copied out because AddDimLine adds to the list that part
        // refers into; part must not be read once the first line is added.
        const double w = part.m_dWidth;
        // A door's own m_dHeight is not used: all four of its lines get the width as their length.
        const double h = part.m_nType == HM_PT_DOOR ? w : part.m_dHeight;
        const double rho = part.m_dRotation;
        HmPOINT corners[4];
        std::copy_n(part.GetCachedRect(0, 0, 1.0), 4, corners);
        struct SSide
        {
            int across, down;
            double turn, length;
        };
        // The corners are taken in turn round the object, each starting the side that leads to the
        // next. An 80 by 60 object rotated by 30 gets lines at -60, 30, 120 and 210 degrees with
        // lengths 80, 60, 80 and 60.
        const SSide sides[] = {{0, 0, -90.0, w}, {1, 0, 0.0, h}, {1, 1, 90.0, w}, {0, 1, 180.0, h}};
        for (const SSide& side : sides)
        {
            HmPOINT start{};
            CHmPart::GetPointInRectL(&start, corners, side.across, 1, side.down, 1);
            // Wall -1 and tag 0 leave the line attached to no wall, so DimensionAllWalls neither
            // counts nor removes it.
            const int index = CHmWallEditor::AddDimLine(floor, "~~", -1, 0, m_pProject->m_dBaseZoom,
                                                        m_pProject->m_nUnit);
            CHmPart* line = floor->SafeGetPart(index);
            line->m_dPosX = start.x;
            line->m_dPosY = start.y;
            line->m_dRotation = rho + side.turn;
            // The length of a dimension line is its m_dHeight.
            line->m_dHeight = side.length;
            line->InvalidateCache();
        }
    }
    g_pAppHelper->DrawRoom(nullptr);
}

// Replaces the area labels of the floor by one new label per room, centred in it. Each label keeps
// its room's index, through which UpdateAreaLabels later finds the room again.
void CHmAppCore::InsertAreaLabels(bool numberUnnamed, int statisticsUnit)
{
    if (!m_pProject || !m_pFloorPlan)
        return;
    // A negative unit stands for the project's own statistics unit.
    const int unit = statisticsUnit < 0 ? m_pProject->GetStatisticalUnit() : statisticsUnit;
    const double factor = AreaFactor(*m_pProject, unit);
    const double baseZoom = UsableBaseZoom(*m_pProject);
    const CHmFont measuringFont = AreaLabelFont(*m_pProject);
    // Two sizes of one font: a caption font of 12 points is measured at 16, and at base zoom 2 the
    // label stores it at 8.
    CHmFont labelFont = measuringFont;
    labelFont.m_dSize /= baseZoom;
    SHmMeasuringDC measuring;

    CatchUndoRoom(true);
    CHmFloor* floor = m_pProject->GetFloor();
    // Without this a second run would lay new labels over the old ones. Labels with region -1
    // stay.
    for (CHmPart& part : floor->m_Parts)
        if (IsAreaLabel(part))
            part.m_bUsed = false;

    CHmLocalize* loc = HM_GetLoc();
    const CHmString roomWord = loc->LocalizeDlgString(loc->GetDlgIndex("RoomMngDlg"), 9, "Room");
    for (size_t r = 0; r < m_pFloorPlan->m_Rooms.size(); ++r)
    {
        const CHmFloorRegion& room = m_pFloorPlan->m_Rooms[r];
        // Numbers count from 1, so the unnamed room at index 2 becomes "Room 3". Named rooms use
        // up a number too.
        const CHmString fallback =
            numberUnnamed ? roomWord + " " + CHmString(static_cast<int>(r) + 1) : CHmString();
        CHmPart* label = floor->GetNewObject(nullptr, false);
        label->m_nType = HM_PT_LABEL;
        label->m_nSnapRegion = static_cast<int>(r);
        label->m_dZHeight = 0.0;
        label->m_bUsed = true;
        label->m_nLayer = floor->m_Layers.GetActiveLayer();
        label->m_sCaption = AreaLabelText(room, fallback, factor, unit);
        label->m_clLineColor = 1;
        label->SetFillColor(kNoFill);
        // The label owns its font, so the one it came with is freed before a new copy is stored.
        delete label->m_pFont;
        label->m_pFont = new CHmFont(labelFont);
        // Needs the caption set above, and must come before the position, which is worked out from
        // the size.
        SizeAreaLabel(measuring.dc.get(), *label, measuringFont, baseZoom);
        CHmDRect bounds;
        const CHmDPoint centre = room.GetInnerNoHolesCentroid(&bounds);
        // The position is the top left corner: a centre at 300 and a width of 110 give 245.
        label->m_dPosX = centre.x - label->m_dWidth / 2.0;
        label->m_dPosY = centre.y - label->m_dHeight / 2.0;
        label->InvalidateCache();
    }
    // The new labels lie on the active layer and would not be seen if it stayed hidden.
    const int active = floor->m_Layers.GetActiveLayer();
    if (!floor->m_Layers.IsLayerVisible(active))
        floor->m_Layers.SetVisible(active, true);
    g_pAppHelper->DrawRoom(nullptr);
}

// Brings the captions of existing area labels up to date with their rooms. It adds and removes no
// labels, and neither catches an undo state nor redraws.
void CHmAppCore::UpdateAreaLabels()
{
    if (!m_pProject || !m_pFloorPlan)
        return;
    const int unit = m_pProject->GetStatisticalUnit();
    const double factor = AreaFactor(*m_pProject, unit);
    const double baseZoom = UsableBaseZoom(*m_pProject);
    // Created only at the first caption that has changed, so a pass without changes makes no
    // measuring context.
    std::unique_ptr<SHmMeasuringDC> measuring;
    const int rooms = static_cast<int>(m_pFloorPlan->m_Rooms.size());
    for (CHmPart& part : m_pProject->GetFloor()->m_Parts)
    {
        // The stored index may lie past the end when the plan now has fewer rooms; such a label is
        // left as it is.
        if (!part.m_bUsed || part.m_nType != HM_PT_LABEL || part.m_nSnapRegion < 0 || part.m_nSnapRegion >= rooms)
            continue;
        const CHmString text =
            AreaLabelText(m_pFloorPlan->m_Rooms[static_cast<size_t>(part.m_nSnapRegion)], CHmString(), factor, unit);
        // An unchanged caption leaves the label's size alone as well.
        if (text == part.m_sCaption)
            continue;
        part.m_sCaption = text;
        if (!measuring)
            measuring = std::make_unique<SHmMeasuringDC>();
        // Measured as when inserted: the label's font back at its full size.
        CHmFont font = AreaLabelFont(*m_pProject);
        // Undoes the division made on insertion: a font stored at 8 points with base zoom 2 is
        // measured at 16. A label without a font of its own uses the project's caption font.
        if (part.m_pFont)
        {
            font = *part.m_pFont;
            font.m_dSize *= baseZoom;
        }
        // Only the size changes. The top left corner stays, so a longer text extends the label to
        // the right.
        SizeAreaLabel(measuring->dc.get(), part, font, baseZoom);
        part.InvalidateCache();
    }
}

// Dimensions all walls of the floor, after asking what to do with lines from an earlier run, and
// widens the project's margins where the new lines reach past them.
void CHmAppCore::DimensionAllWalls()
{
    if (!m_pProject || !m_pFloorPlan)
        return;
    CHmFloor* floor = m_pProject->GetFloor();
    const bool dimensioned = std::any_of(floor->m_Parts.begin(), floor->m_Parts.end(), IsWallDimLine);
    bool removeOld = false;
    if (dimensioned)
    {
        CHmLocalize* loc = HM_GetLoc();
        const int answer = g_pAppHelper->MsgBox(
            loc->LocalizeMessage(97, "It seems walls already have dimensions. Do you want to remove them?"),
            loc->LocalizeDlgString(loc->GetDlgIndex("MainMenu"), 69, "Dimension All Walls"),
            HM_MB_YES | HM_MB_NO | HM_MB_CANCEL | HM_MB_ICONQUESTION, nullptr, HmMsgButton_Yes, HmMsgButton_None);
        // A box closed without an answer is a Cancel: nothing is changed.
        if (answer != HM_MSG_YES && answer != HM_MSG_NO)
            return;
        removeOld = answer == HM_MSG_YES;
    }
    // Parts are snapped again only if the wall update reports a change, and before the new lines
    // are measured.
    if (CHmWallEditor::UpdateWallAppearances(floor, m_pFloorPlan))
        floor->ResnapAllParts(m_pFloorPlan);
    // Comes after the question, so that a Cancel leaves no undo step behind.
    CatchUndoRoom(true);
    if (dimensioned)
        for (CHmPart& part : floor->m_Parts)
            if (IsWallDimLine(part))
            {
                if (removeOld)
                {
                    part.m_bUsed = false;
                }
                else
                {
                    // On No the old lines stay as ordinary ones. Without tag and wall they are not
                    // taken for new lines below, nor asked about in the next run.
                    part.m_nAppTag = 0;
                    part.m_nAttachedWall = -1;
                }
            }
    for (int i = 0; i < floor->m_Walls.GetWallCount(); ++i)
        CHmWallEditor::DimensionWall(floor, m_pFloorPlan, i, m_pProject->m_dBaseZoom, m_pProject->m_nUnit, true,
                                     kWallDimLineTag);

    // The drawing area must hold the new lines.
    const CHmDRect& margins = m_pProject->m_Margins;
    // The area already covered: the walls joined with the sheet and its margins. Margins are
    // distances outward, so the left edge lies at -margins.left.
    CHmDRect room;
    floor->m_Walls.GetRoomDims(room);
    room.left = std::min(room.left, -margins.left);
    room.top = std::min(room.top, -margins.top);
    room.right = std::max(room.right, m_pProject->m_dWidth + margins.right);
    room.bottom = std::max(room.bottom, m_pProject->m_dHeight + margins.bottom);
    // Starts as an exact copy, so the comparison below is equal unless some line really reaches
    // outside.
    CHmDRect extent = room;
    for (const CHmPart& part : floor->m_Parts)
    {
        if (!IsWallDimLine(part))
            continue;
        CHmDRect bounds;
        part.GetBoundingRect(bounds, 1.0);
        // Half the line's width is added on each side of its bounds.
        const double half = part.m_dWidth / 2.0;
        extent.left = std::min(extent.left, bounds.left - half);
        extent.top = std::min(extent.top, bounds.top - half);
        extent.right = std::max(extent.right, bounds.right + half);
        extent.bottom = std::max(extent.bottom, bounds.bottom + half);
    }
    if (extent == room)
    {
        m_Selection.Collect(floor, m_dZoom);
        g_pAppHelper->DrawRoom(nullptr);
        return;
    }
    // Only the excess is added. With the walls inside a left margin of 50, room.left is -50; a
    // line reaching to -80 adds 30 and the margin becomes 80.
    m_pProject->m_Margins.left += room.left - extent.left;
    m_pProject->m_Margins.top += room.top - extent.top;
    m_pProject->m_Margins.right += extent.right - room.right;
    m_pProject->m_Margins.bottom += extent.bottom - room.bottom;
    g_pAppHelper->UpdateProjectUI(true, true);
}

// Adds the lines of a single wall. Unlike DimensionAllWalls it asks nothing, leaves earlier lines
// alone and does not touch the margins, but its lines carry the same tag and are found by that
// method later.
void CHmAppCore::DimensionOneWall(int wall)
{
    if (!m_pProject || !m_pFloorPlan || wall < 0)
        return;
    CHmFloor* floor = m_pProject->GetFloor();
    if (CHmWallEditor::UpdateWallAppearances(floor, m_pFloorPlan))
        floor->ResnapAllParts(m_pFloorPlan);
    CatchUndoRoom(true);
    CHmWallEditor::DimensionWall(floor, m_pFloorPlan, wall, m_pProject->m_dBaseZoom, m_pProject->m_nUnit, true,
                                 kWallDimLineTag);
    g_pAppHelper->DrawRoom(nullptr);
}
