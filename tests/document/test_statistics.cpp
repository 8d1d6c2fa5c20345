// Floor statistics: room and wall figures for the rooms dialog and the table.
#include <gtest/gtest.h>

#include "document/Floor.h"
#include "document/FloorStatistics.h"
#include "foundation/ALocalize.h"
#include "foundation/Units.h"
#include "support/TestHost.h"
#include "walls/FloorPlan.h"

#include <QLocale>

#include <sstream>

namespace {

const int kCm = CHmUnits::eCentimeter;
const int kM = CHmUnits::eMeter;

// The text is cut at newlines, and one ending newline adds no element. A last element that is
// empty therefore stands for a blank line at the end of the text, as in the eight lines of a plain
// room's table.
std::vector<std::string> Lines(const CHmString& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class StatisticsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The expected texts have a point as decimal separator and English words, so the locale
        // must be set before the units are localized. The default locale belongs to the whole
        // process, which is why TearDown puts the system's back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        HM_ResetLoc();
        CHmUnits::LocalizeUnits();
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // A room of 400 by 300 inside walls 10 thick: top, right, bottom, left.
    void BuildRoom(double startHeight = 250, double endHeight = 250)
    {
        CHmRoomWalls& walls = m_Floor.m_Walls;
        walls.m_Walls.clear();
        // These are centre lines, half a thickness outside the room: from -5 to 405 is 410, less 5
        // at either end leaves 400. The order gives the wall indexes that AddWallObject takes, and
        // the direction decides which end gets startHeight.
        const double lines[][4] = {{-5, -5, 405, -5}, {405, -5, 405, 305}, {-5, 305, 405, 305}, {-5, -5, -5, 305}};
        for (const auto& l : lines)
        {
            CHmWall wall;
            wall.Set(l[0], l[1], l[2], l[3], CHmWall::ALIGN_CENTER, 10, startHeight, endHeight, true, false);
            walls.m_Walls.push_back(wall);
        }
        walls.RebuildWalls();
        // The plan is made once from the rebuilt walls. Objects added later are not in this
        // source; the statistics find them through m_Floor.
        SHmFloorPlanSource source;
        m_Floor.FillPlanSource(source);
        m_Plan.CreatePlan(source, kCm);
        ASSERT_EQ(m_Plan.m_Rooms.size(), 1u);
    }

    CHmPart* AddWallObject(int type, int libId, int wall, double x, double y)
    {
        CHmPart* part = m_Floor.GetNewObject(nullptr, true);
        part->m_bUsed = true;
        part->m_nType = static_cast<int16_t>(type);
        part->m_nLibObjID = libId;
        part->m_bSnapToWall = true;
        part->m_nAttachedWall = wall;
        part->m_dPosX = x;
        part->m_dPosY = y;
        // 90 wide and 200 high gives 18000 square centimetres, the 1.8 square metres that the
        // tests expect for each door or opening.
        part->m_dWidth = 90;
        part->m_dHeight = 10;
        part->m_dZHeight = 200;
        part->m_dRotation = 0;
        return part;
    }

    CHmString Table() { return CHmFloorStatistics(&m_Floor).GetFloorStatisticalString(&m_Plan, kCm, kM); }

    CHmTestHost m_Host;
    CHmFloor m_Floor;
    CHmFloorPlan m_Plan;
};

TEST_F(StatisticsTest, TableOfAPlainRoomInMetres)
{
    BuildRoom();
    const std::vector<std::string> lines = Lines(Table());
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Room\tID\tWidth [m]\tLength [m]\tHeight [m]\tArea [m\xC2\xB2]\tDoors and Windows [m\xC2\xB2]"
                        "\tFloor and wall openings [m\xC2\xB2]\tTotal useful area [m\xC2\xB2]");
    EXPECT_EQ(lines[1], "Room 1\tDimensions\t4\t3\t\t12\t\t0\t12");
    // The order of the sides is left open, but equal rows must still be counted: a plain set would
    // merge the two 4 m walls into one.
    std::multiset<std::string> walls(lines.begin() + 2, lines.begin() + 6);
    EXPECT_EQ(walls, (std::multiset<std::string>{"\tWall\t\t4\t2.5\t10\t0\t0\t10", "\tWall\t\t4\t2.5\t10\t0\t0\t10",
                                                 "\tWall\t\t3\t2.5\t7.5\t0\t0\t7.5",
                                                 "\tWall\t\t3\t2.5\t7.5\t0\t0\t7.5"}));
    // The total area takes in the floor and the walls: 12 + 10 + 10 + 7.5 + 7.5 = 47.
    EXPECT_EQ(lines[6], "\tTotals\t4\t3\t2.5\t47\t0\t0\t47");
    EXPECT_EQ(lines[7], "");

    m_Plan.m_Rooms[0].m_sName = "Kitchen";
    EXPECT_EQ(Lines(Table())[1].substr(0, 8), "Kitchen\t");

    CHmFloorPlan empty;
    // A plan without rooms leaves just the header line, with no totals.
    EXPECT_EQ(Lines(CHmFloorStatistics(&m_Floor).GetFloorStatisticalString(&empty, kCm, kM)).size(), 1u);
}

TEST_F(StatisticsTest, DoorsAndOpeningsReduceTheNetWallArea)
{
    BuildRoom();
    AddWallObject(6, 0, 0, 100, -10);     // a door in the top wall
    AddWallObject(1, 106, 2, 200, 300);   // a wall opening in the bottom wall
    CHmPart* elsewhere = AddWallObject(1, 0, 1, 100, -10);
    elsewhere->m_bUsed = false;           // free slots never count
    const std::vector<std::string> lines = Lines(Table());
    ASSERT_EQ(lines.size(), 8u);
    // Each object is taken off its own wall alone, 10 - 1.8 = 8.2, and the door and the wall
    // opening go into different columns.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\tWall\t\t4\t2.5\t10\t1.8\t0\t8.2"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\tWall\t\t4\t2.5\t10\t0\t1.8\t8.2"), 1);
    // The gross area stays at 47, and only the last column shrinks: 47 - 1.8 - 1.8 = 43.4.
    EXPECT_EQ(lines[6], "\tTotals\t4\t3\t2.5\t47\t1.8\t1.8\t43.4");
}

TEST_F(StatisticsTest, SlopedWallsUseTheHighestCornerAndATrapezoid)
{
    BuildRoom(250, 300);
    const CHmFloorRegion& room = m_Plan.m_Rooms[0];
    double maxHeight = 0, wallArea = 0, net = 0;
    // Segment -1 takes in all sides of the room, and results that are not wanted are passed as
    // null. The numbers come back in centimetres, not in the metres of the text.
    CHmFloorStatistics(&m_Floor).GetWallsInfoString(&room, eHmStatRows, kCm, kM, -1, &maxHeight, nullptr, nullptr,
                                                    &wallArea, &net, nullptr);
    // Each wall rises from 250 at its start to 300 at its end; the room's
    // corners lie on the wall ends, and each side is a trapezoid over the
    // inner length.
    EXPECT_NEAR(maxHeight, 300, 1e-9);
    // The inner perimeter of 1400 times the mean height of 275 gives 385000.
    EXPECT_NEAR(wallArea, (2 * 400 + 2 * 300) * (250 + 300) / 2.0, 1e-6);
    EXPECT_NEAR(net, wallArea, 1e-9);
}

TEST_F(StatisticsTest, OneSideAsTextAndTheEmptyCases)
{
    BuildRoom();
    const CHmFloorRegion& room = m_Plan.m_Rooms[0];
    CHmFloorStatistics stats(&m_Floor);
    const CHmString one = stats.GetWallsInfoString(&room, eHmStatLines, kCm, kM, room.m_SegmentIds[0], nullptr,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr);
    const std::vector<std::string> lines = Lines(one);
    ASSERT_EQ(lines.size(), 3u) << one.c_str();
    // Which side comes first in m_SegmentIds is not pinned, so either length will do.
    EXPECT_TRUE(lines[0] == "Length: 4 m" || lines[0] == "Length: 3 m") << lines[0];
    EXPECT_EQ(lines[1], "Height: 2.5 m");
    // Lines() gives the same result with or without an ending newline, so the last character is
    // checked by itself.
    EXPECT_NE(one.str().back(), '\n');

    // The door is added after stats was made and must still show up in its next text.
    AddWallObject(6, 0, 0, 100, -10);
    const CHmString all = stats.GetWallsInfoString(&room, eHmStatLines, kCm, kM, -1, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr);
    EXPECT_NE(all.str().find("Doors and Windows: 1.8 m\xC2\xB2\nTotal useful area: 8.2 m\xC2\xB2\n"), std::string::npos)
        << all.c_str();

    // One variable serves as all five outputs, so a write to any of them for the null room would
    // show as a value other than 5.
    double untouched = 5;
    EXPECT_TRUE(stats.GetWallsInfoString(nullptr, eHmStatRows, kCm, kM, -1, &untouched, &untouched, &untouched,
                                         &untouched, &untouched, nullptr).IsEmpty());
    EXPECT_EQ(untouched, 5);

    // The areas go in as square centimetres, 10000 to the square metre, so 120000 reads as 12.
    // Without a room its block is still written, with zeros.
    const CHmString info = stats.GetFloorInfoString(nullptr, kCm, kM, kM, 120000, 150000);
    EXPECT_EQ(info, CHmString("Total useful area: 12 m\xC2\xB2\nBuilt-up area: 15 m\xC2\xB2\nSelected Room:\n"
                              "  Dimensions: 0 x 0 m\n  Perimeter: 0 m\n  Area: 0 m\xC2\xB2\n"));
    const CHmString withRoom = stats.GetFloorInfoString(&room, kCm, kM, kM, 0, 0);
    EXPECT_NE(withRoom.str().find("Dimensions: 4 x 3 m\n  Perimeter: 14 m\n  Area: 12 m\xC2\xB2\n"),
              std::string::npos)
        << withRoom.c_str();
}

} // namespace
