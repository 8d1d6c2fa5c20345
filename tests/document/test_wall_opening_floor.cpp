// The face of a wall opening takes its colours from the floor it is on: the
// floor's surface colour fills it, the wall contour colour draws its wall
// sides (the wall colour when the contour is "no colour"). A grey context
// keeps the caller's colour.

#include <gtest/gtest.h>

#include "document/Floor.h"
#include "graphics/GdiMinus.h"
#include "support/RecordingDC.h"

namespace
{
std::vector<std::string> Selections(const CHmRecordingDC& dc)
{
    return dc.Strings({"SelectPen_int", "SelectBrush_int"});
}

// The pen selected right before the first line: the wall sides' colour.
std::string SidePen(const CHmRecordingDC& dc)
{
    const int line = dc.Find("Line");
    for (int i = line; i >= 0; --i)
        if (dc.m_vecCalls[static_cast<size_t>(i)].name == "SelectPen_int")
            return dc.m_vecCalls[static_cast<size_t>(i)].ToString();
    return {};
}
} // namespace

TEST(WallOpeningFloor, TheFloorsColoursFillAndOutlineTheOpening)
{
    CHmFloor floor;
    floor.m_nWallsContour = 0x102030;
    floor.m_nWallsColor = 0x405060;
    floor.m_FloorAppear.m_Material1.m_nColor = 0x0000FF;
    HmPOINT quad[4] = {{0, 0}, {100, 0}, {100, 20}, {0, 20}};

    CHmRecordingDC dc;
    GMDrawWallOpeningRect(dc, quad, 0x00FF00, 0, &floor);
    const std::vector<std::string> sel = Selections(dc);
    ASSERT_GE(sel.size(), 3u);
    EXPECT_EQ(sel[0], "SelectPen_int(0,1,255,255)");
    EXPECT_EQ(sel[1], "SelectBrush_int(0,255,0,255)");
    EXPECT_EQ(SidePen(dc), "SelectPen_int(0,1,1056816,255)");

    // A contour of "no colour" gives the wall colour.
    floor.m_nWallsContour = 0xEF102030;
    dc.Clear();
    GMDrawWallOpeningRect(dc, quad, 0x00FF00, 0, &floor);
    EXPECT_EQ(SidePen(dc), "SelectPen_int(0,1,4214880,255)");

    // Without a floor: white face, the given colour.
    dc.Clear();
    GMDrawWallOpeningRect(dc, quad, 0x00FF00, 0, nullptr);
    EXPECT_EQ(Selections(dc)[1], "SelectBrush_int(0,16777215,0,255)");
    EXPECT_EQ(SidePen(dc), "SelectPen_int(0,1,65280,255)");
}
