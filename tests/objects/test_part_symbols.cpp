// Doors, windows, tables and energy labels carry symbols of their own. The
// cases count what each symbol draws (leaves, casings, mullions, grid lines,
// rating arrows) and where, since these are the parts of a plan that users
// measure and print.

#include <gtest/gtest.h>

#include "PartTestSupport.h"
#include "document/Floor.h"
#include "foundation/Units.h"
#include "support/RecordingDC.h"

using namespace vellomar_part_test;

namespace
{
class PartSymbols : public NoOpenProjectTest
{
protected:
    CHmRecordingDC m_DC;
};

// A floor with one wall 20 thick from (0, 100) to (400, 100), its side
// running along y 80.
void AddWall(CHmFloor& floor)
{
    floor.m_Walls = CHmRoomWalls();
    CHmWall* w = floor.m_Walls.GetNewWall(nullptr);
    w->Set(0, 100, 400, 100, 0, 20, 250, 250, true, false);
    floor.m_Walls.RebuildWalls();
}
} // namespace

TEST_F(PartSymbols, DoorWithoutPenTakesTheFloorsWallColour)
{
    CHmFloor floor;
    floor.m_nWallsColor = 0x123456;
    CHmPart door = MakePart(HM_PT_DOOR, 100, 80, 80, 10);
    door.m_clLineColor = HM_COLOR_NONE_MASK;
    door.DrawToHdc(&m_DC, &floor, CHmUnits::eCentimeter, 0, 0, 1.0, 0, 0, 1.0);
    const int swing = m_DC.Find("PolyBezier");
    ASSERT_GE(swing, 1);
    EXPECT_EQ(m_DC.m_vecCalls[swing - 1].ToString(), "SelectPen_int(0,0,1193046,255)");
    EXPECT_EQ(m_DC.Count("Polyline"), 1);
}

TEST_F(PartSymbols, SnappedDoorCutsTheWallAndDrawsItsCasings)
{
    CHmFloor floor;
    AddWall(floor);
    CHmPart door = MakePart(HM_PT_DOOR, 100, 10, 80, 10);
    door.m_bSnapToWall = true;
    door.m_nAttachedWall = 0; // wall 0, no turn
    door.DrawToHdc(&m_DC, &floor, CHmUnits::eCentimeter, 0, 0, 1.0, 0, 0, 1.0);
    // The opening lies on the sill edge (corner 3 to corner 2) and is as deep
    // as the wall is thick.
    EXPECT_EQ(m_DC.Strings({"Polygon"}), std::vector<std::string>({"Polygon(100,90,180,90,180,110,100,110)"}));

    // Casings need a frame thickness.
    door.m_bDoorframe = true;
    m_DC.Clear();
    door.DrawToHdc(&m_DC, &floor, CHmUnits::eCentimeter, 0, 0, 1.0, 0, 0, 1.0);
    EXPECT_EQ(m_DC.Count("Polygon"), 1);
    door.m_dThickness = 8;
    m_DC.Clear();
    door.DrawToHdc(&m_DC, &floor, CHmUnits::eCentimeter, 0, 0, 1.0, 0, 0, 1.0);
    const std::vector<std::string> polygons = m_DC.Strings({"Polygon"});
    ASSERT_EQ(polygons.size(), 3u);
    // 8 wide beyond the opening's start, one inch beyond each wall face.
    EXPECT_EQ(polygons[1], "Polygon(92,90,92,87,100,87,100,113,92,113,92,110,97,110,97,90)");

    // A wall that no longer exists cuts nothing.
    door.m_nAttachedWall = 7;
    m_DC.Clear();
    door.DrawToHdc(&m_DC, &floor, CHmUnits::eCentimeter, 0, 0, 1.0, 0, 0, 1.0);
    EXPECT_EQ(m_DC.Count("Polygon"), 0);
}

TEST_F(PartSymbols, WindowsShowGlassAndTheirDesignsMullions)
{
    struct SCase
    {
        int unit;
        double width;
        int design;
        int libId;
        int polygons;
    } cases[] = {
        {CHmUnits::eCentimeter, 120, 0, 0, 2},   // opening and glass band
        {CHmUnits::eCentimeter, 120, 3, 0, 6},   // two mullions and the two frame sides
        {CHmUnits::eCentimeter, 120, 13, 0, 4},  // glazing bars are not drawn in the plan
        {CHmUnits::eMeter, 1.2, 2, 0, 5},
        {CHmUnits::eCentimeter, 120, 2, 150, 1}, // library openings show only the opening
        {CHmUnits::eCentimeter, 120, 2, 278, 5},
        {CHmUnits::eCentimeter, 120, 99, 0, 2},  // out of range: design 0
    };
    for (const SCase& c : cases)
    {
        CHmPart window = MakePart(HM_PT_WINDOW, 0, 0, c.width, c.width / 10);
        window.m_nSubType = static_cast<int16_t>(c.design);
        window.m_nLibObjID = c.libId;
        m_DC.Clear();
        const double zoom = 100.0 / c.width;
        window.DrawToHdc(&m_DC, nullptr, c.unit, 0, 0, zoom, 0, 0, 1.0);
        EXPECT_EQ(m_DC.Count("Polygon"), c.polygons) << c.design << "/" << c.libId;
        if (c.libId == 278)
            EXPECT_EQ(m_DC.Count("Line"), 6) << "opening sides and the two swing lines";
    }
    // 8 cm of mullion on a 1.2 m window in a metre project: 0.08 wide.
    CHmPart window = MakePart(HM_PT_WINDOW, 0, 0, 1.2, 0.2);
    window.m_nSubType = 2;
    m_DC.Clear();
    window.DrawToHdc(&m_DC, nullptr, CHmUnits::eMeter, 0, 0, 1000.0, 0, 0, 1.0);
    const std::vector<std::string> polygons = m_DC.Strings({"Polygon"});
    ASSERT_EQ(polygons.size(), 5u);
    EXPECT_EQ(polygons[2], "Polygon(560,66,640,66,640,134,560,134)");
}

TEST_F(PartSymbols, TableCellsOfNoWidthShareTheSpaceEvenly)
{
    CHmPart table = MakePart(HM_PT_TABLE, 0, 0, 100, 60);
    table.SetTableRowsCols(2, 2);
    for (CHmPart& cell : table.m_SubParts)
    {
        cell.m_dWidth = 0;
        cell.m_dHeight = 0;
    }
    table.SetFillColor(HM_COLOR_NONE_MASK);
    table.DrawToHdc(&m_DC, nullptr, CHmUnits::eCentimeter, 0, 0, 1.0, 0, 0, 1.0);
    ASSERT_EQ(table.m_SubParts.size(), 4u);
    // Grid: three row lines and three column lines after the cells.
    const std::vector<std::string> lines = m_DC.Strings({"Line"});
    ASSERT_GE(lines.size(), 6u);
    const std::vector<std::string> grid(lines.end() - 6, lines.end());
    EXPECT_EQ(grid, std::vector<std::string>({"Line(0,0,100,0)", "Line(0,30,100,30)", "Line(0,60,100,60)",
                                              "Line(0,0,0,60)", "Line(50,0,50,60)", "Line(100,0,100,60)"}));
    // Cells keep their own sizes; their corner cache holds where they were drawn.
    EXPECT_EQ(table.m_SubParts[3].m_dWidth, 0.0);
    EXPECT_NEAR(table.m_SubParts[3].m_CachedCorners[0].x, 55.0, 1e-9);
    EXPECT_NEAR(table.m_SubParts[3].m_CachedCorners[0].y, 35.0, 1e-9);
}

TEST_F(PartSymbols, EnergyLabelsDrawOneArrowPerRating)
{
    CHmPart label = MakePart(HM_PT_ENERGYLABEL, 0, 0, 320, 264);
    label.m_clTextColor = 0;
    label.SetFillColor(HM_COLOR_NONE_MASK);
    CHmFont font;
    m_DC.SelectFont(font);
    label.DrawToHdc(&m_DC, nullptr, CHmUnits::eCentimeter, 0, 0, 1.0, 0, 0, 1.0);
    // Seven classes A to G, the second with its black marker arrow.
    EXPECT_EQ(m_DC.Count("Polygon"), 8);
    const std::vector<std::string> texts = m_DC.Strings({"TextOut"});
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_NE(texts[1].find(",16777215,\"B\")"), std::string::npos) << texts[1];
    EXPECT_NE(texts[2].find("\"B\""), std::string::npos) << texts[2];
    EXPECT_EQ(m_DC.FontStack().size(), 1u);

    // One row: one green arrow reaching 30/32 of the width.
    CHmPart single = label;
    single.m_sCaption = "A+";
    m_DC.Clear();
    single.DrawToHdc(&m_DC, nullptr, CHmUnits::eCentimeter, 0, 0, 1.0, CHmPart::HM_DRAW_NO_TEXTS, 0, 1.0);
    EXPECT_EQ(m_DC.Count("TextOut"), 0);
    ASSERT_EQ(m_DC.Count("Polygon"), 1);
    const SHmDCCall& arrow = m_DC.m_vecCalls[m_DC.Find("Polygon")];
    EXPECT_EQ(arrow.args[2], 300);
    EXPECT_EQ(m_DC.m_vecCalls[m_DC.Find("Polygon") - 1].ToString(), "SelectBrush_int(0,5416960,0,255)");
}
