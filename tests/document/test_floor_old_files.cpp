// What the floor loader makes of files older than the per-side wall looks and
// the per-object transparency and glow.

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "editors/WallEditor.h"
#include "libraries/LibraryPart.h"
#include "support/TestHost.h"
#include "walls/FloorPlan.h"
#include "walls/Walls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr unsigned kOutside = 0x0000FF;
constexpr unsigned kKitchen = 0x00FF00;
constexpr unsigned kStudy = 0xFF0000;

class FloorOldFiles : public ::testing::Test
{
protected:
    CHmScopedFreshSingletons fresh;
    CHmTestHost host;
    void SetUp() override { HM_GetCore(); }
    void TearDown() override { g_LibAppearance.clear(); }

    static CHmString Fixture() { return CHmString(VELLOMAR_TEST_DATA) + "/project-v499-room-colours.vep"; }

    // The fixture with another version number, written into the host's folder.
    CHmString FixtureAsVersion(int version)
    {
        std::string text = CHmTestHost::ReadFile(Fixture());
        const std::string key = "FileVersion=499";
        text.replace(text.find(key), key.size(), "FileVersion=" + std::to_string(version));
        return host.WriteFile("as-version.vep", text);
    }

    static const CHmWall* FindWall(const CHmRoomWalls& walls, CHmDPoint a, CHmDPoint b)
    {
        for (const CHmWall& w : walls.m_Walls)
            if (w.m_Start == a && w.m_End == b)
                return &w;
        return nullptr;
    }
    static unsigned SideColour(const CHmRoomWalls& walls, int index)
    {
        const CHmAppearance* a = walls.SafeGetAppear(index);
        return a ? a->m_Material1.m_nColor : 0xDEADBEEFu;
    }
};

} // namespace

// Two rooms side by side under one long top wall and one long bottom wall.
TEST_F(FloorOldFiles, WallsSharedByRoomsAreSplitAndEachSideTakesItsRoom)
{
    CHmProject p;
    ASSERT_TRUE(p.LoadFromFile(Fixture(), nullptr, nullptr, false, 0)) << p.GetLastError().c_str();
    const CHmRoomWalls& walls = p.m_Floors[0]->m_Walls;
    ASSERT_EQ(walls.GetWallCount(), 7);

    struct Case
    {
        CHmDPoint start, end;
        unsigned sideB, sideA;  // first and second appearance
    } cases[] = {
        {{0, 0}, {200, 0}, kOutside, kKitchen},      // top, left half: side A looks down into the kitchen
        {{200, 0}, {400, 0}, kOutside, kStudy},
        {{0, 200}, {200, 200}, kKitchen, kOutside},  // bottom: side B looks up into the rooms
        {{200, 200}, {400, 200}, kStudy, kOutside},
        {{0, 0}, {0, 200}, kKitchen, kOutside},
        {{400, 0}, {400, 200}, kOutside, kStudy},
        {{200, 0}, {200, 200}, kStudy, kKitchen},    // the partition: a room on each side
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y << " - " << c.end.x << "," << c.end.y);
        const CHmWall* w = FindWall(walls, c.start, c.end);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(SideColour(walls, w->m_nAppear1), c.sideB);
        EXPECT_EQ(SideColour(walls, w->m_nAppear2), c.sideA);
    }

    // The sloped top wall keeps its slope across the cut.
    const CHmWall* left = FindWall(walls, {0, 0}, {200, 0});
    const CHmWall* right = FindWall(walls, {200, 0}, {400, 0});
    EXPECT_DOUBLE_EQ(left->m_dStartZHeight, 200.0);
    EXPECT_DOUBLE_EQ(left->m_dEndZHeight, 250.0);
    EXPECT_DOUBLE_EQ(right->m_dStartZHeight, 250.0);
    EXPECT_DOUBLE_EQ(right->m_dEndZHeight, 300.0);

    // Sorted by start y, then start x, then end y.
    for (size_t i = 1; i < walls.m_Walls.size(); ++i)
    {
        const CHmWall& a = walls.m_Walls[i - 1];
        const CHmWall& b = walls.m_Walls[i];
        const bool ordered = a.m_Start.y < b.m_Start.y ||
                             (a.m_Start.y == b.m_Start.y &&
                              (a.m_Start.x < b.m_Start.x || (a.m_Start.x == b.m_Start.x && a.m_End.y <= b.m_End.y)));
        EXPECT_TRUE(ordered) << "walls " << i - 1 << " and " << i;
    }
    // Only the three looks in use are kept.
    EXPECT_EQ(walls.m_Appearances.size(), 3u);
}

TEST_F(FloorOldFiles, FilesFromVersion500KeepTheirWallsAsStored)
{
    CHmProject p;
    ASSERT_TRUE(p.LoadFromFile(FixtureAsVersion(500), nullptr, nullptr, false, 0)) << p.GetLastError().c_str();
    const CHmRoomWalls& walls = p.m_Floors[0]->m_Walls;
    ASSERT_EQ(walls.GetWallCount(), 5);
    EXPECT_EQ(walls.m_Walls[0].m_End, CHmDPoint(400, 0));
    for (const CHmWall& w : walls.m_Walls)
    {
        EXPECT_EQ(w.m_nAppear1, -1);
        EXPECT_EQ(w.m_nAppear2, -1);
    }
}

// An outer region walks its boundary the other way round: for the same wall it
// must name the opposite side from the room's.
TEST_F(FloorOldFiles, RoomAndOuterRegionReadOppositeSidesOfAWall)
{
    CHmProject p;
    ASSERT_TRUE(p.LoadFromFile(Fixture(), nullptr, nullptr, false, 0)) << p.GetLastError().c_str();
    CHmFloor* floor = p.m_Floors[0];
    CHmFloorPlan plan;
    plan.CreatePlan(floor, -1);
    ASSERT_EQ(plan.m_Rooms.size(), 2u);
    ASSERT_EQ(plan.m_OuterRegions.size(), 1u);
    auto colours = [&](const CHmFloorRegion& region) {
        std::vector<unsigned> seen;
        for (unsigned long e = 0; e < region.m_Vertices.size(); ++e)
            seen.push_back(SideColour(floor->m_Walls, CHmWallEditor::GetRegionWallAppearance(&floor->m_Walls, &region, e)));
        return seen;
    };
    for (const CHmFloorRegion& room : plan.m_Rooms)
    {
        const unsigned own = room.m_WallAppearance.m_Material1.m_nColor;
        ASSERT_TRUE(own == kKitchen || own == kStudy);
        for (unsigned c : colours(room))
            EXPECT_EQ(c, own);
    }
    for (unsigned c : colours(plan.m_OuterRegions[0]))
        EXPECT_EQ(c, kOutside);

    const CHmFloorRegion& room = plan.m_Rooms[0];
    EXPECT_EQ(CHmWallEditor::GetRegionWallAppearance(&floor->m_Walls, &room, room.m_Vertices.size()), -1);
    EXPECT_EQ(CHmWallEditor::GetRegionWallAppearance(&floor->m_Walls, nullptr, 0), -1);
}

TEST_F(FloorOldFiles, ObjectsOfOldFilesTakeTheLibraryDefaultsOfTheirId)
{
    g_LibAppearance.assign(4, CLibAppearance{});
    g_LibAppearance[0] = {55, 0x0A0B0C, 0, 0};  // id 0 is no library object
    g_LibAppearance[3] = {40, 0x102030, 0x777777, 9};

    struct Case
    {
        const char* name;
        int version;
        const char* keys;
        int transparency, emissive;
    } cases[] = {
        {"both taken", 399, "LibObjID=3\n", 40, 0x102030},
        {"own glow kept", 399, "LibObjID=3\nEmissiveColor=5\n", 40, 5},
        {"id past the table", 399, "LibObjID=4\n", 0, 0},
        {"id 0", 399, "LibObjID=0\n", 0, 0},
        {"newer file", 400, "LibObjID=3\n", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string text = "[Room]\nFileVersion=" + std::to_string(c.version) +
                                 "\nWidth=400\nHeight=300\n\n[Floor]\n\n[Part0]\nPosX=10\n" + c.keys + "\n[EndFloor]\n";
        CHmProject p;
        ASSERT_TRUE(p.LoadFromFile(host.WriteFile("old-object.vep", text), nullptr, nullptr, false, 0));
        ASSERT_EQ(p.m_Floors[0]->m_Parts.size(), 1u);
        const CHmPart& part = p.m_Floors[0]->m_Parts[0];
        EXPECT_EQ(part.m_AppearFill.m_Material1.m_nTransparency, c.transparency);
        EXPECT_EQ(part.m_nEmissiveColor, c.emissive);
    }
}
