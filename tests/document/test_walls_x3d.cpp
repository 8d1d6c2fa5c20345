// The walls of a floor as X3D text. The golden texts pin what the 3D view and
// other viewers read: the order of the two side shapes, the index lists that
// join a face to its centre points, the heights of the two bands the view
// can hide, and the openings of doors. The DEF checks guard the scene against
// a USE that points at nothing when a face is left out.

#include <gtest/gtest.h>

#include "BuildingX3dSupport.h"

using namespace vellomar_building_test;

namespace
{
class WallsX3d : public BuildingX3dTest
{
protected:
    void SetUp() override
    {
        BuildingX3dTest::SetUp();
        AddWall(m_Floor, 0, 0, 400, 0, 20, 250, 250);
        m_Floor.m_Walls.RebuildWalls();
    }
    std::string Export(bool extendDown, bool cut, bool lowerBand)
    {
        MemoryScene scene;
        SHm3DExportPars pars = MakeBuildingPars(scene.File());
        m_Floor.m_Walls.ExportToVRML(&pars, &m_Floor, extendDown, false, 30, 0, cut, lowerBand);
        return scene.Text();
    }
};
} // namespace

TEST_F(WallsX3d, AStraightWallWritesItsSideBShapeFirstWithBothIndexLists)
{
    const std::string text = Export(true, false, false);
    EXPECT_EQ(Count(text, "<Shape>"), 2);
    EXPECT_EQ(Attributes(text, "ccw"), (std::vector<std::string>{"true", "false"}));
    EXPECT_EQ(Attributes(text, "convex"), (std::vector<std::string>{"true", "true"}));
    const std::string coordIndex = "0 1 2 3 -1, 1 0 4 5 -1, 2 1 5 6 -1, 3 2 6 7 -1, 0 3 7 4 -1, ";
    const std::string texIndex = "0 1 2 3 -1, 4 5 6 7 -1, 8 9 10 11 -1, 12 13 14 15 -1, 16 17 18 19 -1, ";
    EXPECT_EQ(Attributes(text, "coordIndex"), (std::vector<std::string>{coordIndex, coordIndex}));
    EXPECT_EQ(Attributes(text, "texCoordIndex"), (std::vector<std::string>{texIndex, texIndex}));
    const std::vector<std::string> points = Attributes(text, "point");
    ASSERT_EQ(points.size(), 4u);
    // Side B (y = -10) from (0, -30) up, along the top and down, then the
    // centre line behind it.
    EXPECT_EQ(points[0], "0.000 -0.300 -0.100, 0.000 2.500 -0.100, 4.000 2.500 -0.100, 4.000 -0.300 -0.100, "
                         "0.000 -0.300 0.000, 0.000 2.500 0.000, 4.000 2.500 0.000, 4.000 -0.300 0.000, ");
    EXPECT_EQ(Count(points[1], ","), 20);
    EXPECT_EQ(points[2], "0.000 -0.300 0.100, 0.000 2.500 0.100, 4.000 2.500 0.100, 4.000 -0.300 0.100, "
                         "0.000 -0.300 0.000, 0.000 2.500 0.000, 4.000 2.500 0.000, 4.000 -0.300 0.000, ");
}

TEST_F(WallsX3d, TheCutSplitsTheWallIntoALowerAndAnUpperBand)
{
    // The highest wall is this one: the cut lies at 0.6 of 250.
    const std::vector<std::string> lower = Attributes(Export(false, true, true), "point");
    ASSERT_EQ(lower.size(), 4u);
    EXPECT_EQ(lower[0].substr(0, 48), "0.000 -0.002 -0.100, 0.000 1.500 -0.100, 4.000 1");
    const std::vector<std::string> upper = Attributes(Export(false, true, false), "point");
    ASSERT_EQ(upper.size(), 4u);
    EXPECT_EQ(upper[0].substr(0, 47), "0.000 1.500 -0.100, 0.000 2.500 -0.100, 4.000 2");
}

TEST_F(WallsX3d, AWallBelowTheCutHasNoUpperBand)
{
    AddWall(m_Floor, 0, 200, 400, 200, 20, 100, 100);
    m_Floor.m_Walls.RebuildWalls();
    EXPECT_EQ(Count(Export(false, true, false), "<Shape>"), 2);
    EXPECT_EQ(Count(Export(false, true, true), "<Shape>"), 4);
}

TEST_F(WallsX3d, ASlopedWallKeepsItsSlopedTopAboveTheCut)
{
    m_Floor.m_Walls.m_Walls[0].m_dEndZHeight = 200;
    const std::vector<std::string> upper = Attributes(Export(false, true, false), "point");
    ASSERT_EQ(upper.size(), 4u);
    EXPECT_TRUE(Contains(upper[0], "4.000 2.000 -0.100")) << upper[0];
    EXPECT_TRUE(Contains(upper[0], "0.000 2.500 -0.100")) << upper[0];
    EXPECT_FALSE(Contains(upper[0], "-0.002")) << upper[0];
}

TEST_F(WallsX3d, ADoorOnTheFloorIsCutFiveMillimetresIntoTheSlab)
{
    CHmPart door = MakeWallPart(m_Floor, HM_PT_DOOR, 0, 150, 90, 200);
    AddPart(m_Floor, door);
    const std::string text = Export(true, false, false);
    // The hole lies inside the face, which runs round it: one face of more
    // than four corners per side.
    EXPECT_EQ(Count(text, "<Shape>"), 2);
    EXPECT_EQ(Attributes(text, "convex"), (std::vector<std::string>{"false", "false"}));
    EXPECT_TRUE(Contains(text, "1.500 -0.005 -0.100, 2.400 -0.005 -0.100") ||
                Contains(text, "2.400 -0.005 -0.100, 1.500 -0.005 -0.100"))
        << text.substr(0, 3000);
    // Without extendDown the hole starts at the floor.
    EXPECT_FALSE(Contains(Export(false, false, false), "-0.005"));
}

TEST_F(WallsX3d, ATiledFaceScalesItsTextureByTheTileWidth)
{
    CHmAppearance a;
    a.m_nTiling = 1;
    a.m_dTileWidth = 50;
    a.m_Material1.m_sTexture = Texture();
    MemoryScene scene;
    SHm3DExportPars pars = MakeBuildingPars(scene.File());
    const CHmString node = CHmWall::GetVRMLAppearanceNode(&a, CHmDRect(0, 0, 400, 250), 0, &pars);
    EXPECT_TRUE(node.Contains("scale=\"8.000 8.000\"")) << node.c_str();
}

TEST_F(WallsX3d, AnAppearanceOutsideTheListTakesTheOuterWallAppearance)
{
    m_Floor.m_WallExtAppear.m_Material1.m_nColor = 0x00FF00;
    m_Floor.m_Walls.m_Walls[0].m_nAppear1 = -1;
    m_Floor.m_Walls.m_Walls[0].m_nAppear2 = 7;
    const std::string text = Export(false, false, false);
    EXPECT_EQ(Count(text, "diffuseColor=\"0.00 1.00 0.00\""), 1);
    EXPECT_EQ(Count(text, "<Appearance USE="), 1);
}

TEST_F(WallsX3d, AHiddenOrFlatWallWritesNothing)
{
    m_Floor.m_Walls.m_Walls[0].m_bVisible = false;
    EXPECT_EQ(Export(true, false, false), "");
    m_Floor.m_Walls.m_Walls[0].m_bVisible = true;
    m_Floor.m_Walls.m_Walls[0].m_dThickness = 0;
    EXPECT_EQ(Export(true, false, false), "");
}

TEST_F(WallsX3d, AFaceLeftOutLeavesNoNameForALaterUse)
{
    // A wall of no height has faces of no height: nothing is written, and
    // the colour its appearance would have defined is defined by the next.
    m_Floor.m_Walls.m_Walls[0].m_dStartZHeight = 0;
    m_Floor.m_Walls.m_Walls[0].m_dEndZHeight = 0;
    AddWall(m_Floor, 0, 200, 400, 200, 20, 250, 250);
    m_Floor.m_Walls.RebuildWalls();
    const std::string text = Export(false, false, false);
    EXPECT_EQ(Count(text, "<Shape>"), 2);
    EXPECT_EQ(UsesWithoutDefinition(text), "");
}

TEST_F(WallsX3d, ACurvedWallWritesTwoShapesPerSubWall)
{
    m_Floor.m_Walls.m_Walls[0].m_bCurved = true;
    m_Floor.m_Walls.m_Walls[0].RecalculateProperites();
    m_Floor.m_Walls.RebuildWalls();
    ASSERT_EQ(m_Floor.m_Walls.m_Walls[0].m_SubWalls.size(), 16u);
    const std::string text = Export(false, false, false);
    EXPECT_EQ(Count(text, "<Shape>"), 32);
    EXPECT_EQ(UsesWithoutDefinition(text), "");
}
