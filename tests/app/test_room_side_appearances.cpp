// Which face of a wall looks into which room, and how missing faces are
// filled in before a floor goes into 3D. A wrong face paints the kitchen's
// tiles into the hall; a missing face that takes a colour from the far end
// of the room instead of its own straight run shows as a stripe.

#include <gtest/gtest.h>

#include "document/Floor.h"
#include "editors/WallEditor.h"
#include "walls/FloorPlan.h"
#include "walls/Walls.h"

namespace
{
CHmAppearance Colour(unsigned c)
{
    CHmAppearance a;
    a.m_Material1.m_nColor = c;
    return a;
}

class RoomSideAppearances : public testing::Test
{
protected:
    // Two rooms side by side, left 0..200 and right 200..400, both 0..300;
    // the top and bottom are two walls each in one straight line.
    void SetUp() override
    {
        const double walls[][4] = {{0, 0, 200, 0},     {200, 0, 400, 0}, {0, 300, 200, 300}, {200, 300, 400, 300},
                                   {0, 0, 0, 300},     {400, 0, 400, 300}, {200, 0, 200, 300}};
        m_Floor.m_Walls.m_Walls.clear();
        for (const auto& w : walls)
            m_Floor.m_Walls.GetNewWall(nullptr)->Set(w[0], w[1], w[2], w[3], CHmWall::ALIGN_CENTER, 10, 250, 250,
                                                      true, false);
        m_Floor.m_Walls.m_Appearances.clear();
        m_Floor.m_Walls.RebuildWalls();
        Replan();
    }
    void Replan()
    {
        m_Plan.CreatePlan(&m_Floor, -1);
        ASSERT_EQ(m_Plan.m_Rooms.size(), 2u);
        ASSERT_EQ(m_Plan.m_OuterRegions.size(), 1u);
    }
    CHmFloorRegion& RoomAt(double x, double y)
    {
        return m_Plan.m_Rooms.at(static_cast<size_t>(std::max(0, m_Plan.FindRegion(CHmDPoint(x, y)))));
    }
    // The colour on each face looking into the region, 0xFFFFFFFF for none.
    std::vector<unsigned> Faces(const CHmFloorRegion& region)
    {
        std::vector<unsigned> out;
        for (unsigned long e = 0; e < region.m_Vertices.size(); ++e)
        {
            const CHmAppearance* a = CHmWallEditor::GetRegionWallAppearancePtr(&m_Floor.m_Walls, &region, e);
            out.push_back(a ? a->m_Material1.m_nColor : 0xFFFFFFFFu);
        }
        return out;
    }
    int Add(unsigned colour)
    {
        const CHmAppearance a = Colour(colour);
        return m_Floor.m_Walls.AddFindAppearance(&a);
    }
    // Gives every face looking into the region the colour.
    void Paint(CHmFloorRegion& region, unsigned colour)
    {
        const int index = Add(colour);
        for (unsigned long e = 0; e < region.m_Vertices.size(); ++e)
            CHmWallEditor::SetRegionWallAppearance(&m_Floor.m_Walls, &region, e, index);
    }
    unsigned long EdgeOfWall(const CHmFloorRegion& region, int wall)
    {
        for (unsigned long e = 0; e < region.m_Vertices.size(); ++e)
            if (region.GetEdgeWall(static_cast<int>(e)) == wall)
                return e;
        ADD_FAILURE() << "wall " << wall << " is not on the region";
        return 0;
    }

    CHmFloor m_Floor;
    CHmFloorPlan m_Plan;
};
} // namespace

TEST_F(RoomSideAppearances, AFloorWithoutAppearancesGetsRoomAndOutsideColoursOnTheRightFaces)
{
    m_Floor.m_WallExtAppear = Colour(0x0000FF);
    EXPECT_TRUE(CHmWallEditor::UpdateWallAppearances(&m_Floor, &m_Plan));
    ASSERT_EQ(m_Plan.m_Rooms.size(), 2u);
    const unsigned room = m_Plan.m_Rooms[0].m_WallAppearance.m_Material1.m_nColor;
    ASSERT_NE(room, 0x0000FFu);
    for (const CHmFloorRegion& r : m_Plan.m_Rooms)
        for (unsigned c : Faces(r))
            EXPECT_EQ(c, room);
    for (unsigned c : Faces(m_Plan.m_OuterRegions[0]))
        EXPECT_EQ(c, 0x0000FFu);
    // The walls were cut at the plan's vertices and sorted by their start.
    for (size_t i = 1; i < m_Floor.m_Walls.m_Walls.size(); ++i)
        EXPECT_LE(m_Floor.m_Walls.m_Walls[i - 1].m_Start.y, m_Floor.m_Walls.m_Walls[i].m_Start.y);
}

TEST_F(RoomSideAppearances, ARoomAndTheOutsideLookAtOppositeFacesOfOneWall)
{
    Paint(m_Plan.m_OuterRegions[0], 0x111111);
    Paint(RoomAt(100, 150), 0x222222);
    Paint(RoomAt(300, 150), 0x333333);
    for (unsigned c : Faces(m_Plan.m_OuterRegions[0]))
        EXPECT_EQ(c, 0x111111u);
    for (unsigned c : Faces(RoomAt(100, 150)))
        EXPECT_EQ(c, 0x222222u);
    // The middle wall: each room on its own face.
    const CHmWall& middle = m_Floor.m_Walls.m_Walls[6];
    const unsigned a = m_Floor.m_Walls.m_Appearances[static_cast<size_t>(middle.m_nAppear1)].m_Material1.m_nColor;
    const unsigned b = m_Floor.m_Walls.m_Appearances[static_cast<size_t>(middle.m_nAppear2)].m_Material1.m_nColor;
    EXPECT_EQ(std::min(a, b), 0x222222u);
    EXPECT_EQ(std::max(a, b), 0x333333u);
}

TEST_F(RoomSideAppearances, AMissingFaceTakesItsStraightRunThenTheRoomsOwnAppearance)
{
    CHmFloorRegion& outer = m_Plan.m_OuterRegions[0];
    Paint(outer, 0x222222);
    Paint(RoomAt(100, 150), 0x444444);
    Paint(RoomAt(300, 150), 0x444444);
    // The top-left outer face gets a colour of its own; its neighbour in the
    // same straight run loses its colour, and so does every face of the
    // right room.
    const int own = Add(0x111111);
    CHmWallEditor::SetRegionWallAppearance(&m_Floor.m_Walls, &outer, EdgeOfWall(outer, 0), own);
    CHmWallEditor::SetRegionWallAppearance(&m_Floor.m_Walls, &outer, EdgeOfWall(outer, 1), -1);
    CHmFloorRegion& right = RoomAt(300, 150);
    for (unsigned long e = 0; e < right.m_Vertices.size(); ++e)
        CHmWallEditor::SetRegionWallAppearance(&m_Floor.m_Walls, &right, e, -1);
    right.m_WallAppearance = Colour(0x555555);
    // An entry nobody uses disappears and the others are renumbered.
    m_Floor.m_Walls.m_Appearances.insert(m_Floor.m_Walls.m_Appearances.begin(), Colour(0x999999));
    for (CHmWall& w : m_Floor.m_Walls.m_Walls)
        for (int* side : {&w.m_nAppear1, &w.m_nAppear2})
            if (*side >= 0)
                ++*side;

    EXPECT_FALSE(CHmWallEditor::UpdateWallAppearances(&m_Floor, &m_Plan));
    EXPECT_EQ(Faces(outer)[EdgeOfWall(outer, 1)], 0x111111u);
    for (unsigned c : Faces(RoomAt(300, 150)))
        EXPECT_EQ(c, 0x555555u);
    for (const CHmAppearance& a : m_Floor.m_Walls.m_Appearances)
        EXPECT_NE(a.m_Material1.m_nColor, 0x999999u);
}

TEST_F(RoomSideAppearances, ChangingARoomsAppearanceRepaintsOnlyFacesThatHadTheOldOneOrNone)
{
    CHmFloorRegion& left = RoomAt(100, 150);
    Paint(left, 0x222222);
    const CHmAppearance old = Colour(0x222222);
    const int other = Add(0x777777);
    CHmWallEditor::SetRegionWallAppearance(&m_Floor.m_Walls, &left, 0, other);
    CHmWallEditor::SetRegionWallAppearance(&m_Floor.m_Walls, &left, 1, -1);
    left.m_WallAppearance = Colour(0x00FF00);
    CHmAppearance oldCopy = old;
    EXPECT_TRUE(CHmWallEditor::ChangeRegionAppearances(&m_Floor, &left, &oldCopy));
    const std::vector<unsigned> faces = Faces(left);
    EXPECT_EQ(faces[0], 0x777777u);
    for (size_t e = 1; e < faces.size(); ++e)
        EXPECT_EQ(faces[e], 0x00FF00u);
}
