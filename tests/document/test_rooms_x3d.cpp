// Room floors, ceilings, the outer slab and the mouldings as X3D text. The
// golden texts pin the levels and index orders the viewer relies on (floors
// seen from above, ceilings from below and without collision); the moulding
// cases show the splits around doors, the minimum sizes, and that a slab
// without thickness leaves no name behind for a later USE.

#include <gtest/gtest.h>

#include "BuildingX3dSupport.h"
#include "walls/FloorPlan.h"

using namespace vellomar_building_test;

namespace
{
class RoomsX3d : public BuildingX3dTest
{
protected:
    void SetUp() override
    {
        BuildingX3dTest::SetUp();
        m_Floor.m_Walls.SetAsBasicRect(400, 300, 20, 250);
        m_Floor.m_Walls.RebuildWalls();
        m_Floor.m_dFloorThickness = 20;
    }
    std::string ExportFloor() { return Export(false); }
    std::string ExportCeiling() { return Export(true); }
    std::string Export(bool ceiling)
    {
        CHmFloorPlan plan;
        plan.CreatePlan(&m_Floor, 1);
        if (m_bDoorPlan)
            Dress(plan);
        CHmWrlProtosGenerator::Clear();
        MemoryScene scene;
        SHm3DExportPars pars = MakeBuildingPars(scene.File());
        if (ceiling)
            plan.ExportCeilingToVRML(&pars, &m_Floor, nullptr);
        else
            plan.ExportFloorToVRML(&pars, &m_Floor);
        return scene.Text();
    }
    void Dress(CHmFloorPlan& plan)
    {
        for (CHmFloorRegion& r : plan.m_Rooms)
            r.m_BaseMolding = m_Base;
    }
    // Only the rooms' shapes: the outer slab comes last.
    static std::string RoomPart(const std::string& text) { return text.substr(0, text.find("-0.205")); }

    bool m_bDoorPlan = false;
    CHmDecorativeMolding m_Base;
};
} // namespace

TEST_F(RoomsX3d, TheBasicRoomWritesItsFloorAtZeroAndItsCeilingJustBelowTheWallTops)
{
    const std::string floor = ExportFloor();
    ASSERT_GE(Count(floor, "<Shape>"), 2);
    const std::vector<std::string> index = Attributes(floor, "coordIndex");
    ASSERT_GE(index.size(), 1u);
    EXPECT_EQ(index[0], "3 2 1 0 -1");
    const std::vector<std::string> points = Attributes(floor, "point");
    ASSERT_GE(points.size(), 1u);
    EXPECT_EQ(Count(points[0], ","), 4);
    EXPECT_EQ(Count(points[0], " 0.000 "), 4) << points[0];

    const std::string ceiling = ExportCeiling();
    EXPECT_EQ(Count(ceiling, "<Collision enabled=\"false\"><Shape>"), 1);
    EXPECT_TRUE(Contains(ceiling, "-1\" solid=\"true\" convex=\"false\" ccw=\"false\">")) << ceiling;
    const std::vector<std::string> up = Attributes(ceiling, "point");
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(Count(up[0], " 2.490 "), 4) << up[0];
}

TEST_F(RoomsX3d, TheOuterSlabRingLiesTheFloorThicknessBelow)
{
    const std::string text = ExportFloor();
    const std::string slab = text.substr(text.rfind("<Shape>"));
    const std::vector<std::string> points = Attributes(slab, "point");
    ASSERT_EQ(points.size(), 1u);
    // Every outline point twice: below the slab, then at the floor level.
    EXPECT_EQ(Count(points[0], " -0.205 "), Count(points[0], " 0 "));
    EXPECT_GE(Count(points[0], " -0.205 "), 4);
    // All of its edges lie on visible walls: only the bottom face.
    const std::string index = Attributes(slab, "coordIndex")[0];
    EXPECT_EQ(Count(index, "-1"), 1) << index;
}

TEST_F(RoomsX3d, ASlabWithoutThicknessWritesNothingAndDefinesNothing)
{
    m_Floor.m_dFloorThickness = 0;
    m_Floor.m_FloorAppear.m_Material1.m_sTexture = Texture();
    const std::string text = ExportFloor();
    EXPECT_EQ(Count(text, "<Shape>"), 1);
    EXPECT_EQ(UsesWithoutDefinition(text), "");
    EXPECT_EQ(Count(text, "-0.005"), 0);
}

TEST_F(RoomsX3d, ARoomBelowTheHighestWallGetsNoCeiling)
{
    AddWall(m_Floor, 1000, 0, 1400, 0, 20, 300, 300);
    m_Floor.m_Walls.RebuildWalls();
    EXPECT_EQ(ExportCeiling(), "");
}

TEST_F(RoomsX3d, ATiledFloorGetsTextureCoordinatesAndAnUntiledOneItsColour)
{
    CHmFloorPlan plan;
    plan.CreatePlan(&m_Floor, 1);
    ASSERT_EQ(plan.m_Rooms.size(), 1u);
    CHmAppearance& a = plan.m_Rooms[0].m_FloorAppearance;
    a.m_Material1.m_nColor = 0xFF0000;
    a.m_Material1.m_sTexture.Clear();
    MemoryScene plain;
    SHm3DExportPars pars = MakeBuildingPars(plain.File());
    plan.m_Rooms[0].ExportToVRML(&pars, CHmFloorRegion::SURFACE_FLOOR, false, 0, &m_Floor, nullptr);
    const std::string red = plain.Text();
    EXPECT_TRUE(Contains(red, "<Appearance><Material diffuseColor=\"")) << red;
    EXPECT_FALSE(Contains(red, "TextureCoordinate"));

    a.m_nTiling = 1;
    a.m_dTileWidth = 50;
    a.m_Material1.m_sTexture = Texture();
    MemoryScene tiled;
    pars.pFile = tiled.File();
    plan.m_Rooms[0].ExportToVRML(&pars, CHmFloorRegion::SURFACE_FLOOR, false, 0, &m_Floor, nullptr);
    const std::string text = tiled.Text();
    EXPECT_TRUE(Contains(text, "<TextureTransform scale=\"")) << text;
    EXPECT_TRUE(Contains(text, "<TextureCoordinate point=\"")) << text;
}

TEST_F(RoomsX3d, AThinMouldingTakesTheMinimumDepthAndATinyOneIsLeftOut)
{
    m_bDoorPlan = true;
    m_Base.m_bEnabled = true;
    m_Base.m_dHeight = 10;
    m_Base.m_dDepth = 0.2;
    const std::string text = RoomPart(ExportFloor());
    EXPECT_EQ(Count(text, "<Transform "), 4);
    EXPECT_EQ(Count(text, "scale=\"") - Count(text, "TextureTransform"), 4);
    for (const std::string& scale : Attributes(text, "scale"))
        if (Count(scale, " ") == 2)
            EXPECT_EQ(scale.substr(scale.rfind(' ')), " 0.004") << scale;
    m_Base.m_dHeight = 0.2;
    EXPECT_EQ(Count(RoomPart(ExportFloor()), "<Transform "), 0);
}

TEST_F(RoomsX3d, ADoorSplitsTheBaseMouldingAlongItsWall)
{
    m_bDoorPlan = true;
    m_Base.m_bEnabled = true;
    m_Base.m_dHeight = 10;
    m_Base.m_dDepth = 2;
    const int withoutDoor = Count(RoomPart(ExportFloor()), "<Transform ");
    EXPECT_EQ(withoutDoor, 4);
    // Wall 0 of the basic room is its top wall.
    CHmPart door = MakeWallPart(m_Floor, HM_PT_DOOR, 0, 150, 90, 200);
    ASSERT_FALSE(door.GetWallOpeningRect(&m_Floor.m_Walls, 0, true).IsRectEmpty());
    AddPart(m_Floor, door);
    const std::string text = RoomPart(ExportFloor());
    EXPECT_EQ(Count(text, "<Transform "), 5);
    EXPECT_EQ(UsesWithoutDefinition(text), "");
    // The two pieces along the wall leave a gap of the door's width.
    double along = 0;
    int pieces = 0;
    for (const std::string& scale : Attributes(text, "scale")) {
        if (Count(scale, " ") != 2)
            continue;
        along += std::stod(scale);
        ++pieces;
    }
    EXPECT_EQ(pieces, 5);
    // The basic room's inside is 400 by 300.
    const double inner = 2 * (400 + 300) * 0.01;
    EXPECT_NEAR(along, inner - 0.9, 0.02);
}
