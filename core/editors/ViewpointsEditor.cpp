/*
 * Shows the project's viewpoints as a path on the current floor and edits their list. The
 * selection is an index into that list, so adding, removing and swapping each take an undo step,
 * change the list, mark it modified and then set the selection anew. Drawing and hit testing share
 * GetRotHandlePos, which keeps the rotation handle where the pointer finds it. Undo and redo both
 * go through RestoreStep, which carries the current sun settings and list flags over into the
 * restored state.
 */
#include "editors/ViewpointsEditor.h"

#include <cmath>

#include "document/UndoManager.h"
#include "document/VEProject.h"
#include "document/Viewpoints.h"
#include "foundation/ALocalize.h"
#include "foundation/CommandCodes.h"
#include "foundation/CoreState.h"
#include "graphics/ADrawingDC.h"
#include "graphics/PicBuf.h"
#include "graphics/SelSymbol.h"

namespace
{
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr unsigned kPathColour = 0x4040FF;
constexpr unsigned kHandleColour = 0xFFFFFF;
constexpr unsigned kRotHandleColour = 0x00FF00;
// In device pixels and not scaled by the zoom, so the handle keeps its distance from the viewpoint
// at every zoom.
constexpr int kRotHandleDistance = 24;

CHmString Explore3DText(int item, const char* english)
{
    const CHmLocalize* loc = HM_GetLoc();
    return loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eExplore3DDlg], item, english);
}
} // namespace

CHmViewpointsEditor::CHmViewpointsEditor()
{
    m_bCoreHandlesInput = false;
}

// Null when nothing was drawn yet or the picture could not be loaded.
CHmViewpointsEditor::~CHmViewpointsEditor()
{
    if (m_pViewpointPicture)
        m_pViewpointPicture->Release();
}

CHmViewpoint* CHmViewpointsEditor::GetViewpoint(int index)
{
    return m_pProject ? m_pProject->m_Viewpoints.SafeGetViewpoint(index) : nullptr;
}

// A viewpoint can only be found through a project, so m_pProject needs no test of its own after
// vp.
bool CHmViewpointsEditor::IsOnCurrentFloor(int index)
{
    const CHmViewpoint* vp = GetViewpoint(index);
    return vp && vp->m_nFloor == m_pProject->m_nCurrentFloor;
}

bool CHmViewpointsEditor::Deactivate(bool cancel)
{
    m_nDragItem = -1;
    m_nSelectedItem = -1;
    m_nMouseOperation = MouseOp_None;
    // The start the editor gave an empty set becomes the user's only once
    // the viewpoints were changed: left as it came, the project keeps none
    // and the 3D view keeps opening at the overview.
    if (IsActive() && !cancel && !m_bModified && m_pProject && m_BackupProject.m_Viewpoints.m_Viewpoints.empty())
        m_pProject->m_Viewpoints.m_Viewpoints.clear();
    return EndEditing(cancel, true);
}

bool CHmViewpointsEditor::WriteStateToProject(CHmProject* target)
{
    return WriteLiveProjectTo(target);
}

// The two results can differ: with untouched viewpoints and a turned sun, unsaved becomes true
// while the return value stays false.
bool CHmViewpointsEditor::IsModified(bool* unsaved)
{
    // The sun may be turned in the 3D window meanwhile: that marks the
    // project modified without becoming an undo step of the viewpoints. The
    // viewpoints' own changes mark it too, or a kept edit would go unsaved
    // without a question.
    if (unsaved)
        *unsaved = m_bModified || (m_pProject && m_pProject->m_GlobalShadow != m_BackupProject.m_GlobalShadow);
    return m_bModified;
}

CHmString CHmViewpointsEditor::GetEditorLocalizedName()
{
    return Explore3DText(1, "Explore in 3D - Setup");
}

bool CHmViewpointsEditor::IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code)
{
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
    case HmCmd_AddAttachment:  // the add tool, hinted "Add Viewpoint"
        return true;
    case HmCmd_Explore3DSetup:
        return g_pAppHelper->IsTouchInterface();
    default:
        return false;
    }
}

bool CHmViewpointsEditor::IsContextToolbarButtonVisible(EHmMainToolbarButtonCode code, bool& useCoreRule)
{
    useCoreRule = false;
    if (!GetViewpoint(m_nSelectedItem))
        return false;
    switch (code)
    {
    case HmCmd_CtxRemove:
    case HmCmd_Relocate:
    case HmCmd_Properties:
    case HmCmd_PopupBringForward:
    case HmCmd_PopupSendBackward:
        return true;
    default:
        return false;
    }
}

bool CHmViewpointsEditor::GetMainToolbarButtonHint(EHmMainToolbarButtonCode code, CHmString& hint, bool)
{
    if (code != HmCmd_AddAttachment)
        return false;
    hint = Explore3DText(12, "Add Viewpoint");
    return true;
}

bool CHmViewpointsEditor::OnDblClick(double, double)
{
    if (GetViewpoint(m_nSelectedItem))
        ShowProperties();
    return true;
}

void CHmViewpointsEditor::AddItem(const CHmViewpoint& viewpoint)
{
    if (!m_pProject)
        return;
    CatchUndoStep(true);
    CHmViewpoint copy = viewpoint;
    // Both coordinates must be zero for the move to the centre; (0, 50) is kept. In a project 800
    // wide and 600 high the new viewpoint lands at (400, 300).
    if (copy.m_Position.x == 0.0 && copy.m_Position.y == 0.0)
        copy.m_Position = CHmDPoint(m_pProject->m_dWidth / 2.0, m_pProject->m_dHeight / 2.0);
    auto& list = m_pProject->m_Viewpoints.m_Viewpoints;
    list.push_back(copy);
    m_bModified = true;
    SelectItem(static_cast<int>(list.size()) - 1);
}

bool CHmViewpointsEditor::RemoveItem(int index)
{
    if (!GetViewpoint(index))
        return false;
    CatchUndoStep(true);
    auto& list = m_pProject->m_Viewpoints.m_Viewpoints;
    list.erase(list.begin() + index);
    m_bModified = true;
    // The selection must not stay on the viewpoint that slid into the slot.
    m_nSelectedItem = -2;
    SelectItem(-1);
    return true;
}

// The partner is checked like the index itself, so moving the first one up or the last one down
// returns before an undo step is taken. The selection follows the moved viewpoint: index 2 moved
// up trades places with 1, and 1 is selected.
void CHmViewpointsEditor::SwapItem(int index, bool up)
{
    const int partner = up ? index - 1 : index + 1;
    if (!GetViewpoint(index) || !GetViewpoint(partner))
        return;
    CatchUndoStep(true);
    auto& list = m_pProject->m_Viewpoints.m_Viewpoints;
    std::swap(list[static_cast<size_t>(index)], list[static_cast<size_t>(partner)]);
    m_bModified = true;
    // The list's names moved even when the selection stays.
    if (m_nSelectedItem == partner)
        m_nSelectedItem = -2;
    SelectItem(partner);
}

// An unnamed viewpoint is called by its place in the list, so its name changes when the list is
// reordered. The first one, unnamed and on the second floor of several, reads "2 - Viewpoint 1
// (Start)" in English. A viewpoint with its own name gets the floor prefix but no start mark.
CHmString CHmViewpointsEditor::GetItemName(int index)
{
    const CHmViewpoint* vp = GetViewpoint(index);
    if (!vp)
        return CHmString("Error");
    CHmString name = vp->m_sName;
    if (name.IsEmpty())
    {
        name = Explore3DText(14, "Viewpoint") + " " + CHmString(std::to_string(index + 1).c_str());
        if (index == 0)
            name += CHmString(" (") + HM_GetLoc()->LocalizeMessage(49, "Start") + ")";
    }
    if (m_pProject->GetFloorCount() > 1)
        name = CHmString((std::to_string(vp->m_nFloor + 1) + " - ").c_str()) + name;
    return name;
}

void CHmViewpointsEditor::FinalizeViewpointPropDlg(const CHmViewpoint* edited)
{
    CHmViewpoint* vp = GetViewpoint(m_nSelectedItem);
    if (!vp || !edited)
        return;
    CatchUndoStep(true);
    *vp = *edited;
    m_bModified = true;
    // Tests the floor after the assignment, since the dialog may have moved the viewpoint to
    // another one.
    if (vp->m_nFloor == m_pProject->m_nCurrentFloor)
        g_pAppHelper->DrawRoom(nullptr);
    else
        SelectItem(-1);  // no longer on the plan shown
    // Comes last so that the list receives the selection as the branch above left it.
    g_pAppHelper->UpdateViewpointsList(m_nSelectedItem);
}

// Heading 0 points up the plan and 90 to the right; the cosine is subtracted because device y
// grows downwards. A viewpoint at device position (100, 100) with heading 90 has its handle at
// (124, 100). The (0, 0) for a missing viewpoint looks like a real position, so the callers here
// make sure of the index first.
CHmDPoint CHmViewpointsEditor::GetRotHandlePos(int index, double zoom, int dx, int dy)
{
    const CHmViewpoint* vp = GetViewpoint(index);
    if (!vp)
        return CHmDPoint(0.0, 0.0);
    const double h = vp->m_dHeading * kDegToRad;
    return CHmDPoint(vp->m_Position.x * zoom + kRotHandleDistance * std::sin(h) + dx,
                     vp->m_Position.y * zoom - kRotHandleDistance * std::cos(h) + dy);
}

CHmDRect CHmViewpointsEditor::GetViewDirtyBox(int index, double zoom, int dx, int dy)
{
    const CHmViewpoint* vp = GetViewpoint(index);
    if (!vp)
        return CHmDRect();
    const CHmDPoint handle = GetRotHandlePos(index, zoom, dx, dy);
    CHmDRect box(vp->m_Position.x * zoom + dx, vp->m_Position.y * zoom + dy, handle.x, handle.y);
    // The handle may lie left of or above the viewpoint, as with heading 270, which would leave
    // the corners in reverse order. The box spans the two centres, without the size of the symbols
    // drawn there.
    box.NormalizeRect();
    return box;
}

// Takes view-relative pixels, which is why the handle is asked for with zero offsets. Viewpoints
// on other floors cannot be hit, and among overlapping ones the first in the list wins.
int CHmViewpointsEditor::HitTest(double x, double y, EMouseOperation& operation, EHmEventSource source, double zoom)
{
    operation = MouseOp_None;
    if (!m_pProject)
        return -1;
    const double tolerance = source == 1 ? 16.0 : 8.0;
    const auto near = [&](double px, double py) {
        return std::fabs(px - x) <= tolerance && std::fabs(py - y) <= tolerance;
    };
    const int count = static_cast<int>(m_pProject->m_Viewpoints.m_Viewpoints.size());
    for (int i = 0; i < count; ++i)
    {
        if (!IsOnCurrentFloor(i))
            continue;
        // Only the selected viewpoint shows a handle. It is tested before the viewpoint's own
        // position because the wide tolerance lets the two areas overlap: with heading 0, a press
        // 12 pixels above the viewpoint is within 16 of both and starts a rotation.
        if (i == m_nSelectedItem)
        {
            const CHmDPoint handle = GetRotHandlePos(i, zoom, 0, 0);
            if (near(handle.x, handle.y))
            {
                operation = MouseOp_Rotate;
                return i;
            }
        }
        const CHmViewpoint* vp = GetViewpoint(i);
        if (near(vp->m_Position.x * zoom, vp->m_Position.y * zoom))
        {
            operation = MouseOp_Move;
            return i;
        }
    }
    return -1;
}

double CHmViewpointsEditor::HeadingFromDrag(double vx, double vy, double px, double py, bool snap)
{
    const double dx = px - vx;
    const double dy = py - vy;
    const double d2 = dx * dx + dy * dy;
    // Stays 0 when the pointer is exactly on the viewpoint, where there is no direction and the
    // division below would be by zero.
    int a = 0;
    if (d2 > 0.0)
    {
        // The cosine of the angle from straight up. Rounding can carry it just past 1 or -1, where
        // acos gives no number, hence the two limits.
        const double c = -dy / std::sqrt(d2);
        if (c < -1.0)
            a = 180;
        else if (c > 1.0)
            a = 0;
        else
            a = static_cast<int>(std::acos(c) / kDegToRad);
        // acos only covers 0 to 180, so the left half is told apart by the sign: an angle of 90 to
        // the left becomes -90 and leaves as 270.
        if (dx < 0.0)
            a = -a;
    }
    // Adding 360 keeps the dividend positive, and the other 22 turn the truncating division into
    // rounding to the nearest step. An angle of 22 gives 404 / 45 = 8 and so heading 0, 23 gives
    // 405 / 45 = 9 and so 45, and -23 gives 7 and so 315.
    const int heading = snap ? ((a + 382) / 45) * 45 : a + 360;
    return static_cast<double>(heading % 360);
}

void CHmViewpointsEditor::PreserveSpecialUndoInfo(CHmProject* snapshot)
{
    if (!snapshot || !m_pProject)
        return;
    snapshot->m_Viewpoints.m_bIncludeStd = m_pProject->m_Viewpoints.m_bIncludeStd;
    snapshot->m_Viewpoints.m_bAllFloors = m_pProject->m_Viewpoints.m_bAllFloors;
    snapshot->m_GlobalShadow = m_pProject->m_GlobalShadow;
}

bool CHmViewpointsEditor::RestoreStep(bool undo)
{
    if (!m_pUndoManager || !m_pProject)
        return false;
    CHmProject* snap = undo ? m_pUndoManager->MakeUndo(m_pProject) : m_pUndoManager->MakeRedo();
    // With no step to restore, the project and the selection are left as they are.
    if (!snap)
        return false;
    m_bCatchUndoStep = true;
    // Must come before the state is taken over, while the live project still holds the values to
    // keep.
    PreserveSpecialUndoInfo(snap);
    HM_TakeRestoredState(snap, m_pProject);
    // The restored list may be shorter or in another order, so neither index can be carried over.
    m_nSelectedItem = -1;
    m_nDragItem = -1;
    g_pAppHelper->UpdateViewpointsList(-1);
    if (g_pAppHelper->IsTouchOnlyDevice())
        g_pAppHelper->RebuildContextToolbar();
    g_pAppHelper->DrawRoom(nullptr);
    g_pAppHelper->EnableUndoButtons();
    return false;
}

bool CHmViewpointsEditor::MakeUndo()
{
    return RestoreStep(true);
}

bool CHmViewpointsEditor::MakeRedo()
{
    return RestoreStep(false);
}

void CHmViewpointsEditor::OnDraw(CHmDC* dc, double zoom, int dx, int dy)
{
    if (!dc || !m_pProject)
        return;
    if (!m_bPictureTried)
    {
        // Set before the attempt, so a failed load is not repeated on every draw.
        m_bPictureTried = true;
        const CHmCoreState* core = HM_FindCoreState();
        if (core)
            m_pViewpointPicture = CHmPicBuf::CreateFromFile(core->m_sDataFolder + "textures/viewpoint.png",
                                                            CHmPicBuf::LoadQualityFull);
    }
    struct SPicturePlace
    {
        int x, y;
        double angle;
    };
    // Collected during the path pass and drawn after it, so that no path line crosses a picture.
    std::vector<SPicturePlace> pictures;
    const int current = m_pProject->m_nCurrentFloor;
    const bool allFloors = m_pProject->m_Viewpoints.m_bAllFloors;
    dc->SelectPen(0, 3, kPathColour, 255);
    // -1 means that no viewpoint came before, which keeps the first one from being joined to the
    // initial (0, 0).
    int previousFloor = -1;
    HmPOINT previous{0, 0};
    for (const CHmViewpoint& vp : m_pProject->m_Viewpoints.m_Viewpoints)
    {
        const double devX = vp.m_Position.x * zoom + dx;
        const double devY = vp.m_Position.y * zoom + dy;
        const HmPOINT q{static_cast<int>(devX + 0.5), static_cast<int>(devY + 0.5)};
        // A leg that changes floors is drawn only as the half next to the viewpoint on this floor.
        // Between (100, 100) and (200, 100) the halves meet at (150, 100), and each floor shows
        // its own one.
        const HmPOINT middle{(q.x + previous.x) / 2, (q.y + previous.y) / 2};
        if (vp.m_nFloor == current)
        {
            if (previousFloor == current)
                dc->Line(q, previous);
            else if (previousFloor != -1 && allFloors)
            {
                dc->SelectPen(1, 3, kPathColour, 255);
                dc->Line(q, middle);
                dc->SelectOldPen();
            }
            // The spot in the picture that must fall on the viewpoint, turned along with it. At
            // heading 90 the angle is 0, so a viewpoint at (100, 100) places the picture at (95,
            // 86).
            CHmDPoint corner(5.0, 14.0);
            corner.Rotate(vp.m_dHeading - 90.0);
            pictures.push_back({static_cast<int>(devX - corner.x + 0.5), static_cast<int>(devY - corner.y + 0.5),
                                vp.m_dHeading - 90.0});
        }
        else if (previousFloor == current && allFloors)
        {
            dc->SelectPen(1, 3, kPathColour, 255);
            dc->Line(middle, previous);
            dc->SelectOldPen();
        }
        // Updated for viewpoints on other floors too, as the next leg starts from the direct
        // predecessor in the list.
        previousFloor = vp.m_nFloor;
        previous = q;
    }
    // Null when the selection lies on another floor, so that neither the touch circle nor the
    // handles appear here.
    const CHmViewpoint* selected = IsOnCurrentFloor(m_nSelectedItem) ? GetViewpoint(m_nSelectedItem) : nullptr;
    if (selected && g_pAppHelper->IsTouchOnlyDevice())
        CHmSelSymbol::DrawTouchCircle(dc, selected->m_Position.x * zoom + dx, selected->m_Position.y * zoom + dy);
    if (m_pViewpointPicture)
        for (const SPicturePlace& place : pictures)
            dc->DrawPicture(place.x, place.y, m_pViewpointPicture->m_nWidth, m_pViewpointPicture->m_nHeight,
                            place.angle, m_pViewpointPicture, true);
    else
    {
        // Without the picture a viewpoint would show only as the end of a
        // path: a ring with a stroke in its heading stands in for it.
        dc->SelectPen(0, 2, kPathColour, 255);
        for (const CHmViewpoint& vp : m_pProject->m_Viewpoints.m_Viewpoints)
        {
            if (vp.m_nFloor != current)
                continue;
            const int x = static_cast<int>(vp.m_Position.x * zoom + dx + 0.5);
            const int y = static_cast<int>(vp.m_Position.y * zoom + dy + 0.5);
            const double h = vp.m_dHeading * kDegToRad;
            dc->Arc(x - 6, y - 6, x + 6, y + 6, 0, 0, 0, 0, 0.0f, 360.0f);
            // With 16 pixels the stroke reaches beyond the ring of radius 6; at heading 0 it ends
            // at (x, y - 16).
            dc->Line(x, y, x + static_cast<int>(16 * std::sin(h)), y - static_cast<int>(16 * std::cos(h)));
        }
        dc->SelectOldPen();
    }
    dc->SelectOldPen();
    // The handles come last, so that they stay visible above the path and the pictures.
    if (selected)
    {
        CHmSelSymbol::DrawSymbolToHdc(dc, selected->m_Position.x * zoom + dx, selected->m_Position.y * zoom + dy,
                                      kHandleColour, CHmSelSymbol::eShapeSquare);
        const CHmDPoint handle = GetRotHandlePos(m_nSelectedItem, zoom, dx, dy);
        CHmSelSymbol::DrawSymbolToHdc(dc, handle.x, handle.y, kRotHandleColour, CHmSelSymbol::eShapeSquare);
    }
}
