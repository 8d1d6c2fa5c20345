// Front views (the sub-type pictures of doors and windows) and elevations
// are what the side editor and the object previews show. The cases check the
// door leaves, handles and frames, the window bars at their real 8 cm
// width, the order in which an elevation asks payload, library and box, and
// that mirroring a group keeps every part's exact shape.

#include <gtest/gtest.h>

#include "PartTestSupport.h"
#include "foundation/Units.h"
#include "support/RecordingDC.h"

using namespace vellomar_part_test;

namespace
{
// GoogleTest builds a new fixture for each test, so the recorder starts empty. A test that draws
// several times has to clear it in between, or the counts add up.
class PartViews : public NoOpenProjectTest
{
protected:
    CHmRecordingDC m_DC;
};

// The library id selects the kind of door. The fill 0xC0C0C0 must stay different from the handle
// colour 0xC8C8C8, or HandlePlateLefts would take leaves for handles.
CHmPart Door(int libId, double width = 100, double zHeight = 200)
{
    CHmPart door = MakePart(HM_PT_DOOR, 0, 0, width, 10);
    door.m_dZHeight = zHeight;
    door.m_nLibObjID = libId;
    door.SetFillColor(0xC0C0C0);
    return door;
}

// Left edges of the rectangles drawn with the handle brush.
std::vector<int> HandlePlateLefts(const CHmRecordingDC& dc)
{
    std::vector<int> lefts;
    // Follows the calls in the order they were recorded: a rectangle counts as a handle plate when
    // the last SelectBrush_int before it chose the handle colour.
    bool handleBrush = false;
    for (const SHmDCCall& c : dc.m_vecCalls)
    {
        if (c.name == "SelectBrush_int")
            handleBrush = c.args[1] == 0xC8C8C8;
        else if (c.name == "Rectangle" && handleBrush)
            lefts.push_back(static_cast<int>(c.args[0]));
    }
    return lefts;
}
} // namespace

TEST_F(PartViews, DoorLeavesAndHandlesFollowTheDoorKind)
{
    // Handles are not one per leaf: door 265 draws four leaves with a single handle, door 310
    // eight leaves with two.
    struct SCase
    {
        int libId;
        int leaves;
        int handles;
    } cases[] = {{0, 1, 1}, {200, 2, 2}, {197, 2, 1}, {263, 3, 1}, {265, 4, 1}, {310, 8, 2}, {311, 2, 2}};
    for (const SCase& c : cases)
    {
        CHmPart door = Door(c.libId);
        m_DC.Clear();
        door.SubTypeDraw(&m_DC, CHmUnits::eCentimeter, 0, 0, 1.0, false, false);
        // Leaves are drawn with the fill brush, handle plates with the handle brush.
        EXPECT_EQ(m_DC.Count("Rectangle") - static_cast<int>(HandlePlateLefts(m_DC).size()), c.leaves) << c.libId;
        EXPECT_EQ(static_cast<int>(HandlePlateLefts(m_DC).size()), c.handles) << c.libId;
        // Empty stacks show that each pen and brush selected while drawing was given back; a
        // leftover would colour whatever is drawn next on the same DC.
        EXPECT_TRUE(m_DC.PenStack().empty() && m_DC.BrushStack().empty()) << c.libId;
    }
}

TEST_F(PartViews, SingleDoorHandleMovesWithTheTurnAndTheMirror)
{
    CHmPart door = Door(0);
    door.SubTypeDraw(&m_DC, CHmUnits::eCentimeter, 0, 0, 1.0, false, false);
    // The door is 100 wide, so the plate starts 11 before the right edge. Turned by 180 degrees it
    // starts at 6 rather than 11, because a left edge is recorded in both cases and the plate's
    // own width lies between.
    EXPECT_EQ(HandlePlateLefts(m_DC), std::vector<int>({89}));
    door.m_dRotation = 180;
    m_DC.Clear();
    door.SubTypeDraw(&m_DC, CHmUnits::eCentimeter, 0, 0, 1.0, false, false);
    EXPECT_EQ(HandlePlateLefts(m_DC), std::vector<int>({6}));
    m_DC.Clear();
    // The door is still turned by 180 degrees here. The mirror flag cancels the turn, so the plate
    // is back at 89.
    door.SubTypeDraw(&m_DC, CHmUnits::eCentimeter, 0, 0, 1.0, false, true);
    EXPECT_EQ(HandlePlateLefts(m_DC), std::vector<int>({89}));
    // The folding door's first handle sits on leaf 4.
    CHmPart folding = Door(310, 80);
    m_DC.Clear();
    folding.SubTypeDraw(&m_DC, CHmUnits::eCentimeter, 0, 0, 1.0, false, false);
    const std::vector<int> lefts = HandlePlateLefts(m_DC);
    // Must be an ASSERT, since the next checks read lefts[0]. Eight leaves on a width of 80 are 10
    // wide each, so leaf 4, counted from 0, covers 40 to 50.
    ASSERT_EQ(lefts.size(), 2u);
    EXPECT_GE(lefts[0], 40);
    EXPECT_LT(lefts[0], 50);
}

TEST_F(PartViews, DoorWithoutHandleOrFrameDrawsLeafAndGlassOnly)
{
    CHmPart door = Door(0);
    // Without a handle its plate is missing from the recording, so the rectangle count covers just
    // the leaf and its glass.
    door.m_nHandleType = 0;
    door.m_nSubType = 4;
    door.SubTypeDraw(&m_DC, CHmUnits::eCentimeter, 0, 0, 1.0, false, false);
    EXPECT_EQ(m_DC.Count("Rectangle"), 3); // the leaf and two panes
    EXPECT_EQ(m_DC.Count("Polygon"), 0);
    door.m_bDoorframe = true;
    door.m_dThickness = 5;
    m_DC.Clear();
    door.SubTypeDraw(&m_DC, CHmUnits::eCentimeter, 10, 20, 1.0, false, false);
    // Drawn at (10, 20), the opening covers x 10 to 110 and y 20 to 220. A thickness of 5 puts the
    // outer edge at 5, 115 and 15. Both ends stop at 220, so the frame stays open at the floor.
    EXPECT_EQ(m_DC.Strings({"Polygon"}),
              std::vector<std::string>({"Polygon(10,220,10,20,110,20,110,220,115,220,115,15,5,15,5,220)"}));
}

TEST_F(PartViews, WindowFrontViewsDrawBarsEightCentimetresWide)
{
    CHmPart window = MakePart(HM_PT_WINDOW, 0, 0, 100, 10);
    window.m_dZHeight = 200;
    window.m_nSubType = 0;
    window.SubTypeDraw(&m_DC, CHmUnits::eCentimeter, 0, 0, 1.0, false, false);
    // As with GDI, the right and bottom edges passed to Rectangle are not painted, so a window of
    // 100 by 200 is drawn with 101 and 201.
    EXPECT_EQ(m_DC.Strings({"Rectangle"}), std::vector<std::string>({"Rectangle(0,0,101,201)"}));

    window.m_nSubType = 2; // a mullion and the four frame sides
    m_DC.Clear();
    window.SubTypeDraw(&m_DC, CHmUnits::eCentimeter, 0, 0, 1.0, false, false);
    const std::vector<std::string> rects = m_DC.Strings({"Rectangle"});
    ASSERT_EQ(rects.size(), 6u);
    // 8 cm centred on 50 runs from 46 to 54, plus one for the excluded edge. The glass comes
    // first, then this mullion, then the four frame sides, which makes six. The side in rects[4]
    // is 0.04 of 200, so 8 high, and ends at 9.
    EXPECT_EQ(rects[1], "Rectangle(46,0,55,201)");  // 0.08 of the width
    EXPECT_EQ(rects[4], "Rectangle(0,0,101,9)");     // 0.04 of the height
    // Glazing bars are lines.
    window.m_nSubType = 9;
    m_DC.Clear();
    window.SubTypeDraw(&m_DC, CHmUnits::eCentimeter, 0, 0, 1.0, false, false);
    EXPECT_EQ(m_DC.Count("Line"), 2);
}

TEST_F(PartViews, ElevationsDrawLinesAsInThePlanAndTiltedObjectsByThePlanDrawing)
{
    CHmPart line = MakePart(HM_PT_LINE, 10, 20, 1, 50);
    line.m_clTextColor = HM_COLOR_NONE_MASK;
    line.DrawSideToHdc(&m_DC, 1, CHmUnits::eCentimeter, 0, 0, 0, 1.0);
    // The plan of the same line, with the same origin and scale, goes to a second recorder.
    // Comparing both recordings keeps the check valid when the line's drawing itself changes.
    CHmRecordingDC plan;
    line.DrawToHdc(&plan, nullptr, CHmUnits::eCentimeter, 0, 0, 1.0, 0, 0, 1.0);
    EXPECT_EQ(m_DC.Strings(), plan.Strings());

    CHmPart box = MakePart(HM_PT_RECTANGLE, 100, 100, 40, 30, 180);
    m_DC.Clear();
    box.DrawSideToHdc(&m_DC, 2, CHmUnits::eCentimeter, 0, 0, 0, 1.0);
    EXPECT_EQ(m_DC.Count("Polygon"), 1);
    box.m_dRotation3D = 30;
    // The tilt was written straight into the field, so the values cached by the first drawing have
    // to be dropped before the next one.
    box.InvalidateCache();
    m_DC.Clear();
    box.DrawSideToHdc(&m_DC, 2, CHmUnits::eCentimeter, 0, 0, 0, 1.0);
    EXPECT_EQ(m_DC.Count("Polygon"), 2); // side band and face
    EXPECT_TRUE(m_DC.PenStack().empty() && m_DC.BrushStack().empty());
}

TEST_F(PartViews, ComplexObjectsInElevationsDrawOnlyTheirParts)
{
    CHmPart group = MakePart(HM_PT_COMPLEX, 0, 0, 200, 100);
    // The parts are not measured in the group's own 200 by 100: they lie side by side, from 0 to
    // 500 and from 500 to 1000. Two polygons therefore mean that the group adds no box of its own.
    group.m_SubParts.push_back(MakePart(HM_PT_RECTANGLE, 0, 0, 500, 500, 180));
    group.m_SubParts.push_back(MakePart(HM_PT_RECTANGLE, 500, 0, 500, 500, 180));
    group.DrawSideToHdc(&m_DC, 2, CHmUnits::eCentimeter, 0, 0, 0, 1.0);
    EXPECT_EQ(m_DC.Count("Polygon"), 2);
    EXPECT_EQ(group.m_SubParts[0].m_dZHeight, 100.0);
}

TEST_F(PartViews, SidesTurnWithThePlanRotation)
{
    CHmPart p;
    p.m_dSavedPlanRotation = 0;
    EXPECT_EQ(p.TurnSide(2), 2);
    // Each quarter turn of the plan moves the side on by one: 90 degrees takes 2 to 3, -90 takes
    // it to 1, and 180 takes 0 to 2.
    p.m_dSavedPlanRotation = 90;
    EXPECT_EQ(p.TurnSide(2), 3);
    p.m_dSavedPlanRotation = -90;
    EXPECT_EQ(p.TurnSide(2), 1);
    p.m_dSavedPlanRotation = 180;
    EXPECT_EQ(p.TurnSide(0), 2);
}

TEST_F(PartViews, MirroredGroupsKeepTheExactShapeOfTurnedParts)
{
    // The angles cover an unturned box, a right angle and slanted turns in all four quadrants,
    // where flipping the position alone would not give the mirrored shape.
    for (double turn : {0.0, 30.0, 90.0, 135.0, 200.0, 300.0})
        for (bool horizontal : {true, false})
        {
            CHmPart group = MakePart(HM_PT_COMPLEX, 0, 0, 1000, 1000);
            group.m_SubParts.push_back(MakePart(HM_PT_RECTANGLE, 300, 200, 120, 40, turn));
            CHmDPoint before[4], after[4];
            group.m_SubParts[0].GetRect(before, 1.0);
            group.Mirror(horizontal);
            group.m_SubParts[0].GetRect(after, 1.0);
            // Every mirrored corner is a corner of the new box.
            for (const CHmDPoint& b : before)
            {
                // The group is 1000 by 1000, so mirroring maps x to 1000 - x: an unturned box from
                // 300 to 420 has to land on 580 to 700.
                const CHmDPoint m = horizontal ? CHmDPoint(1000 - b.x, b.y) : CHmDPoint(b.x, 1000 - b.y);
                // A reflection reverses the order of the corners, so each one is compared with its
                // nearest match instead of the one at the same index. The small tolerance allows
                // for rounding in the trigonometry.
                double best = 1e9;
                for (const CHmDPoint& a : after)
                    best = std::min(best, std::hypot(a.x - m.x, a.y - m.y));
                EXPECT_LT(best, 1e-6) << "turn " << turn << (horizontal ? " horizontal" : " vertical");
            }
            // A box at 270 degrees could cover the same corners, so the corner check would not
            // notice a changed angle; a quarter turn has to stay at exactly 90.
            if (turn == 90.0)
                EXPECT_EQ(group.m_SubParts[0].m_dRotation, 90.0);
        }
}
