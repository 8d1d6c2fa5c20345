// A wall drawn in the editor is a wall like any other once accepted: a door
// placed on it through the plan view attaches to it, lies along its axis
// within its length, and the wall's 3D export cuts the door's hole.

#include "editors/WallEditorTestSupport.h"

#include "document/BuildingX3dSupport.h"
#include "walls/PartTypeNames.h"

#include <cmath>

namespace
{

TEST_F(WallEditorTest, ADoorPlacedOnADrawnWallLiesOnItAndCutsItInThePlanAndIn3D)
{
    Open();
    Command(40);
    Click(100, 200);
    Click(500, 200);
    Command(15);
    ASSERT_EQ(Floor()->m_Walls.GetWallCount(), 1);
    const CHmWall& wall = WallAt(0);

    m_pCore->LibStartCreatingObject(nullptr, HM_PT_DOOR);
    const int index = m_pCore->m_nFirstSelected;
    ASSERT_GE(index, 0);
    Move(300, 215);
    Press(300, 215);
    Release(300, 215);
    const CHmPart* door = Floor()->SafeGetPart(index);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->m_nAttachedWall & 0xFFFF, 0);
    // Along the wall's axis: turned with it in quarter steps, its opening
    // inside the wall's length.
    EXPECT_NEAR(std::fmod(door->m_dRotation - wall.m_dAngle + 360.0, 90.0), 0.0, 1e-9);
    const CHmDRect cut = door->GetWallOpeningRect(&Floor()->m_Walls, 0, false);
    EXPECT_GT(cut.right - cut.left, 0.0);
    EXPECT_GE(cut.left, 0.0);
    EXPECT_LE(cut.right, wall.m_dLength);

    // In 3D the face runs round the hole: faces that are not convex.
    vellomar_building_test::MemoryScene scene;
    SHm3DExportPars pars = vellomar_building_test::MakeBuildingPars(scene.File());
    Floor()->m_Walls.ExportToVRML(&pars, Floor(), true, false, 30, 0, false, false);
    const std::string text = scene.Text();
    EXPECT_EQ(vellomar_building_test::Attributes(text, "convex"), (std::vector<std::string>{"false", "false"}))
        << text.substr(0, 2000);
}

} // namespace
