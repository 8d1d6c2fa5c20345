// The ground mesh of a scene: the rectangle round the project less the
// building outlines, with the terrain's control points inside. These cases
// exist because the triangulation must only ever see valid input (a bad
// outline or point otherwise loses the whole ground), because heights on the
// edges between control points must come from both ends, and because the
// ground level must be counted exactly once for every vertex.

#include <gtest/gtest.h>

#include "foundation/TraceLog.h"
#include "support/TestHost.h"
#include "walls/Terrain.h"

namespace
{
CHmTerrain MakeTerrain(std::initializer_list<CHm3DPoint> points)
{
    CHmTerrain t;
    t.m_Points.assign(points.begin(), points.end());
    return t;
}

CHmDPolygon Square(double x, double y, double size)
{
    CHmDPolygon p;
    p.m_Points = {CHmDPoint(x, y), CHmDPoint(x + size, y), CHmDPoint(x + size, y + size), CHmDPoint(x, y + size)};
    return p;
}

const CHmDPoint kCorners[4] = {CHmDPoint(-500, -500), CHmDPoint(-500, 500), CHmDPoint(500, 500),
                               CHmDPoint(500, -500)};

double HeightAt(const CHmTerrain& t, double x, double y)
{
    double z = -999;
    EXPECT_TRUE(t.InterpolateZ(CHmDPoint(x, y), z));
    return z;
}
} // namespace

TEST(TerrainGround, HeightsOnTheEdgesBetweenControlPointsComeFromBothEnds)
{
    // (50, 0) lies on the hull between two corners; (50, 50) on the diagonal.
    const CHmTerrain square = MakeTerrain({{0, 0, 0}, {100, 0, 10}, {100, 100, 20}, {0, 100, 10}});
    EXPECT_NEAR(HeightAt(square, 50, 0), 5, 1e-9);
    EXPECT_NEAR(HeightAt(square, 50, 50), 10, 1e-9);
    // A control point on the hull's line stays a corner of the triangulation.
    const CHmTerrain ridge = MakeTerrain({{0, 0, 0}, {50, 0, 50}, {100, 0, 0}, {50, 100, 0}});
    EXPECT_NEAR(HeightAt(ridge, 25, 0), 25, 1e-9);
    EXPECT_NEAR(HeightAt(ridge, 75, 0), 25, 1e-9);
}

TEST(TerrainGround, TheGroundLevelIsAddedOnceToEveryVertex)
{
    const CHmTerrain t = MakeTerrain({{-100, -100, 0}, {100, -100, 0}, {100, 100, 40}, {-100, 100, 40}});
    std::mt19937 jitter(1);
    CHmTerrain::SHmGroundMesh mesh;
    ASSERT_TRUE(t.BuildGroundMesh(kCorners, {Square(-20, -20, 40)}, 100, jitter, mesh));
    ASSERT_EQ(mesh.vertices.size(), 4u + 4u + 4u);
    // Corners take the nearest control point's height, hole vertices the
    // interpolated one, control points their own: each plus the level once.
    EXPECT_NEAR(mesh.vertices[0].z, 100, 1e-9);  // (-500, -500) next to (-100, -100, 0)
    EXPECT_NEAR(mesh.vertices[1].z, 140, 1e-9);  // (-500, 500) next to (-100, 100, 40)
    EXPECT_NEAR(mesh.vertices[4].z, 100 + 16, 0.01); // (-20, -20): 40 * 80 / 200
    EXPECT_NEAR(mesh.vertices[10].z, 140, 1e-9);
    for (const HmTerrainTriangle& tri : mesh.triangles)
        for (int i : tri)
            EXPECT_LT(static_cast<size_t>(i), mesh.vertices.size());
}

TEST(TerrainGround, InvalidInputIsLeftOutBeforeTheTriangulation)
{
    // A repeated point, a point inside the hole, one on its rim, a repeated
    // outline vertex and a small building inside the big one.
    const CHmTerrain t =
        MakeTerrain({{200, 200, 5}, {200, 200, 9}, {0, 0, 7}, {-50, 0, 3}, {-300, 300, 1}});
    CHmDPolygon big = Square(-50, -50, 100);
    big.m_Points.insert(big.m_Points.begin() + 1, CHmDPoint(-50, -50));
    std::mt19937 jitter(7);
    CHmTerrain::SHmGroundMesh mesh;
    ASSERT_TRUE(t.BuildGroundMesh(kCorners, {big, Square(-10, -10, 20), CHmDPolygon()}, 0, jitter, mesh));
    EXPECT_EQ(mesh.controlIndex, (std::vector<int>{0, 4}));
    EXPECT_EQ(mesh.vertices.size(), 4u + 4u + 2u);
    // The jitter stays below 0.01 units.
    for (size_t i = 4; i < 8; ++i) {
        const CHmDPoint& o = big.m_Points[i == 4 ? 0 : i - 3];
        EXPECT_GE(mesh.vertices[i].x - o.x, 0);
        EXPECT_LT(mesh.vertices[i].x - o.x, 0.01);
        EXPECT_GE(mesh.vertices[i].y - o.y, 0);
        EXPECT_LT(mesh.vertices[i].y - o.y, 0.01);
    }
}

TEST(TerrainGround, TheSameJitterSeedGivesTheSameGround)
{
    const CHmTerrain t = MakeTerrain({{200, 200, 5}, {-200, 100, 3}});
    CHmTerrain::SHmGroundMesh a, b;
    std::mt19937 first(42), second(42);
    ASSERT_TRUE(t.BuildGroundMesh(kCorners, {Square(-50, -50, 100)}, 0, first, a));
    ASSERT_TRUE(t.BuildGroundMesh(kCorners, {Square(-50, -50, 100)}, 0, second, b));
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        EXPECT_EQ(a.vertices[i].x, b.vertices[i].x);
        EXPECT_EQ(a.vertices[i].y, b.vertices[i].y);
    }
    EXPECT_EQ(a.triangles, b.triangles);
}

TEST(TerrainGround, CrossingOutlinesFailWithTheReasonInTheLog)
{
    CHmTestHost host;
    CHmLogFile::SetLogFile(host.DataPath("veerrlog.txt"));
    const CHmTerrain t = MakeTerrain({{200, 200, 5}});
    std::mt19937 jitter(3);
    CHmTerrain::SHmGroundMesh mesh;
    EXPECT_FALSE(t.BuildGroundMesh(kCorners, {Square(-50, -50, 100), Square(0, 0, 100)}, 0, jitter, mesh));
    EXPECT_TRUE(mesh.vertices.empty());
    CHmLogFile::CloseLogFile();
    EXPECT_NE(CHmTestHost::ReadFile(host.DataPath("veerrlog.txt")).find("Ground triangulation failed"),
              std::string::npos);
}
