// Terrain: control points, their file text, heights between and around them.
#include <gtest/gtest.h>

#include "document/VEProject.h"
#include "foundation/MyIniFile.h"
#include "foundation/TraceLog.h"
#include "support/TestHost.h"
#include "walls/Terrain.h"

#include <cmath>
#include <random>

namespace {

// Checks terrain heights, from control points given in code or read from section text to the
// interpolated result. Single queries and lists of queries are both covered, as is the region
// triangulation by itself. Tests that expect or may need log output use a fixture that sends the
// log to a file in the test host's data folder and closes it before reading. The last tests
// transform the points, alone and together with the walls of a project.
CHmTerrain MakeTerrain(std::initializer_list<CHm3DPoint> points)
{
    CHmTerrain t;
    t.m_Points.assign(points.begin(), points.end());
    return t;
}

// The section as the project file would hold it, read back into a terrain.
void ReadSectionText(CHmTerrain& terrain, const CHmString& text)
{
    // Each read moves on to the next section, and an empty name ends the loop. Sections other than
    // the terrain's, such as the clipboard header, are read past with null.
    CHmStringReader reader(text);
    ASSERT_TRUE(reader.Start());
    while (!reader.m_sSectionName.IsEmpty())
    {
        if (reader.m_sSectionName == CHmString("Terrain"))
            reader.ReadSection(&terrain);
        else
            reader.ReadSection(nullptr);
    }
}

// The start value comes back when the query succeeds without writing a height; the default of -999
// makes that easy to spot.
double HeightAt(const CHmTerrain& t, double x, double y, double start = -999.0)
{
    double z = start;
    EXPECT_TRUE(t.InterpolateZ(CHmDPoint(x, y), z));
    return z;
}

TEST(Terrain, SectionRoundTripKeepsEveryPoint)
{
    // The value 1e-6 is there for the number format: it has to be written as 0.000001, without an
    // exponent. The exact comparisons after reading back demand that no digits are lost.
    CHmTerrain t = MakeTerrain({{100, 250.5, -10}, {0, 0, 0}, {-3.125, 1e-6, 12345.75}});
    CHmStringWriter writer;
    t.SaveToFile(&writer, "Terrain");
    const CHmString text = writer.GetString();
    EXPECT_NE(text.str().find("Points=100~250.5~-10|0~0~0|-3.125~0.000001~12345.75|"), std::string::npos)
        << text.c_str();

    CHmTerrain back;
    back.m_Points.push_back(CHm3DPoint(7, 7, 7)); // reading appends
    ReadSectionText(back, text);
    ASSERT_EQ(back.GetPointCount(), 4);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(back.SafeGetPoint(i + 1)->x, t.m_Points[i].x);
        EXPECT_EQ(back.SafeGetPoint(i + 1)->y, t.m_Points[i].y);
        EXPECT_EQ(back.SafeGetPoint(i + 1)->z, t.m_Points[i].z);
    }
    // With four points, index 4 is the first one past the end.
    EXPECT_EQ(back.SafeGetPoint(4), nullptr);
    EXPECT_EQ(back.SafeGetPoint(-1), nullptr);

    // No points, no section at all.
    CHmTerrain empty;
    CHmStringWriter none;
    empty.SaveToFile(&none, "Terrain");
    // Compared with a fresh writer instead of an empty string, because a string writer puts a
    // header of its own in front.
    EXPECT_EQ(none.GetString(), CHmStringWriter().GetString());
}

TEST(Terrain, MalformedPiecesAreSkipped)
{
    CHmTerrain t;
    // Three pieces survive: 1~2~3, 4~5~6 and the last, where 1e2 is read as 100 and " 3x" as 3
    // despite the blank and the trailing letter. The key Other must add nothing, or the count
    // would be 4.
    ReadSectionText(t, "[Vellomar Clipboard]\n\n[Terrain]\nOther=1~2~3|\nPoints=1~2~3|bad|4~5|~|4~5~6|1e2~-2~ 3x|\n");
    ASSERT_EQ(t.GetPointCount(), 3);
    EXPECT_EQ(t.m_Points[0].x, 1);
    EXPECT_EQ(t.m_Points[1].z, 6);
    EXPECT_EQ(t.m_Points[2].x, 100);
    EXPECT_EQ(t.m_Points[2].z, 3);
}

TEST(Terrain, RemoveDuplicatesKeepsTheFirstOfEachPosition)
{
    // Position alone decides, not height. The third point is 5e-8 from the first and goes; the
    // fourth is 2e-7 from the second and stays; the last repeats the second and goes with its
    // height of 9.
    CHmTerrain t = MakeTerrain({{0, 0, 1}, {5, 5, 2}, {0, 0.00000005, 7}, {5, 5.0000002, 3}, {5, 5, 9}});
    t.RemoveDuplicates();
    ASSERT_EQ(t.GetPointCount(), 3);
    EXPECT_EQ(t.m_Points[0].z, 1);
    EXPECT_EQ(t.m_Points[1].z, 2);
    EXPECT_EQ(t.m_Points[2].z, 3);
}

TEST(Terrain, HeightsInsideAndAroundTheControlPoints)
{
    // Inside this triangle the height equals y, so (25, 25) gives 25. From (200, 200) both outer
    // corners have a squared distance of 50000, and the first listed gives 0. At y = 1e-8
    // interpolation would miss the 1e-9 tolerance, so that case needs the match with the control
    // point.
    const CHmTerrain t = MakeTerrain({{0, 0, 0}, {100, 0, 0}, {0, 100, 100}});
    const struct
    {
        double x, y, z;
    } cases[] = {
        {25, 25, 25},    // inside the triangle
        {10, 300, 100},  // outside: the nearest point (0, 100)
        {200, 200, 0},   // equally near to (100, 0) and (0, 100): the first listed
        {40, 0, 0},      // on the hull edge: between (0, 0) and (100, 0)
        {0, 100, 100},   // at a control point
        {0, 1e-8, 0},    // at a control point within 1e-7
    };
    for (const auto& c : cases)
        EXPECT_NEAR(HeightAt(t, c.x, c.y), c.z, 1e-9) << c.x << ", " << c.y;

    // Without points the query reports failure and leaves the caller's value alone.
    double z = 17;
    EXPECT_FALSE(CHmTerrain().InterpolateZ(CHmDPoint(1, 1), z));
    EXPECT_EQ(z, 17);
}

class TerrainLogTest : public testing::Test
{
protected:
    void SetUp() override { CHmLogFile::SetLogFile(m_Host.DataPath("veerrlog.txt")); }
    void TearDown() override { CHmLogFile::CloseLogFile(); }
    // Closes the log first so that everything written is in the file. Nothing opens it again, so
    // call this after the code whose messages are wanted.
    std::string Log()
    {
        CHmLogFile::CloseLogFile();
        return CHmTestHost::ReadFile(m_Host.DataPath("veerrlog.txt"));
    }
    CHmTestHost m_Host;
};

TEST_F(TerrainLogTest, ScatteredPointsOfAPlaneGiveThePlane)
{
    // Any triangulation of points on a plane reproduces the plane, so every
    // query inside must land on it; a missing or overlapping triangle would not.
    auto plane = [](double x, double y) { return 0.5 * x - 0.25 * y + 3; };
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> coord(0, 1000);
    CHmTerrain t;
    // The four corners put every query inside the hull, so no height comes from the nearest-point
    // rule. The fifth point lies on the edge between two corners and makes three points collinear.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {1000.0, 0.0}, {1000.0, 1000.0}, {0.0, 1000.0}, {500.0, 0.0}})
        t.m_Points.emplace_back(x, y, plane(x, y));
    for (int i = 0; i < 60; ++i)
    {
        const double x = coord(rng);
        const double y = coord(rng);
        t.m_Points.emplace_back(x, y, plane(x, y));
    }
    // Index 7 is the third random point. Its copy gets a height far off the plane, so using the
    // copy in any triangle would spoil the queries near it.
    t.m_Points.push_back(t.m_Points[7]); // an unremoved duplicate must not upset the triangulation
    t.m_Points.back().z = -500;

    std::vector<CHm3DPoint> queries;
    std::vector<bool> known;
    for (int i = 0; i < 200; ++i)
    {
        queries.emplace_back(coord(rng), coord(rng), -1);
        known.push_back(false);
    }
    // The flags work both ways: false asks for a height, and true afterwards says that one was
    // found.
    t.InterpolateZCoords(queries, known);
    for (size_t i = 0; i < queries.size(); ++i)
    {
        ASSERT_TRUE(known[i]) << i << Log();
        EXPECT_NEAR(queries[i].z, plane(queries[i].x, queries[i].y), 1e-6) << i;
    }
}

TEST(Terrain, PointsSpanningNoAreaTakeTheNearestHeight)
{
    const CHmTerrain single = MakeTerrain({{10, 10, 4}});
    EXPECT_EQ(HeightAt(single, -50, 80), 4);
    // Four points on one line, two of them at the same place, form no triangle. From (90, 80) the
    // nearest is (100, 100) with height 3; at (0, 0) the first listed height, 1, wins over 8.
    const CHmTerrain line = MakeTerrain({{0, 0, 1}, {50, 50, 2}, {100, 100, 3}, {0, 0, 8}});
    EXPECT_EQ(HeightAt(line, 90, 80), 3);
    EXPECT_EQ(HeightAt(line, -5, 0), 1);
}

TEST_F(TerrainLogTest, FailedTriangulationIsLoggedAndChangesNothing)
{
    // "nan" is a number to the C syntax of the file text, so a file can bring it.
    CHmTerrain t;
    ReadSectionText(t, "[Vellomar Clipboard]\n\n[Terrain]\nPoints=0~0~0|100~0~0|0~100~100|nan~5~5|\n");
    ASSERT_EQ(t.GetPointCount(), 4);
    // The query still returns true, as the helper expects, so a caller can recognise this failure
    // only by the unchanged height.
    EXPECT_EQ(HeightAt(t, 25, 25, 3.5), 3.5); // no interpolation and no nearest-point height
    EXPECT_EQ(HeightAt(t, 0, 100, 3.5), 100);  // an exact control point needs no triangulation

    std::vector<CHm3DPoint> list{{25, 25, -1}, {0, 0, 42}};
    std::vector<bool> known{false, true};
    // Unlike the single query, the list version does report the failure, because the flag of the
    // first entry stays false.
    t.InterpolateZCoords(list, known);
    EXPECT_EQ(list[0].z, -1);
    EXPECT_FALSE(known[0]);
    EXPECT_NE(Log().find("Terrain triangulation abandoned"), std::string::npos);
}

TEST_F(TerrainLogTest, RegionTriangulationRejectsCrossingPolygons)
{
    const std::vector<CHmDPoint> v{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {15, 5}, {5, 8}};
    // Filled beforehand, so the empty list below shows that a failed call clears the result.
    std::vector<HmTerrainTriangle> triangles{{0, 1, 2}};
    // The hole's vertex 5 at (15, 5) lies beyond the right side of the 10 by 10 square, so the two
    // outlines cross.
    EXPECT_FALSE(HM_TriangulateRegion(v, {0, 1, 2, 3}, {{4, 5, 6}}, {}, triangles));
    EXPECT_TRUE(triangles.empty());
    EXPECT_FALSE(HM_TriangulateRegion(v, {0, 1}, {}, {}, triangles));
    // Seven vertices allow indices 0 to 6, so 9 is out of range.
    EXPECT_FALSE(HM_TriangulateRegion(v, {0, 1, 9}, {}, {}, triangles));
    const std::string log = Log();
    EXPECT_NE(log.find("Terrain triangulation failed"), std::string::npos) << log;
    EXPECT_NE(log.find("outer boundary has 2 vertices"), std::string::npos) << log;
}

TEST(Terrain, RegionTriangulationCoversTheBoundaryLessItsHoles)
{
    // The outer corners are listed clockwise in y-up axes and the hole the other way round, yet
    // the resulting triangles must all be counter-clockwise.
    const std::vector<CHmDPoint> v{{0, 0}, {0, 100}, {100, 100}, {100, 0}, {40, 40}, {60, 40}, {60, 60}, {40, 60},
                                   {20, 80}};
    std::vector<HmTerrainTriangle> triangles;
    ASSERT_TRUE(HM_TriangulateRegion(v, {0, 1, 2, 3}, {{4, 5, 6, 7}}, {8}, triangles));
    double area = 0;
    bool usesInterior = false;
    for (const auto& t : triangles)
    {
        const CHmDPoint &a = v[t[0]], &b = v[t[1]], &c = v[t[2]];
        // Twice the signed area. The checks depend on each other: positive areas that add up to
        // 10000 - 400 = 9600, with no centre in the hole, leave no room for gaps or overlaps.
        const double twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(twice, 0) << "counter-clockwise in y-up axes";
        area += twice / 2;
        const CHmDPoint centre = (a + b + c) / 3;
        EXPECT_FALSE(centre.x > 40 && centre.x < 60 && centre.y > 40 && centre.y < 60) << "inside the hole";
        // Vertex 8 is the free point (20, 80). The area would be right even if it were ignored, so
        // its use is checked separately.
        usesInterior = usesInterior || t[0] == 8 || t[1] == 8 || t[2] == 8;
    }
    EXPECT_NEAR(area, 100 * 100 - 20 * 20, 1e-9);
    EXPECT_TRUE(usesInterior);
}

TEST(Terrain, WholePlanTransformsMoveThePoints)
{
    const struct
    {
        int angle;
        double x, y;
    } turns[] = {{90, -20, 10}, {180, -10, -20}, {270, 20, -10}, {-90, 20, -10}, {360, 10, 20}, {45, -7.0710678, 21.2132034}};
    // A quarter turn takes (x, y) to (-y, x), so (10, 20) becomes (-20, 10). Angles of -90 and 270
    // must agree, and 45 shows that other angles work as well.
    for (const auto& c : turns)
    {
        CHmTerrain t = MakeTerrain({{10, 20, 5}});
        t.Rotate(c.angle);
        EXPECT_NEAR(t.m_Points[0].x, c.x, 1e-6) << c.angle;
        EXPECT_NEAR(t.m_Points[0].y, c.y, 1e-6) << c.angle;
        EXPECT_EQ(t.m_Points[0].z, 5);
    }
    // The steps build on each other: the two mirrors give (-10, -20, 5), the move (-9, -18, 8) and
    // the scaling (-18, -54, 32).
    CHmTerrain t = MakeTerrain({{10, 20, 5}});
    t.Mirror(true);
    EXPECT_EQ(t.m_Points[0].y, -20);
    t.Mirror(false);
    EXPECT_EQ(t.m_Points[0].x, -10);
    t.Move(1, 2, 3);
    t.Scale(2, 3, 4);
    EXPECT_EQ(t.m_Points[0].x, -18);
    EXPECT_EQ(t.m_Points[0].y, -54);
    EXPECT_EQ(t.m_Points[0].z, 32);
}

TEST(Terrain, SimpleGroundColourNeedsNoTextureTilingOrShadows)
{
    CHmTestHost host;
    CHmProject project;
    project.m_GroundAppear.m_nTiling = 0;
    project.m_GroundAppear.m_Material1.m_sTexture = CHmString();
    EXPECT_TRUE(CHmTerrain::HasSimpleGroundColor(&project, false));
    EXPECT_FALSE(CHmTerrain::HasSimpleGroundColor(&project, true));
    project.m_GroundAppear.m_nTiling = 1;
    EXPECT_FALSE(CHmTerrain::HasSimpleGroundColor(&project, false));
    // Tiling is put back to 0 so that the texture alone is responsible for the next result.
    project.m_GroundAppear.m_nTiling = 0;
    project.m_GroundAppear.m_Material1.m_sTexture = "/tex/grass.jpg";
    EXPECT_FALSE(CHmTerrain::HasSimpleGroundColor(&project, false));
}

} // namespace

namespace {

// The terrain must turn and flip with the plan, so that the ground around a
// building stays where it was against the walls.
TEST(Terrain, FollowsTheWholeProjectRotationAndMirror)
{
    CHmTestHost host;
    CHmProject project;
    CHmRoomWalls& walls = project.GetFloor()->m_Walls;
    walls.m_Walls.clear();
    const double ends[][4] = {{0, 0, 400, 0}, {400, 0, 400, 300}};
    for (const auto& e : ends)
    {
        CHmWall wall;
        wall.Set(e[0], e[1], e[2], e[3], CHmWall::ALIGN_CENTER, 10, 250, 250, true, false);
        walls.m_Walls.push_back(wall);
    }
    walls.RebuildWalls();
    // The points sit on the far end of wall 0, the shared corner and the far end of wall 1, in
    // that order; the check below relies on it.
    project.m_Terrain.m_Points = {{0, 0, 1}, {400, 0, 2}, {400, 300, 3}};

    auto check = [&](const char* what) {
        // Each terrain point still sits on the wall end it sat on.
        const CHmDPoint a = walls.m_Walls[0].m_Start, b = walls.m_Walls[0].m_End;
        const CHmDPoint c = walls.m_Walls[1].m_Start, d = walls.m_Walls[1].m_End;
        // Finds the shared corner by comparing ends, since a transformation may swap a wall's
        // start and end. The other end of each wall is then its far end.
        const CHmDPoint corner = (a == c || a == d) ? a : b;
        const CHmDPoint farA = corner == a ? b : a;
        const CHmDPoint farB = corner == c ? d : c;
        const auto& t = project.m_Terrain.m_Points;
        EXPECT_NEAR(t[1].Distance(corner), 0, 1e-6) << what;
        EXPECT_NEAR(t[0].Distance(farA), 0, 1e-6) << what;
        EXPECT_NEAR(t[2].Distance(farB), 0, 1e-6) << what;
        EXPECT_EQ(t[2].z, 3) << what;
    };
    // The transformations accumulate on one project, and the check after each one names the step
    // at which ground and walls part.
    project.RotateAllObjects(90);
    check("rotate 90");
    project.MirrorAllObjects(true);
    check("mirror top-bottom");
    project.MirrorAllObjects(false);
    check("mirror left-right");
    project.RotateAllObjects(270);
    check("rotate 270");
}

} // namespace
