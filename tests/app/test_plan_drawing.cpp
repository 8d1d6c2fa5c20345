// The plan drawing through the recording context: what must never be drawn
// (after exit, hidden layers), the order that decides what covers what, the
// grid labels' thinning where the grid is too dense to draw, and the cell
// names the object listing shows.

#include "app/AppTestSupport.h"

#include <algorithm>

#include "support/RecordingDC.h"

namespace
{

class PlanDrawingTest : public AppCoreTest
{
protected:
    PlanDrawingTest()
    {
        m_pCore->m_dZoom = 1.0;
        m_pCore->RebuildRoom();
    }

    void Draw(int flags)
    {
        m_DC.Clear();
        m_pCore->DrawProject(&m_DC, 0, 0, HmRectMake(0, 0, 4000, 4000), flags);
    }

    // The fill colours among `wanted` in the order their brushes were first
    // selected.
    std::vector<unsigned> BrushOrder(const std::vector<unsigned>& wanted) const
    {
        std::vector<unsigned> seen;
        for (const SHmDCCall& call : m_DC.m_vecCalls)
        {
            if (call.name != "SelectBrush_int" || call.args.size() < 2)
                continue;
            const unsigned colour = static_cast<unsigned>(call.args[1]);
            if (std::find(wanted.begin(), wanted.end(), colour) != wanted.end() &&
                std::find(seen.begin(), seen.end(), colour) == seen.end())
                seen.push_back(colour);
        }
        return seen;
    }

    std::vector<std::string> DrawnTexts() const
    {
        std::vector<std::string> texts;
        for (const SHmDCCall& call : m_DC.m_vecCalls)
            if (call.name == "DrawText")
                texts.push_back(call.text);
        return texts;
    }

    CHmPart* AddColoured(double x, double y, int layer, unsigned colour)
    {
        CHmPart* part = AddPart(x, y);
        part->m_nLayer = layer;
        part->SetFillColor(colour);
        return part;
    }

    CHmRecordingDC m_DC;
};

} // namespace

TEST_F(PlanDrawingTest, NothingIsDrawnOnceTheProgramIsExiting)
{
    AddColoured(100, 100, 0, 0x0000A1);
    Draw(m_pCore->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION);
    ASSERT_FALSE(m_DC.m_vecCalls.empty());
    m_pCore->SetAppExiting();
    Draw(m_pCore->GetPartDrawFlagsFromOptions() | CHmAppCore::HM_DRAWFLAG_SELECTION);
    EXPECT_TRUE(m_DC.m_vecCalls.empty());
}

TEST_F(PlanDrawingTest, LayersDrawInIndexOrderThenSlotOrderAndHiddenOrMissingLayersNotAtAll)
{
    CHmFloor* floor = Floor();
    floor->m_Layers.AddLayer("Second");
    floor->m_Layers.AddLayer("Hidden");
    ASSERT_EQ(floor->m_Layers.GetLayerCount(), 3);
    floor->m_Layers.SetVisible(2, false);
    AddColoured(100, 100, 1, 0x0000A1);  // slot 0
    AddColoured(120, 100, 0, 0x0000A2);  // slot 1
    AddColoured(140, 100, 1, 0x0000A3);  // slot 2
    AddColoured(160, 100, 0, 0x0000A4);  // slot 3
    AddColoured(180, 100, 2, 0x0000A5);  // hidden layer
    AddColoured(200, 100, 7, 0x0000A6);  // no such layer
    Draw(0);
    EXPECT_EQ(BrushOrder({0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6}),
              (std::vector<unsigned>{0xA2, 0xA4, 0xA1, 0xA3}));
}

TEST_F(PlanDrawingTest, ObjectsOutsideTheUpdateRectangleAreNotDrawn)
{
    AddColoured(100, 100, 0, 0x0000A1);
    AddColoured(400, 200, 0, 0x0000A2);
    m_DC.Clear();
    // The first object covers device pixels 160..260 (margins 60).
    m_pCore->DrawProject(&m_DC, 0, 0, HmRectMake(150, 150, 270, 270), 0);
    EXPECT_EQ(BrushOrder({0xA1, 0xA2}), (std::vector<unsigned>{0xA1}));
}

TEST_F(PlanDrawingTest, TooDenseAGridDrawsNoLinesButThinnedLabelsThatNameTheirOwnCells)
{
    // 2.9 pixels per cell: below the 3 pixels a grid line needs.
    m_pProject->m_dGridSize = 2.9;
    const int flags = CHmAppCore::HM_DRAWFLAG_GRID | CHmAppCore::HM_DRAWFLAG_GRID_LABELS;
    m_pCore->DrawRoomFloorGrid(&m_DC, 620, 420, 1.0, 60, 60, 0, 0, flags);
    EXPECT_EQ(m_DC.Count("Line"), 0);

    m_DC.Clear();
    m_pCore->DrawGridLabels(&m_DC, 1.0, 60, 60, flags);
    const std::vector<std::string> texts = DrawnTexts();
    ASSERT_GE(texts.size(), 6u);
    // Cells start at 2 + 2.9 n pixels and a label is 8 pixels wide: a label
    // is drawn only right of the previous one's end, so cells B to D give way.
    EXPECT_EQ(texts[0], "A");
    EXPECT_EQ(texts[1], "E");
    EXPECT_EQ(texts[2], "H");
    // Rows give way until the next cell ends more than one text height (16)
    // below the last drawn row: rows 2 to 6 are skipped.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "2"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "7"), texts.end());

    // Labels need the grid bit as well.
    m_DC.Clear();
    m_pCore->DrawGridLabels(&m_DC, 1.0, 60, 60, CHmAppCore::HM_DRAWFLAG_GRID_LABELS);
    EXPECT_EQ(m_DC.Count("DrawText"), 0);
}

TEST_F(PlanDrawingTest, GridLinesLieOnWholeCellsStrictlyInsideTheArea)
{
    m_pProject->m_dGridSize = 50.0;
    m_pCore->DrawRoomFloorGrid(&m_DC, 620, 420, 1.0, 60, 60, 0, 0, CHmAppCore::HM_DRAWFLAG_GRID);
    std::vector<int> xs;
    for (const SHmDCCall& call : m_DC.m_vecCalls)
        if (call.name == "Line" && call.args[0] == call.args[2])
            xs.push_back(static_cast<int>(call.args[0]));
    // Plan x -50, 0, 50, ... 550 lie at device 10 .. 610.
    ASSERT_FALSE(xs.empty());
    EXPECT_EQ(xs.front(), 10);
    EXPECT_EQ(xs.back(), 610);
    EXPECT_EQ(xs.size(), 13u);
}

TEST(GridColumnNames, AreSpreadsheetLettersInBijectiveBase26)
{
    const std::pair<int, const char*> cases[] = {
        {0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& [column, name] : cases)
        EXPECT_STREQ(CHmAppCore::GetGridColumnName(column).c_str(), name) << column;
}

TEST_F(PlanDrawingTest, GridCellNamesCountFromTheFirstLabelledCell)
{
    m_pProject->m_dGridSize = 50.0;  // margins 60: the first labelled column starts at x = -50
    EXPECT_STREQ(m_pCore->GetGridCellNumber(CHmDPoint(10, 60)).c_str(), "B3");
    EXPECT_STREQ(m_pCore->GetGridCellNumber(CHmDPoint(-50 - 0.4 * 50, 0)).c_str(), "A2");
    EXPECT_STREQ(m_pCore->GetGridCellNumber(CHmDPoint(-50 - 1.2 * 50, 0)).c_str(), "");
    EXPECT_STREQ(m_pCore->GetGridCellNumber(CHmDPoint(0, -200)).c_str(), "");
}

TEST_F(PlanDrawingTest, BlackAndWhiteDrawsTheWallsBlack)
{
    Floor()->m_nWallsColor = 0x0000FF;
    Floor()->m_nWallsContour = 0x00FF00;
    ASSERT_GT(Floor()->m_Walls.GetWallCount(), 0);
    m_pCore->DrawRoomWalls(&m_DC, 620, 420, 1.0, 60, 60, 0, 0, CHmAppCore::HM_DRAWFLAG_BLACK_WHITE, false);
    EXPECT_TRUE(BrushOrder({0x0000FF}).empty());
    m_DC.Clear();
    m_pCore->DrawRoomWalls(&m_DC, 620, 420, 1.0, 60, 60, 0, 0, 0, false);
    EXPECT_EQ(BrushOrder({0x0000FF}), (std::vector<unsigned>{0x0000FF}));
}

TEST_F(PlanDrawingTest, DirtyRectangleGrownBeforeAndAfterAMoveCoversBothPlaces)
{
    CHmPart* part = AddPart(100, 100);
    HmRECT dirty;
    m_pCore->AddObjectToDirtyRect(&dirty, part, true);
    const HmRECT before = dirty;
    part->m_dPosX += 300;
    part->InvalidateCache();
    m_pCore->AddObjectToDirtyRect(&dirty, part, false);
    EXPECT_EQ(dirty.left, before.left);
    EXPECT_EQ(dirty.top, before.top);
    EXPECT_EQ(dirty.right, before.right + 300);
    EXPECT_LE(dirty.left, 160);  // margin 60 + plan 100
    EXPECT_GE(dirty.right, 560);
}

TEST_F(PlanDrawingTest, ADirtyRectangleHoldsWhereAWidePenDrawsPastItsObject)
{
    // A box large enough for its caption is not measured; alone, and among
    // many parts moved at once where the rectangle already holds its
    // caption's reach.
    CHmPart* part = AddPart(200, 150);
    part->m_sCaption = "~";
    part->m_fLineThick = 300;
    part->InvalidateCache();
    const int ox = m_pCore->m_nLeftMarginPix, oy = m_pCore->m_nTopMarginPix;
    HmRECT r;
    part->GetCachedDrawingRect(&r, ox, oy, 1.0);
    // The pen's middle runs along the outline.
    HmRECT drawn = r;
    HmInflateRect(&drawn, 150, 150);
    for (const bool many : {false, true})
    {
        HmRECT dirty{};
        if (many)
            ASSERT_TRUE(m_pCore->GetPartReachBound(*part, r, 1.0, dirty));
        m_pCore->AddObjectToDirtyRect(&dirty, part, !many);
        EXPECT_TRUE(dirty.left <= drawn.left && dirty.top <= drawn.top && dirty.right >= drawn.right &&
                    dirty.bottom >= drawn.bottom)
            << (many ? "among many" : "alone") << ": " << dirty.left << ", " << dirty.top << ", " << dirty.right
            << ", " << dirty.bottom;
    }
}
