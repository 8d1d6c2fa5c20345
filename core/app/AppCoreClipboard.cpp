// Copy, cut and paste of plan objects as sectioned text. The GUI moves the
// text to and from the system clipboard; the core writes and reads it.

#include <cmath>

#include "app/AppCore.h"
#include "app/ClipboardUnitReader.h"
#include "document/VEProject.h"
#include "editors/SpecialEditorInterface.h"
#include "editors/TerrainEditor.h"
#include "editors/WallEditor.h"
#include "foundation/ALocalize.h"
#include "foundation/Units.h"

namespace {

// Turns selected plan objects into sectioned text and builds objects from such text on the current
// floor. An active editor gets the first chance at each copy, cut or paste, and the core acts only
// when it declines. Writing puts a Room section with the unit, floor and project ahead of the
// numbered parts, and pasting uses those values to rescale sizes and to choose how the parts are
// placed. Parts pasted on the floor they came from follow the pointer until fixed, while others
// keep their coordinates. The version number here goes to both the reader and the part grouper.
constexpr int kClipboardFileVersion = 1110;

}  // namespace

// Receives the Room section's keys one at a time while ReadSection runs. Unknown keys are passed
// over, and a floor number that cannot be read falls back to 0.
bool CHmUnitReader::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*)
{
    if (key == "Unit")
        m_nUnit = CHmUnits::GetUnitEngTextIdx(value);
    else if (key == "CurrentFloor")
        m_nCurrentFloor = CHmIniFileReader::ToInt(value, 0);
    else if (key == "ProjectFile")
        m_sProjectFile = value;
    else if (key == "ProjectId")
        m_sProjectId = value;
    return true;
}

// Writes each used and selected part of the current floor. With release set, a part is also given
// up once its text is written, which is how cutting works. The callers check the project and floor
// first, since neither is tested here.
CHmString CHmAppCore::WriteSelectedObjectsToText(bool release)
{
    CHmFloor* floor = m_pProject->GetFloor();
    CHmStringWriter writer;
    writer.StartSection(CHmString("Room"));
    writer.WriteString("Unit", CHmUnits::sUnitEngText[m_pProject->m_nUnit]);
    writer.WriteInteger("CurrentFloor", m_pProject->m_nCurrentFloor);
    writer.WriteString("ProjectFile", m_sProjectPath);
    writer.WriteString("ProjectId", m_pProject->m_sStoragePath);
    int n = 0;
    for (CHmPart& part : floor->m_Parts)
    {
        if (!part.m_bUsed || !part.m_bSelected)
            continue;
        // The counter rises only for parts that are written, so the sections run Part1, Part2 and
        // so on without gaps, whatever the parts' indices are.
        part.SaveToFile(&writer, CHmString().sprintf("Part%d", ++n), false, nullptr);
        if (release)
        {
            // The slot stays in the vector and is only marked unused, so the indices of the other
            // parts remain valid.
            part.m_bUsed = false;
            part.m_bSelected = false;
        }
    }
    return writer.GetString();
}

CHmString CHmAppCore::CopySelectedObjectsToClipboard()
{
    CHmString text;
    if (m_pActiveEditor && m_pActiveEditor->OnContextEditCopy(text))
        return text;
    if (m_nFirstSelected == -1 || !m_pProject || !m_pProject->GetFloor())
        return CHmString();
    return WriteSelectedObjectsToText(false);
}

CHmString CHmAppCore::CutSelectedObjectsToClipboard()
{
    CHmString text;
    if (m_pActiveEditor && m_pActiveEditor->OnContextEditCut(text))
        return text;
    if (m_nFirstSelected == -1 || !m_pProject || !m_pProject->GetFloor())
        return CHmString();
    // Must come before the writing, because WriteSelectedObjectsToText(true) already takes the
    // parts off the floor.
    CatchUndoRoom(true);
    text = WriteSelectedObjectsToText(true);
    m_nFirstSelected = -1;
    ClearSelection(false);
    PartSelectionCollect();
    g_pAppHelper->OnPartListingChange();
    g_pAppHelper->DrawRoom(nullptr);
    return text;
}

// Dispatches on the name of the text's first section: the core's own header leads to the part
// loop, anything else is offered to the wall and terrain editors. Nothing on the floor changes
// before that choice is made.
void CHmAppCore::PasteObjectsFromClipboard(const CHmString& text)
{
    if (m_pActiveEditor && m_pActiveEditor->OnContextEditPaste(text))
        return;
    CHmFloor* floor = m_pProject ? m_pProject->GetFloor() : nullptr;
    if (!floor)
        return;
    CHmStringReader reader(text);
    reader.m_nFileVersion = kClipboardFileVersion;
    reader.Start();
    if (reader.m_sSectionName != CHmString("Vellomar Clipboard"))
    {
        PasteEditorClipboardText(reader.m_sSectionName, text);
        return;
    }
    // Skips the header's content and brings the reader to the first real section.
    reader.ReadSection(nullptr);

    CatchUndoRoom(false);
    ClearSelection(false);
    CHmUnitReader room;
    CHmDRect box;
    bool any = false;
    {
        CHmPartVectorGrouper grouper(floor->m_Parts, kClipboardFileVersion);
        const int layer = floor->m_Layers.GetActiveLayer();
        while (!reader.m_sSectionName.IsEmpty())
        {
            const CHmString name = reader.m_sSectionName;
            if (name == CHmString("Room"))
            {
                // Parts are converted as they are read, so this section has to precede them for
                // its unit to take effect.
                reader.ReadSection(&room);
                continue;
            }
            if (!name.StartsWith(CHmString("Part")))
            {
                // Reading without a receiver still moves the reader on; without it the loop would
                // stay on this section forever.
                reader.ReadSection(nullptr);
                continue;
            }
            CHmPart loaded;
            loaded.LoadFromSection(&reader);
            int index = -1;
            CHmPart* part = grouper.AddPartToVector(std::move(loaded), &index);
            // A part the grouper does not take is dropped, and the rest of the text is still read.
            if (!part)
                continue;
            if (room.m_nUnit != -1 && room.m_nUnit != m_pProject->m_nUnit)
            {
                // Positions and sizes share one factor: at a ratio of 2.5 a width of 4 becomes 10.
                // This has to happen before the wall snap and the bounding box, which work with
                // the floor's own values.
                const double r = CHmUnits::GetUnitCal(room.m_nUnit) / CHmUnits::GetUnitCal(m_pProject->m_nUnit);
                for (double* v : {&part->m_dPosX, &part->m_dPosY, &part->m_dPosZ, &part->m_dWidth, &part->m_dHeight,
                                  &part->m_dZHeight, &part->m_dThickness})
                    *v *= r;
            }
            // Clears only the lowest lock bit; the others survive the paste.
            part->m_nLocked &= ~1;
            part->m_bSelected = true;
            part->m_nAppTag = 0;
            part->m_nLayer = layer;
            part->SnapToWall(&floor->m_Walls, part->m_dPosX, part->m_dPosY, false, false, false);
            part->InvalidateCache();
            m_nFirstSelected = index;
            CHmDRect r;
            part->GetBoundingRect(r, 1.0);
            // The first rectangle starts the box as it is, so the empty initial one never
            // stretches it.
            if (!any)
                box = r;
            else
                box.UnionRect(box, r);
            any = true;
        }
        grouper.Finalize();
    }
    // The vector has grown through the grouper, so the separate count is brought back in line.
    floor->m_nPartCount = static_cast<int>(floor->m_Parts.size());
    m_nFirstSelected = GetFirstSelected();
    OnSelectionChange();

    const int layer = floor->m_Layers.GetActiveLayer();
    // The parts went to the active layer, and on a hidden one the user would not see what was
    // pasted.
    if (!floor->m_Layers.IsLayerVisible(layer))
    {
        floor->m_Layers.SetVisible(layer, true);
        g_pAppHelper->RefillLayersList();
    }

    // Both the floor number and the project id must match. On another floor or project the parts
    // stay at the coordinates they were read with, apart from unit scaling and wall snapping.
    const bool sameFloor =
        room.m_nCurrentFloor == m_pProject->m_nCurrentFloor && room.m_sProjectId == m_pProject->m_sStoragePath;
    if (any && sameFloor)
    {
        const double cx = (box.left + box.right) / 2.0;
        const double cy = (box.top + box.bottom) / 2.0;
        double mx = 0.0;
        double my = 0.0;
        g_pAppHelper->GetCurrentMousePos(mx, my);
        m_dPointerX = mx;
        m_dPointerY = my;
        // The shift brings the centre of the pasted group to the pointer. With a box from 100 to
        // 300 and the mouse at 500 at zoom 2, the centre is 200, the pointer 250 and the shift 50.
        double dx = mx / m_dZoom - cx;
        double dy = my / m_dZoom - cy;
        m_pProject->SubUnitCorrection(dx, dy, eHmDblPlain);
        MoveSelection(dx, dy, nullptr);
        // Elsewhere the paste goes on as a drag already under way, so the objects follow the mouse
        // until they are fixed. A touch-only device has no hovering pointer, so there the move
        // above is final.
        if (!g_pAppHelper->IsTouchOnlyDevice())
        {
            m_nDraggedPart = m_nFirstSelected;
            ++m_nSelectionDragSerial;
            if (const CHmPart* first = floor->SafeGetPart(m_nFirstSelected))
            {
                // Measured after MoveSelection, so that the offset belongs to the part's new
                // position and the group does not jump at the next mouse move.
                m_dGrabOffsetX = mx - first->m_dPosX * m_dZoom;
                m_dGrabOffsetY = my - first->m_dPosY * m_dZoom;
                m_pProject->SubUnitCorrection(m_dGrabOffsetX, m_dGrabOffsetY, eHmDblPlain);
            }
            // Set by hand because no button press preceded this drag.
            m_bDragMoved = true;
            m_nInterActionState = HmInterAction_NewObject;
            RefreshMainViewCursor(0, static_cast<int>(mx), static_cast<int>(my));
            g_pAppHelper->SetMainViewStatusMessage(
                HM_GetLoc()->LocalizeMessage(121, CHmString("Click or press Enter to fix the object.")));
        }
        g_pAppHelper->DrawRoom(nullptr);
        return;
    }
    RefreshMainViewCursor(0, static_cast<int>(m_dPointerX), static_cast<int>(m_dPointerY));
    g_pAppHelper->DrawRoom(nullptr);
}

// The wall and terrain editors' own texts open their editor, which then
// takes the paste.
void CHmAppCore::PasteEditorClipboardText(const CHmString& section, const CHmString& text)
{
    // Text whose section matches neither editor is ignored. An editor that cannot be activated
    // does not receive the text.
    if (m_pWallEditor && section == static_cast<IHmSpecialEditor*>(m_pWallEditor)->GetClipboardSectionName())
    {
        if (ActivateWallEditor(true, false, false))
            static_cast<IHmSpecialEditor*>(m_pWallEditor)->OnContextEditPaste(text);
    }
    else if (m_pTerrainEditor &&
             section == static_cast<IHmSpecialEditor*>(m_pTerrainEditor)->GetClipboardSectionName())
    {
        if (ActivateTerrainEditor(true, false))
            static_cast<IHmSpecialEditor*>(m_pTerrainEditor)->OnContextEditPaste(text);
    }
}
