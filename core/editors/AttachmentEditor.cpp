/*
 * Edits the project's attachment list and draws its pins on the plan. The panel reports adding,
 * renaming, selecting, dragging and removing by row index, and a row's index is the item's index
 * in m_Items, so list and panel must keep the same order. Changes go straight into the live
 * project: Activate copies the list beforehand, and Deactivate puts that copy back on cancel.
 */
#include "editors/AttachmentEditor.h"

#include <algorithm>

#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/CommandCodes.h"
#include "graphics/ADrawingDC.h"
#include "graphics/SelSymbol.h"
#include "objects/Parts.h"

#include <cmath>

CHmAttachmentEditor::CHmAttachmentEditor()
{
    m_bCoreHandlesInput = false;
}

CHmString CHmAttachmentEditor::BuildDefaultCaption()
{
    const CHmLocalize* loc = HM_GetLoc();
    return CHmString("<") +
           loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::ePartsListDlg], 2, CHmString("Caption")) +
           CHmString(">");
}

// Also false without a project, so callers may use m_pProject once this has passed.
bool CHmAttachmentEditor::IsValidIndex(int index) const
{
    return m_pProject && index >= 0 && index < static_cast<int>(m_pProject->m_Attachments.m_Items.size());
}

// The editor keeps no backup project and no undo history of its own: the
// attachments are all it changes, and their copy is enough to cancel.
bool CHmAttachmentEditor::Activate()
{
    if (IHmSpecialEditor::Activate())
        return true;
    // Reached when the base class did not return true; otherwise the selection and the saved copy
    // stay as they are.
    m_nDragItem = -1;
    m_bDragMoved = false;
    m_nSelectedItem = -1;
    m_nMouseOperation = MouseOp_None;
    m_sDefaultCaption = BuildDefaultCaption();
    if (m_pProject)
        m_SavedAttachments = m_pProject->m_Attachments;
    g_pAppHelper->AttachmentRefillList(m_pProject);
    return true;
}

bool CHmAttachmentEditor::Deactivate(bool cancel)
{
    if (IHmSpecialEditor::Deactivate(cancel))
        return true;
    // The list has to be put back before the copy is reset and the project pointer dropped below.
    if (cancel && m_pProject)
        m_pProject->m_Attachments = m_SavedAttachments;
    m_SavedAttachments.Reset();
    m_nDragItem = -1;
    m_nSelectedItem = -1;
    m_nMouseOperation = MouseOp_None;
    m_pProject = nullptr;
    return true;
}

bool CHmAttachmentEditor::WriteStateToProject(CHmProject* target)
{
    return WriteLiveProjectTo(target);
}

CHmString CHmAttachmentEditor::GetEditorLocalizedName()
{
    return HM_GetLoc()->LocalizeDlgString(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eMainMenu], 94, "Attachments");
}

bool CHmAttachmentEditor::IsMainToolbarButtonVisible(EHmMainToolbarButtonCode code)
{
    switch (code)
    {
    case HmCmd_AcceptAndClose:
    case HmCmd_DiscardAndClose:
    case HmCmd_BestFit:
    case HmCmd_ZoomIn:
    case HmCmd_ZoomOut:
    case HmCmd_AddAttachment:
    case HmCmd_Remove:
        return true;
    default:
        return false;
    }
}

// Adding is carried out by the main window, which opens the panel's file
// dialog while this editor is active.
bool CHmAttachmentEditor::OnMainToolbarButtonAction(EHmMainToolbarButtonCode code)
{
    if (code != HmCmd_Remove)
        return false;
    OnAttachmentRemove();
    return true;
}

void CHmAttachmentEditor::OnAttachmentAdd(const CHmString& path)
{
    if (!m_pProject)
        return;
    CHmAttachments::CHmAttachItem item;
    item.m_nFloor = m_pProject->m_nCurrentFloor;
    // The user picked the file to attach: any kind is taken.
    item.m_sFile = m_pProject->AddFileToProject(path, true);
    auto& items = m_pProject->m_Attachments.m_Items;
    // The row offered to the panel is the index the item gets when it is appended, so the item is
    // stored just when the panel accepts it.
    if (g_pAppHelper->AttachmentAddFileToView(item.m_sFile, item.m_sName, static_cast<int>(items.size())))
        items.push_back(item);
    // The stored copy stays even when the panel refused the file.
    m_bModified = true;
}

// text works both ways: an empty entry is handed back as the default caption. That caption is a
// placeholder and is not stored as a name.
void CHmAttachmentEditor::OnAttachmentViewEdited(int index, CHmString& text)
{
    if (text.IsEmpty())
        text = m_sDefaultCaption;
    if (text == m_sDefaultCaption || !IsValidIndex(index))
        return;
    CHmString& name = m_pProject->m_Attachments.m_Items[static_cast<size_t>(index)].m_sName;
    if (name == text)
        return;
    name = text;
    // A rename accepted with the editor must reach the saved project too.
    m_bModified = true;
}

void CHmAttachmentEditor::OnAttachmentViewSelectionChanged(int index)
{
    m_nSelectedItem = index;
    g_pAppHelper->DrawRoom(nullptr);
}

// Moves one item by rotating the range between its old and new place, which keeps the order of the
// others. A target of -1 stands for the last row. The panel is refilled afterwards so that its
// rows match the list again.
void CHmAttachmentEditor::OnAttachmentViewDragDrop(int from, int to, bool after)
{
    if (!m_pProject)
        return;
    auto& items = m_pProject->m_Attachments.m_Items;
    const int count = static_cast<int>(items.size());
    if (to == -1)
        to = count - 1;
    if (!IsValidIndex(from) || !IsValidIndex(to))
        return;
    const auto at = [&items](int i) { return items.begin() + i; };
    if (to < from)
    {
        // Moving up. With A B C D, dragging D onto A gives D A B C, and dropping it after A gives
        // A D B C. Dropping D after C leaves it where it was.
        if (after && ++to == from)
            return;
        std::rotate(at(to), at(from), at(from + 1));
    }
    else
    {
        // Dropped onto or just after itself: nothing moves.
        if (!after && from >= --to)
            return;
        if (from == to)
            return;
        // Moving down, the items in between slide back by one, which is why a drop before the
        // target has already lowered the index. With A B C D, dragging A before C gives B A C D,
        // and after C gives B C A D.
        std::rotate(at(from), at(from + 1), at(to + 1));
    }
    g_pAppHelper->AttachmentRefillList(m_pProject);
    m_bModified = true;
}

void CHmAttachmentEditor::OnAttachmentRemove()
{
    if (!IsValidIndex(m_nSelectedItem))
        return;
    auto& items = m_pProject->m_Attachments.m_Items;
    // Erases by the selected index, which the check above has just confirmed to be inside the
    // list.
    items.erase(items.begin() + m_nSelectedItem);
    // The rows are rebuilt without a selection; the index would now name
    // the attachment after the removed one.
    m_nSelectedItem = -1;
    g_pAppHelper->AttachmentRefillList(m_pProject);
    g_pAppHelper->DrawRoom(nullptr);
    m_bModified = true;
}

namespace
{
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr unsigned kPinColour = 3622615;

// A position of exactly (0, 0) marks an attachment without a pin, so a pin cannot stand on the
// plan's origin.
bool IsPinned(const CHmAttachments::CHmAttachItem& item)
{
    return item.m_Position.x != 0.0 || item.m_Position.y != 0.0;
}
} // namespace

// Finds the first pin of the current floor, in list order, under a point given in zoomed plan
// pixels, without the dx and dy that OnDraw adds. The hot spots are squares reaching 8 pixels each
// way at any zoom. Returns -1 with MouseOp_None when there is none.
int CHmAttachmentEditor::IsOverSymbol(double x, double y, EMouseOperation& operation, double zoom)
{
    operation = MouseOp_None;
    if (!m_pProject)
        return -1;
    const auto& items = m_pProject->m_Attachments.m_Items;
    const auto near = [&](double px, double py) { return std::fabs(px - x) <= 8.0 && std::fabs(py - y) <= 8.0; };
    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto& item = items[i];
        if (!IsPinned(item) || item.m_nFloor != m_pProject->m_nCurrentFloor)
            continue;
        const double dx = item.m_Position.x * zoom, dy = item.m_Position.y * zoom;
        const double h = item.m_dAngle * kDegToRad;
        // The foot of the pin moves it, and a spot 24 pixels along its direction turns it. At
        // angle 0 that spot lies straight above the foot, at 90 degrees to its right.
        if (near(dx, dy))
            operation = MouseOp_Move;
        else if (near(dx + 24.0 * std::sin(h), dy - 24.0 * std::cos(h)))
            operation = MouseOp_Rotate;
        else
            continue;
        return static_cast<int>(i);
    }
    return -1;
}

void CHmAttachmentEditor::OnDraw(CHmDC* dc, double zoom, int dx, int dy)
{
    if (!dc || !m_pProject)
        return;
    const auto& items = m_pProject->m_Attachments.m_Items;
    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto& item = items[i];
        if (!IsPinned(item) || item.m_nFloor != m_pProject->m_nCurrentFloor)
            continue;
        const CHmDPoint d(item.m_Position.x * zoom + dx, item.m_Position.y * zoom + dy);
        const double h = item.m_dAngle * kDegToRad;
        // f points along the pin's direction and r to its right, on a screen where y grows
        // downwards.
        const CHmDPoint f(std::sin(h), -std::cos(h));
        const CHmDPoint r(std::cos(h), std::sin(h));
        // A box 16 pixels wide and 40 long, reaching 32 ahead of the pinned point and 8 behind it.
        // At angle 0 and d = (100, 100) it runs from (92, 68) to (108, 108). Its size does not
        // change with the zoom.
        const CHmDPoint corners[4] = {d - r * 8.0 + f * 32.0, d + r * 8.0 + f * 32.0, d + r * 8.0 - f * 8.0,
                                      d - r * 8.0 - f * 8.0};
        HmPOINT quad[4];
        for (int k = 0; k < 4; ++k)
            quad[k] = HmPOINT{static_cast<int>(corners[k].x + 0.5), static_cast<int>(corners[k].y + 0.5)};
        // The outline in fractions of the box, the second value running from the front edge to the
        // back: (0.5, 0) is the tip of the arrow.
        static const double kShape[10][2] = {{0, 16.0 / 40}, {0.5, 0},       {1, 16.0 / 40},    {5.0 / 8, 13.0 / 40},
                                             {7.0 / 8, 32.0 / 40}, {0.75, 1}, {0.5, 1},        {0.25, 1},
                                             {1.0 / 8, 32.0 / 40}, {3.0 / 8, 13.0 / 40}};
        HmPOINT p[10];
        for (int k = 0; k < 10; ++k)
            CHmPart::GetPointInRectL(&p[k], quad, kShape[k][0], kShape[k][1]);
        const bool selected = static_cast<int>(i) == m_nSelectedItem;
        dc->SelectPen(selected ? 0 : 5, 1, 0x000000, 255);
        dc->SelectBrush(0, kPinColour, 0, 255);
        dc->BeginPath();
        // The path starts at the last point because the curve ends there, which closes the
        // outline. Points 0 to 3 are joined by straight lines; the six that follow make two Bezier
        // pieces of three points each.
        dc->MoveTo(p[9]);
        for (int k : {0, 1, 2, 3})
            dc->LineTo(p[k]);
        const HmPOINT curve[6] = {p[4], p[5], p[6], p[7], p[8], p[9]};
        dc->PolyBezierTo(curve, 6);
        dc->EndPath();
        dc->StrokeAndFillPath();
        dc->SelectOldBrush();
        dc->SelectOldPen();
        if (selected)
            CHmSelSymbol::DrawSymbolToHdc(dc, static_cast<int>(d.x + 0.5), static_cast<int>(d.y + 0.5), 0xFFFFFF,
                                          CHmSelSymbol::eShapeSquare);
    }
}
