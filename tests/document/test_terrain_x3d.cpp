// The scene's ground. These cases exist because the ground is the one shape
// every scene has: a terrain the triangulation rejects must still give a
// ground, the viewer recolours a plain ground through a fixed name, and the
// ground level must count once in every height.

#include <gtest/gtest.h>

#include <sstream>

#include "BuildingSceneSupport.h"

using namespace vellomar_building_test;

namespace
{
class TerrainX3d : public BuildingX3dTest
{
protected:
    void SetUp() override
    {
        BuildingX3dTest::SetUp();
        HM_GetCore();
        CHmFloor* floor = m_Project.m_Floors.front();
        floor->m_Walls.m_Walls.clear();
        floor->m_Walls.SetAsBasicRect(400, 300, 20, 250);
        floor->m_Walls.RebuildWalls();
    }
    std::string Ground(bool shadows = false)
    {
        MemoryScene scene;
        SHm3DExportPars pars = MakeBuildingPars(scene.File());
        pars.bShadows = shadows;
        m_Project.m_Terrain.ExportToVRML(&pars, &m_Project, {0.0}, 2.5);
        return scene.Text();
    }
    CHmProject m_Project;
};

std::vector<double> Heights(const std::string& text)
{
    const std::string points = Attributes(text, "point").at(0);
    std::vector<double> out;
    std::istringstream in(points);
    double x, y, z;
    char comma;
    while (in >> x >> y >> z >> comma)
        out.push_back(y);
    return out;
}
} // namespace

TEST_F(TerrainX3d, AnEmptyTerrainTriangulatesNothingAndTheGroundIsFlat)
{
    MemoryScene scene;
    SHm3DExportPars pars = MakeBuildingPars(scene.File());
    EXPECT_FALSE(m_Project.m_Terrain.ExportToVRMLPolyTri(&pars, &m_Project, {0.0}, 2.5));
    EXPECT_EQ(scene.Text(), "");

    const std::string flat = Ground();
    EXPECT_EQ(flat.rfind("<Transform translation=\"0 -.02 0\">\n  <Shape>", 0), 0u) << flat;
    for (double h : Heights(flat))
        EXPECT_EQ(h, 0.0);
    // 5 m beyond the covering rectangle on the left.
    const CHmDRect box = m_Project.GetCoveringBBox();
    char left[32];
    std::snprintf(left, sizeof(left), "%.3f ", box.left * 0.01 - 5);
    EXPECT_EQ(Attributes(flat, "point")[0].rfind(left, 0), 0u) << flat;
    // The building's outline is cut out: more than the four corners.
    EXPECT_GT(Heights(flat).size(), 4u);

    // A ground level below every floor cuts no outline.
    m_Project.m_dGroundPosZ = -10;
    CHmWrlProtosGenerator::Clear();
    const std::string below = Ground();
    EXPECT_EQ(Heights(below), (std::vector<double>{-0.1, -0.1, -0.1, -0.1}));
}

TEST_F(TerrainX3d, APlainGroundIsNamedForTheViewerUnlessShadowsAreOn)
{
    const std::string plain = Ground();
    EXPECT_NE(plain.find("<Material DEF=\"HM_TERRAIN_MAT\" emissiveColor="), std::string::npos) << plain;
    EXPECT_NE(plain.find("diffuseColor=\"0 0 0\""), std::string::npos);
    CHmWrlProtosGenerator::Clear();
    EXPECT_EQ(Ground(true).find("HM_TERRAIN_MAT"), std::string::npos);
}

TEST_F(TerrainX3d, TheGroundLevelCountsOnceInTheTriangulatedGround)
{
    m_Project.m_dGroundPosZ = 100;
    m_Project.m_Terrain.m_Points = {{-300, -300, 10}, {700, -300, 10}, {700, 600, 10}, {-300, 600, 10}};
    const std::string text = Ground();
    ASSERT_NE(text.find("IndexedFaceSet ccw=\"true\""), std::string::npos) << text;
    const std::vector<double> heights = Heights(text);
    ASSERT_GT(heights.size(), 8u);
    for (double h : heights)
        EXPECT_NEAR(h, 1.1, 1e-9);
    EXPECT_EQ(text.find("TextureCoordinate"), std::string::npos);
}

TEST_F(TerrainX3d, ATiledGroundGetsOneTexturePairPerVertex)
{
    m_Project.m_GroundAppear.m_nTiling = 1;
    m_Project.m_GroundAppear.m_dTileWidth = 100;
    m_Project.m_Terrain.m_Points = {{-300, -300, 10}, {700, 600, 30}};
    const std::string text = Ground();
    const std::vector<std::string> points = Attributes(text, "point");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(Count(points[1], ","), Count(points[0], ","));
}

TEST_F(TerrainX3d, AnOutlineTheTriangulationRejectsGivesTheFlatGround)
{
    // A dividing line (an invisible wall, no width) sticking out of the
    // building runs the outline out and back along itself: no simple polygon.
    // A visible wall would give the outline a thin spike around its faces.
    CHmFloor* floor = m_Project.m_Floors.front();
    CHmWall* w = floor->m_Walls.GetNewWall(nullptr);
    w->Set(200, 150, 700, 150, CHmWall::ALIGN_CENTER, 20, 250, 250, false, false);
    floor->m_Walls.RebuildWalls();
    m_Project.m_Terrain.m_Points = {{-300, -300, 10}, {900, 600, 30}};
    const std::string text = Ground();
    EXPECT_EQ(Count(text, "<Shape>"), 1);
    EXPECT_NE(text.find("convex=\"false\">\n    <Coordinate"), std::string::npos);
}
