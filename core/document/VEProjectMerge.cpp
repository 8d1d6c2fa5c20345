// Merging another project into this one.

#include "document/VEProject.h"

#include <algorithm>

#include "document/Floor.h"

namespace
{
// The whole sheet of a project: its plan with the space around it.
CHmDRect SheetOf(const CHmProject& project)
{
    return CHmDRect(-project.m_Margins.left, -project.m_Margins.top, project.m_dWidth + project.m_Margins.right,
                    project.m_dHeight + project.m_Margins.bottom);
}

void MergeFloor(CHmFloor& into, const CHmFloor& from)
{
    // Taken before the loop adds layers, because it is the offset for the incoming parts: with two
    // layers here, a part on layer 1 of the other floor ends on layer 3.
    const int layerBase = into.m_Layers.GetLayerCount();
    for (int i = 0; i < from.m_Layers.GetLayerCount(); ++i)
        into.m_Layers.AddLayer(from.m_Layers.GetLayerName(i));
    for (const CHmWall& wall : from.m_Walls.m_Walls)
        *into.m_Walls.GetNewWall(nullptr) = wall;
    into.m_Walls.m_bBasicRect = false;
    for (const CHmPart& part : from.m_Parts)
    {
        CHmPart* added = into.GetNewObject(nullptr, true);
        *added = part;
        added->m_nLayer += layerBase;
    }
    into.m_FloorPlanDef.m_Items.insert(into.m_FloorPlanDef.m_Items.end(), from.m_FloorPlanDef.m_Items.begin(),
                                       from.m_FloorPlanDef.m_Items.end());
}
} // namespace

void CHmProject::MergeProject(CHmProject& other, double dx, double dy, double otherDx, double otherDy, bool newFloors)
{
    // Both sheets are read before the moves, because MoveAllObjects sets m_dWidth and m_dHeight to
    // the moved walls' right and bottom edges. Read later, they would already hold the shift that
    // OffsetRect adds.
    CHmDRect sheet = SheetOf(*this);
    CHmDRect otherSheet = SheetOf(other);
    MoveAllObjects(dx, dy, 0.0);
    other.MoveAllObjects(otherDx, otherDy, 0.0);
    sheet.OffsetRect(dx, dy);
    otherSheet.OffsetRect(otherDx, otherDy);

    // m_Floors holds raw pointers, so new floors are copies and the two projects share none.
    // Otherwise floors pair by index when the counts match; two floors against three merge just
    // the pair that GetFloor() returns.
    if (newFloors)
        for (const CHmFloor* floor : other.m_Floors)
            m_Floors.push_back(new CHmFloor(*floor));
    else if (m_Floors.size() == other.m_Floors.size())
        for (size_t i = 0; i < m_Floors.size(); ++i)
            MergeFloor(*m_Floors[i], *other.m_Floors[i]);
    else
        MergeFloor(*GetFloor(), *other.GetFloor());

    const CHmDRect walls = GetUnionWallBoundRect();
    m_dWidth = walls.right;
    m_dHeight = walls.bottom;
    const CHmDRect both(std::min(sheet.left, otherSheet.left), std::min(sheet.top, otherSheet.top),
                        std::max(sheet.right, otherSheet.right), std::max(sheet.bottom, otherSheet.bottom));
    // The plan's size counts from 0, so sheet left of or above 0 becomes margin: a left edge of
    // -50 gives 50, one of 20 gives 0. A right edge of 1200 against a width of 1000 gives 200.
    m_Margins.left = both.left > 0.0 ? 0.0 : -both.left;
    m_Margins.top = both.top > 0.0 ? 0.0 : -both.top;
    m_Margins.right = std::max(0.0, both.right - m_dWidth);
    m_Margins.bottom = std::max(0.0, both.bottom - m_dHeight);
}
