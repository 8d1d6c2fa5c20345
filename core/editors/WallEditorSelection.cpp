// The wall editor's own selection: indices of walls, openings or handles,
// all of one kind.

#include <algorithm>
#include <cmath>

#include "editors/WallEditor.h"

bool CHmWallEditor::ClearTouchSelection()
{
    if (m_nSelectionKind == rtNone && m_Selection.empty())
        return false;
    m_Selection.clear();
    m_nSelectionKind = rtNone;
    return true;
}

// The result tells whether the selection changed.
bool CHmWallEditor::SetTouchSelection(EResizeType kind, int index, unsigned flags)
{
    const bool adding = (flags & 3u) != 0;  // Shift or Ctrl
    const auto at = std::find(m_Selection.begin(), m_Selection.end(), index);
    // Without a modifier, for another kind, or for a hole point, the selection is replaced, so
    // indices of two kinds are not mixed. With a modifier and the same kind, the index is toggled
    // instead.
    if (!adding || kind != m_nSelectionKind || kind == rtHolePoint)
    {
        if (index < 0)
            return ClearTouchSelection();
        // With {2, 5} selected, a plain touch on 5 keeps both, so a group survives being touched
        // again.
        if (kind == m_nSelectionKind && at != m_Selection.end())
            return false;
        m_Selection.assign(1, index);
        m_nSelectionKind = kind;
        return true;
    }
    if (at != m_Selection.end())
    {
        m_Selection.erase(at);
        return true;
    }
    if (index < 0)
        return false;
    m_Selection.push_back(index);
    return true;
}

bool CHmWallEditor::IsItemTouchSelected(EResizeType kind, int index) const
{
    return kind == m_nSelectionKind && std::find(m_Selection.begin(), m_Selection.end(), index) != m_Selection.end();
}

int CHmWallEditor::GetFirstTouchSelection() const
{
    return m_Selection.empty() ? -1 : m_Selection.front();
}

EHmMouseCursor CHmWallEditor::GetWallCursor(double angle)
{
    // Across the wall: a horizontal wall is resized vertically.
    const int s = (static_cast<int>(angle) + 720 + 22) / 45;
    static const EHmMouseCursor kCursors[4] = {static_cast<EHmMouseCursor>(5), static_cast<EHmMouseCursor>(7),
                                               static_cast<EHmMouseCursor>(6), static_cast<EHmMouseCursor>(8)};
    // Angle 0 gives (0 + 742) / 45 = 16 and entry 0; angle 90 gives 832 / 45 = 18 and entry 2. The
    // added 720 and the second modulo keep negative angles inside the table.
    return kCursors[((s % 4) + 4) % 4];
}

void CHmWallEditor::AdjustRoomSpace(CHmProject* project, const CHmDRect& extent, bool adjustMargins)
{
    if (!project || !std::isfinite(extent.right) || !std::isfinite(extent.bottom) || !std::isfinite(extent.left) ||
        !std::isfinite(extent.top))
        return;
    project->m_dWidth = extent.right;
    project->m_dHeight = extent.bottom;
    if (!adjustMargins)
        return;
    // Margins only grow here: extent.left = -20 against a margin of 10 makes it 25, while a margin
    // of 20 stays.
    if (-extent.left > project->m_Margins.left)
        project->m_Margins.left = 5.0 - extent.left;
    if (-extent.top > project->m_Margins.top)
        project->m_Margins.top = 5.0 - extent.top;
}
