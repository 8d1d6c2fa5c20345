// The New Room dialog's shapes are tables of coordinates: a wrong end or a
// wrong alignment shows as a room that does not close, as two rooms, or as a
// letter that measures or moves the wrong wall.

#include "document/Floor.h"
#include "editors/WallEditor.h"
#include "objects/Parts.h"
#include "support/TestHost.h"
#include "walls/FloorPlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Expected values for one letter of a shape. moved is compared with the m_nAppTag of the letter's
// dimension line, length with its m_dHeight within 1e-9.
struct SLetterLength
{
    int moved;
    double length;
};

// Per shape, A to F in order: the moved wall and the measured length.
const std::vector<std::vector<SLetterLength>> kLetters = {
    {{3, 500}, {2, 300}},
    {{3, 500}, {2, 300}, {4, 300}, {5, 200}},
    {{3, 500}, {2, 300}, {4, 300}, {5, 200}},
    {{3, 500}, {2, 300}, {4, 300}, {5, 200}},
    {{3, 500}, {2, 300}, {4, 300}, {5, 200}},
    {{3, 500}, {2, 300}, {4, 300}, {4, 200}},
    {{3, 500}, {2, 300}, {4, 300}, {4, 200}},
    {{3, 500}, {2, 300}, {4, 300}, {4, 200}},
    {{3, 500}, {2, 300}, {4, 300}, {4, 200}},
    {{3, 500}, {2, 300}, {7, 300}, {5, 100}, {4, 200}, {6, 200}},
    {{3, 500}, {2, 300}, {7, 500}, {5, 150}, {4, 100}, {6, 100}},
    {{3, 500}, {2, 300}, {7, 300}, {5, 100}, {4, 200}, {6, 200}},
    {{3, 500}, {2, 300}, {7, 500}, {5, 150}, {4, 100}, {6, 100}},
};

// All shapes are built in one call, then each floor gets its own plan and its own dimension lines.
// The plan has to exist before RepositionDimLines, which takes it as input. SCOPED_TRACE adds the
// shape index to a failure message, as the checks are the same for each shape.
TEST(WallNewRoomShapes, EveryShapeIsOneClosedRoomWhoseLettersMeasureTheirWalls)
{
    CHmTestHost host;
    ASSERT_EQ(CHmWallEditor::GetNewRoomShapesCount(), 13);
    std::vector<CHmFloor> floors(13);
    CHmWallEditor::InitNewRoomShapes(floors.data());
    for (int i = 0; i < 13; ++i)
    {
        SCOPED_TRACE("shape " + std::to_string(i));
        CHmFloor& floor = floors[static_cast<size_t>(i)];
        EXPECT_EQ(floor.m_Walls.m_bBasicRect, i == 0);
        EXPECT_EQ(floor.m_Walls.GetWallCount(), i == 0 ? 4 : i <= 4 ? 6 : i <= 8 ? 5 : 8);
        CHmDRect extent;
        ASSERT_TRUE(floor.m_Walls.GetRoomDims(extent));
        CHmFloorPlan plan;
        plan.CreatePlan(&floor, 1);
        ASSERT_EQ(plan.m_Rooms.size(), 1u);
        CHmWallEditor::RepositionDimLines(&floor, &plan, true, false);
        const std::vector<SLetterLength>& letters = kLetters[static_cast<size_t>(i)];
        // The count of used parts must equal the count of letters, so a stray or doubled line
        // fails here even if each letter below is found.
        EXPECT_EQ(floor.GetUsedPartCount(), static_cast<int>(letters.size()));
        // The loop runs over A to F for each shape, not just over its row. Shape 0 has two
        // letters, so k = 2 to 5 (C to F) must give slot -1.
        for (size_t k = 0; k < 6; ++k)
        {
            const char caption[2] = {static_cast<char>('A' + k), 0};
            const int slot = CHmWallEditor::GetDimLine(&floor, caption);
            if (k >= letters.size())
            {
                EXPECT_EQ(slot, -1) << caption;
                continue;
            }
            const CHmPart* line = floor.SafeGetPart(slot);
            // This has to be an ASSERT, since the next lines dereference the pointer.
            ASSERT_NE(line, nullptr) << caption;
            EXPECT_EQ(line->m_nType, 10);
            EXPECT_EQ(line->m_nAppTag, letters[k].moved) << caption;
            EXPECT_NEAR(line->m_dHeight, letters[k].length, 1e-9) << caption;
        }
        // These values hold for each wall of each shape, so a new shape with another thickness,
        // start height or a curve has to change this loop too.
        for (const CHmWall& wall : floor.m_Walls.m_Walls)
        {
            EXPECT_DOUBLE_EQ(wall.m_dThickness, 10.0);
            EXPECT_DOUBLE_EQ(wall.m_dStartZHeight, 265.0);
            EXPECT_FALSE(wall.m_bCurved);
        }
    }
}

} // namespace
