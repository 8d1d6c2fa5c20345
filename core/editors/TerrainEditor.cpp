/*
 * Edits the terrain control points of the live project: picking, removing, changing, copying,
 * pasting and drawing them. m_SelectedPoints holds indices into m_Terrain.m_Points, so code that
 * shrinks or replaces that array has to clear or rebuild the selection with it. Removal, dialog
 * values and paste each take an undo step before they touch a point. A paste runs from
 * OnContextEditPaste through the reader into OnReadIniValue, with the unit and the running count
 * kept in members between the calls. WriteStateToProject finally lays the edited points over the
 * backup project.
 */
#include "editors/TerrainEditor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/CommandCodes.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "foundation/UserNumbers.h"
#include "graphics/ADrawingDC.h"
#include "graphics/SelSymbol.h"
#include "walls/FloorPlan.h"
#include "walls/Terrain.h"

namespace
{
constexpr double kSameCoordinate = 1e-7;
}

CHmTerrainEditor::CHmTerrainEditor() = default;

// Can return null, so the loops below skip an index that has no point.
CHm3DPoint* CHmTerrainEditor::GetPoint(int index)
{
    return m_pProject ? m_pProject->m_Terrain.SafeGetPoint(index) : nullptr;
}

CHmString CHmTerrainEditor::GetEditorLocalizedName()
{
    return HM_GetLoc()->LocalizeMessage(189, "Terrain Editor");
}

// Kept out of localization: paste compares this name exactly, so a text copied under one interface
// language is still recognised under another.
CHmString CHmTerrainEditor::GetClipboardSectionName()
{
    return CHmString("Vellomar Terrain Editor");
}

// Select all, cut and copy depend on the project having points, not on a selection. Cut and copy
// are also hidden on a touch interface, while paste stays visible even on an empty terrain.
bool CHmTerrainEditor::IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code)
{
    const bool hasPoints = m_pProject && m_pProject->m_Terrain.GetPointCount() > 0;
    switch (code)
    {
    case HmCmd_AcceptAndClose:
    case HmCmd_DiscardAndClose:
    case HmCmd_Undo:
    case HmCmd_Redo:
    case HmCmd_BestFit:
    case HmCmd_ZoomIn:
    case HmCmd_ZoomOut:
    case HmCmd_SelectionTool:
    case HmCmd_AddAttachment:  // the add tool, hinted "Add Control Point"
    case HmCmd_ShowObjects:
    case HmCmd_ClearAnnotations:
    case HmCmd_Paste:
    case HmCmd_Deselect:
        return true;
    case HmCmd_SelectAll:
        return hasPoints;
    case HmCmd_Cut:
    case HmCmd_Copy:
        return hasPoints && !g_pAppHelper->IsTouchInterface();
    default:
        return false;
    }
}

bool CHmTerrainEditor::IsContextToolbarButtonVisible(EHmMainToolbarButtonCode code, bool& useCoreRule)
{
    useCoreRule = false;
    if (m_SelectedPoints.empty())
        return false;
    return code == HmCmd_CtxRemove || code == HmCmd_Relocate || code == HmCmd_Properties;
}

bool CHmTerrainEditor::GetMainToolbarButtonHint(EHmMainToolbarButtonCode code, CHmString& hint, bool)
{
    if (code != HmCmd_AddAttachment)
        return false;
    const CHmLocalize* loc = HM_GetLoc();
    hint = loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eWallPropertiesDlg], 6, "Add Control Point");
    return true;
}

// Compares in zoomed pixels, so the catching square keeps its size at any zoom. At zoom 0.5 a
// point with x = 100 lies at 50: with the tolerance of 8, a press at 57 can hit it and one at 59
// cannot. Where squares overlap, the lowest index wins.
int CHmTerrainEditor::HitTest(double x, double y, EHmEventSource source, double zoom)
{
    if (!m_pProject)
        return -1;
    const double tolerance = source == 1 ? 16.0 : 8.0;
    const auto& points = m_pProject->m_Terrain.m_Points;
    for (size_t i = 0; i < points.size(); ++i)
        if (std::fabs(points[i].x * zoom - x) <= tolerance && std::fabs(points[i].y * zoom - y) <= tolerance)
            return static_cast<int>(i);
    return -1;
}

bool CHmTerrainEditor::IsItemSelected(int index) const
{
    return std::find(m_SelectedPoints.begin(), m_SelectedPoints.end(), index) != m_SelectedPoints.end();
}

// An index that is already selected changes nothing even without add, so a group survives picking
// one of its members. A negative index adds no point: without add it clears the selection, with
// add it leaves it as it is.
void CHmTerrainEditor::SelectItem(int index, bool add)
{
    if (index >= 0 && IsItemSelected(index))
        return;
    if (!add)
        m_SelectedPoints.clear();
    if (index >= 0)
        m_SelectedPoints.push_back(index);
    g_pAppHelper->DrawRoom(nullptr);
    g_pAppHelper->AfterSelectionChanged();
}

void CHmTerrainEditor::RemoveFromSelection(int index)
{
    const auto it = std::find(m_SelectedPoints.begin(), m_SelectedPoints.end(), index);
    if (it != m_SelectedPoints.end())
        m_SelectedPoints.erase(it);
    g_pAppHelper->DrawRoom(nullptr);
    g_pAppHelper->AfterSelectionChanged();
}

bool CHmTerrainEditor::RemoveSelectedItems()
{
    if (m_SelectedPoints.empty() || !m_pProject)
        return false;
    CatchUndoStep(true);
    auto& points = m_pProject->m_Terrain.m_Points;
    // The selection is in picking order, and erasing point by point would shift the indices still
    // to come. Marking first and then closing the gaps avoids that: with points A B C D and
    // selection 2, 0, the marks fall on A and C, and B D remain in their old order.
    std::vector<bool> removed(points.size(), false);
    for (const int i : m_SelectedPoints)
        if (i >= 0 && i < static_cast<int>(points.size()))
            removed[static_cast<size_t>(i)] = true;
    size_t kept = 0;
    for (size_t i = 0; i < points.size(); ++i)
        if (!removed[i])
            points[kept++] = points[i];
    points.resize(kept);
    // The stored indices refer to the array before it shrank, so they are dropped here.
    SelectItem(-1, false);
    return true;
}

// Writes the same values to the whole selection. A coordinate equal to kHmDblDiffers is left alone
// point by point, so several points can be given one height and keep their own positions.
void CHmTerrainEditor::FinalizePointPropDlg(const CHmPlanVertex* vertex, double z)
{
    if (m_SelectedPoints.empty() || !vertex)
        return;
    CatchUndoStep(true);
    for (const int i : m_SelectedPoints)
    {
        CHm3DPoint* p = GetPoint(i);
        if (!p)
            continue;
        if (vertex->x != kHmDblDiffers)
            p->x = vertex->x;
        if (vertex->y != kHmDblDiffers)
            p->y = vertex->y;
        if (z != kHmDblDiffers)
            p->z = z;
    }
    g_pAppHelper->DrawRoom(nullptr);
}

bool CHmTerrainEditor::OnDblClick(double, double)
{
    if (!m_SelectedPoints.empty())
        OnMainToolbarButtonAction(HmCmd_Properties);
    return true;
}

bool CHmTerrainEditor::OnContextEditCopy(CHmString& text)
{
    if (m_SelectedPoints.empty() || !m_pProject)
        return false;
    std::string out = std::string("[") + GetClipboardSectionName().c_str() + "]\n";
    out += std::string("Unit=") + CHmUnits::sUnitEngText[m_pProject->m_nUnit].c_str() + "\n";
    // Each value ends with a bar, the last one too: OnReadIniValue stores a field only on meeting
    // a bar, so without the final one the height would be lost and the row skipped.
    for (const int i : m_SelectedPoints)
        if (const CHm3DPoint* p = GetPoint(i))
            out += std::string("Point=") + DblSave(p->x).c_str() + "|" + DblSave(p->y).c_str() + "|" +
                   DblSave(p->z).c_str() + "|\n";
    text = CHmString(out.c_str());
    return true;
}

bool CHmTerrainEditor::OnContextEditCut(CHmString& text)
{
    if (!OnContextEditCopy(text))
        return false;
    RemoveSelectedItems();
    return true;
}

bool CHmTerrainEditor::OnContextEditPaste(const CHmString& text)
{
    if (!m_pProject)
        return false;
    CHmStringReader reader(text);
    reader.Start();
    if (reader.GetSectionName() != GetClipboardSectionName())
        return IHmSpecialEditor::OnContextEditPaste(text);
    CatchUndoStep(true);
    // Stands in for a missing Unit key: the values are then taken as being in the project's unit
    // and are not converted. Both members must be set before ReadSection, which feeds
    // OnReadIniValue.
    m_nClipboardUnit = m_pProject->m_nUnit;
    m_nPastedPoints = 0;
    m_SelectedPoints.clear();
    reader.ReadSection(this);
    g_pAppHelper->DrawRoom(nullptr);
    g_pAppHelper->AfterSelectionChanged();
    return true;
}

// Takes the keys in the order of the text, so a Unit key affects only the Point rows after it.
// Unknown keys, short rows and rows over the limit are passed over with true, the same answer as
// for a row that was stored.
bool CHmTerrainEditor::OnReadIniValue(const CHmString& key, const CHmString& value, CHmIniFileReader*)
{
    if (!m_pProject)
        return false;
    if (key == CHmString("Unit"))
    {
        m_nClipboardUnit = CHmUnits::GetUnitEngTextIdx(value);
        return true;
    }
    if (key != CHmString("Point"))
        return true;
    std::vector<std::string> fields;
    std::string field;
    for (const char* c = value.c_str(); *c; ++c)
        if (*c == '|')
        {
            fields.push_back(field);
            field.clear();
        }
        else
            field += *c;
    if (fields.size() < 3 || m_nPastedPoints >= kMaxPastedPoints)
        return true;
    CHm3DPoint p(DblLoad(fields[0].c_str(), 0.0), DblLoad(fields[1].c_str(), 0.0), DblLoad(fields[2].c_str(), 0.0));
    // A point without a real position or height would poison the
    // triangulation of the whole ground.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        return true;
    if (m_nClipboardUnit != m_pProject->m_nUnit)
    {
        // The ratio converts from the text's unit to the project's. With calibrations of 100 and 1
        // the factor is 100, and a 2 in the text becomes 200; heights are scaled like positions.
        const double f = CHmUnits::GetUnitCal(m_nClipboardUnit) / CHmUnits::GetUnitCal(m_pProject->m_nUnit);
        p.x *= f;
        p.y *= f;
        p.z *= f;
    }
    auto& points = m_pProject->m_Terrain.m_Points;
    points.push_back(p);
    m_SelectedPoints.push_back(static_cast<int>(points.size()) - 1);
    ++m_nPastedPoints;
    return true;
}

void CHmTerrainEditor::OnDraw(CHmDC* dc, double zoom, int dx, int dy)
{
    if (!dc || !m_pProject)
        return;
    dc->SelectPen(0, 1, 0x000000, 255);
    const auto& points = m_pProject->m_Terrain.m_Points;
    const bool touchOnly = g_pAppHelper->IsTouchOnlyDevice();
    for (size_t i = 0; i < points.size(); ++i)
    {
        const int px = static_cast<int>(points[i].x * zoom + dx + 0.5);
        const int py = static_cast<int>(points[i].y * zoom + dy + 0.5);
        const bool selected = IsItemSelected(static_cast<int>(i));
        if (selected && touchOnly)
            CHmSelSymbol::DrawTouchCircle(dc, px, py);
        dc->Line(px, py - 6, px, py + 6);
        dc->Line(px - 6, py, px + 6, py);
        dc->TextOut(HM_DblFormat(points[i].z, eHmDblFeetInchesGlyphs, false, m_pProject->m_nUnit), px + 4, py, 32,
                    0x000000);
        // Drawn after the cross, so the square lies on top of it, whereas the touch circle goes
        // underneath.
        if (selected)
            CHmSelSymbol::DrawSymbolToHdc(dc, px, py, 0xFFFFFF, CHmSelSymbol::eShapeSquare);
    }
    dc->SelectOldPen();
}

void CHmTerrainEditor::OnDrawBackground(CHmDC* dc, double zoom, int dx, int dy, const HmRECT* clip, int flags,
                                        EHmBackgroundDrawStage stage)
{
    // Stage 2: before the objects.
    if (static_cast<int>(stage) == 2 && HM_GetOptions()->bTerrEditShowObjects)
        DrawBackupProject(dc, zoom, dx, dy, clip, flags, -1);
}

// Clears the selection first, because its indices need not fit the restored points. The qualified
// calls bypass virtual dispatch; a plain MakeUndo or MakeRedo would come back to the overrides
// below and recurse without end.
static bool HmTerrainStep(CHmTerrainEditor& editor, bool undo)
{
    editor.m_SelectedPoints.clear();
    return undo ? editor.IHmSpecialEditor::MakeUndo() : editor.IHmSpecialEditor::MakeRedo();
}

bool CHmTerrainEditor::MakeUndo()
{
    const bool result = HmTerrainStep(*this, true);
    g_pAppHelper->DrawRoom(nullptr);
    return result;
}

bool CHmTerrainEditor::MakeRedo()
{
    const bool result = HmTerrainStep(*this, false);
    g_pAppHelper->DrawRoom(nullptr);
    return result;
}

bool CHmTerrainEditor::Deactivate(bool cancel)
{
    m_SelectedPoints.clear();
    m_nDragPoint = -1;
    m_nMouseOperation = MouseOp_None;
    return EndEditing(cancel, true);
}

bool CHmTerrainEditor::WriteStateToProject(CHmProject* target)
{
    if (!target || !m_pProject)
        return false;
    // Duplicates are removed from a copy, so the points still open in the editor keep their number
    // and indices.
    CHmTerrain edited;
    edited.m_Points = m_pProject->m_Terrain.m_Points;
    edited.RemoveDuplicates();
    // The backup brings back the objects, rooms and floor surface taken off
    // at activation; comments typed meanwhile are kept.
    m_BackupProject.m_sComments = m_pProject->m_sComments;
    m_BackupProject.CopyTo(target);
    // Has to follow CopyTo, so that the edited points stand in the target whatever terrain the
    // backup carried.
    target->m_Terrain.m_Points = edited.m_Points;
    return true;
}
