// The wall editor's handles are the only way to grab plan vertices, floor
// openings and wall curves. The cases check what the user sees on the basic
// room, the colour code of vertices by the number of walls meeting there, the
// handles of rectangular and polygon openings (and the rotation handle that
// touch screens leave out), the control points of curved walls, and that an
// opening too thin to have an outside on screen still gets handles on it.

#include "app/AppCore.h"
#include "document/Floor.h"
#include "editors/WallSelection.h"
#include "support/TestHost.h"
#include "walls/FloorPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace
{

// Fixture with an empty floor. A case adds walls or openings, calls Collect at a zoom, then reads
// m_Sel.m_Symbols. Collect may be called again after a change, as the vertex colour and touch
// cases do.
class WallSelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The result is dropped: the call is made so that the core object exists before the floor
        // is worked on.
        HM_GetCore();
        m_Floor.m_Walls.m_Walls.clear();  // a new floor holds the basic room
        m_Floor.m_Walls.m_Holes.clear();
    }

    // Runs the three steps in their order of dependence: the walls are rebuilt from the edited
    // list, the plan is made from the walls, and the handles are collected from floor and plan. A
    // case that edits the floor must call this again, or m_Sel still shows the previous state.
    void Collect(double zoom)
    {
        m_Floor.m_Walls.RebuildWalls();
        m_Plan.CreatePlan(&m_Floor, -1);
        m_Sel.Collect(&m_Floor, &m_Plan, zoom);
    }
    // The walls differ just in their end points and the curved flag. Call order fixes the index in
    // m_Walls, which the handles of a curved wall report as m_nOwner.
    void AddWall(double x1, double y1, double x2, double y2, bool curved = false)
    {
        CHmWall w;
        w.Set(x1, y1, x2, y2, 0, 10, 250, 250, true, curved);
        m_Floor.m_Walls.m_Walls.push_back(std::move(w));
    }
    // Returns the stored opening, not a copy, so that a case can fill in more, such as the points
    // of a polygon. Use the reference before adding another opening, as growing the list may move
    // its elements.
    CHmHoleInFloor& AddHole(int type, double x, double y, double w, double h, double angle = 0)
    {
        CHmHoleInFloor& hole = m_Floor.m_Walls.m_Holes.emplace_back();
        hole.m_nType = type;
        hole.m_Pos.Set(x, y);
        hole.m_dWidth = w;
        hole.m_dHeight = h;
        hole.m_dAngle = angle;
        return hole;
    }
    // The colour of the handle at a pixel, 0xFFFFFFFF when none is there.
    unsigned ColourAt(int x, int y) const
    {
        // Exact pixel match, and the first hit wins. The value for no hit has its top byte set, so
        // it equals none of the 24-bit colours the cases expect.
        for (const CHmSelSymbol& s : m_Sel.m_Symbols)
            if (s.m_Pos.x == x && s.m_Pos.y == y)
                return s.m_nColor;
        return 0xFFFFFFFF;
    }

    // Members are built in this order and destroyed in reverse: the fresh singletons and the host
    // are in place before floor, plan and selection are made, and outlive them.
    CHmScopedFreshSingletons m_Fresh;
    CHmTestHost m_Host;
    CHmFloor m_Floor;
    CHmFloorPlan m_Plan;
    CHmWallSelection m_Sel;
};

} // namespace

TEST_F(WallSelection, TheBasicRoomHasAWhiteCircleOnEachCorner)
{
    m_Floor.m_Walls.SetAsBasicRect(500, 300, 10, 250);
    Collect(0.5);
    ASSERT_EQ(m_Sel.m_Symbols.size(), 4u);
    // A set, because the case fixes where the corners are but not the order in which they come.
    std::set<std::pair<int, int>> at;
    for (size_t i = 0; i < m_Sel.m_Symbols.size(); ++i)
    {
        const CHmSelSymbol& s = m_Sel.m_Symbols[i];
        at.insert({s.m_Pos.x, s.m_Pos.y});
        EXPECT_EQ(s.m_nCode, CHmSelSymbol::eCentre);
        EXPECT_EQ(s.m_nKind, CHmSelSymbol::eKindPlanVertex);
        EXPECT_EQ(s.m_nShape, CHmSelSymbol::eShapeCircle);
        EXPECT_EQ(s.m_nColor, 0xFFFFFFu);
        EXPECT_EQ(s.m_nHitRadius, CHmHitDist::WallCtlPoint());
        EXPECT_EQ(s.m_nOwner, static_cast<int>(i));
        EXPECT_FALSE(s.m_bDisabled);
    }
    // 500 x 300 at zoom 0.5 gives 250 x 150 pixels, with the first corner at the origin.
    EXPECT_EQ(at, (std::set<std::pair<int, int>>{{0, 0}, {250, 0}, {250, 150}, {0, 150}}));
    EXPECT_EQ(m_Sel.m_nOwnerCount, 0);
    EXPECT_FALSE(m_Sel.OnMouseMove(&m_Floor, 0, 0, 0.5, static_cast<EHmEventSource>(0)));
}

TEST_F(WallSelection, AVertexIsColouredByTheNumberOfWallsMeetingThere)
{
    // Indexed by the number of walls, so entry 0 is a filler that the loop from 1 never reads.
    // Five and six walls share one colour.
    const unsigned expected[] = {0, 0x8D9DFF, 0xFFFFFF, 0x8DEEFF, 0xCDFF8D, 0x0000FF, 0x0000FF};
    // The far ends are all different, so each belongs to a single wall. The first one, (200, 100),
    // is used in each round, which lets the dead end be checked every time.
    const double ends[6][2] = {{200, 100}, {100, 200}, {0, 100}, {100, 0}, {170, 170}, {30, 170}};
    for (int walls = 1; walls <= 6; ++walls)
    {
        SCOPED_TRACE(std::to_string(walls) + " walls");
        // Each round starts over and adds its walls again, so the count at (100, 100) is exactly
        // the loop value.
        m_Floor.m_Walls.m_Walls.clear();
        for (int k = 0; k < walls; ++k)
            AddWall(100, 100, ends[k][0], ends[k][1]);
        Collect(1.0);
        EXPECT_EQ(ColourAt(100, 100), expected[walls]);
        EXPECT_EQ(ColourAt(200, 100), 0x8D9DFFu);  // a dead end
    }
}

TEST_F(WallSelection, ARectangularOpeningHasHandlesAPixelOutsideAndARotationHandle)
{
    AddHole(CHmHoleInFloor::TYPE_RECTANGLE, 1, 1, 2, 1, 0);  // (50, 50) to (150, 100) at zoom 50
    Collect(50.0);
    ASSERT_EQ(m_Sel.m_Symbols.size(), 9u);
    // The outline runs from 50 to 150 in x and from 50 to 100 in y, so a pixel outside means 49
    // and 151, 49 and 101. The codes 0 to 7 start at the middle of the low y edge and go round
    // through (151, 49). The ninth handle stands 20 pixels beside the centre (100, 75).
    const int at[9][2] = {{100, 49}, {151, 49}, {151, 75}, {151, 101}, {100, 101},
                          {49, 101}, {49, 75},  {49, 49},  {120, 75}};
    for (int i = 0; i < 9; ++i)
    {
        const CHmSelSymbol& s = m_Sel.m_Symbols[static_cast<size_t>(i)];
        EXPECT_EQ(s.m_Pos.x, at[i][0]) << i;
        EXPECT_EQ(s.m_Pos.y, at[i][1]) << i;
        EXPECT_EQ(s.m_nCode, i < 8 ? i : CHmSelSymbol::eRotate);
        EXPECT_EQ(s.m_nShape, i < 8 ? CHmSelSymbol::eShapeCircle : CHmSelSymbol::eShapeRotation);
        EXPECT_EQ(s.m_nKind, CHmSelSymbol::eKindHoleHandle);
        EXPECT_EQ(s.m_nColor, 0xFFC28Du);
        EXPECT_EQ(s.m_nOwner, 0);
    }

    // Same opening, collected again after the host changes its answer: just the rotation handle
    // goes, so 9 becomes 8.
    m_Host.SetTouchOnlyDevice(true);
    Collect(50.0);
    EXPECT_EQ(m_Sel.m_Symbols.size(), 8u);
}

// At zoom 1 the opening covers x from 10 to 10.4, less than one pixel, and y from 20 to 50. Across
// the thin side the handles must not fall below x = 10, while along the length they still reach 19
// and 51.
TEST_F(WallSelection, AnOpeningThinnerThanAPixelGetsItsHandlesOnItsOutline)
{
    AddHole(CHmHoleInFloor::TYPE_RECTANGLE, 10, 20, 0.4, 30, 0);
    Collect(1.0);
    ASSERT_EQ(m_Sel.m_Symbols.size(), 9u);
    for (const CHmSelSymbol& s : m_Sel.m_Symbols)
    {
        EXPECT_GE(s.m_Pos.x, 10) << s.m_nCode;
        // The bound includes g_nSymbolRotDist because the loop also visits the rotation handle,
        // which stands off to the side.
        EXPECT_LE(s.m_Pos.x, 10 + CHmHitDist::g_nSymbolRotDist) << s.m_nCode;
        EXPECT_GE(s.m_Pos.y, 19) << s.m_nCode;
        EXPECT_LE(s.m_Pos.y, 51) << s.m_nCode;
    }
    EXPECT_EQ(m_Sel.m_Symbols[1].m_Pos.y, 19);  // the length still stands a pixel off
}

TEST_F(WallSelection, PolygonOpeningsGetAHandlePerOutlinePointAndCurvedWallsTwoSquares)
{
    CHmHoleInFloor& hole = AddHole(CHmHoleInFloor::TYPE_POLYGON, 0, 0, 0, 0);
    // The coordinates are chosen so that times 10 some give a half: 1.25 becomes 12.5, 2.75
    // becomes 27.5 and -1.25 becomes -12.5. Such values, one of them negative, tell cutting from
    // rounding and from flooring.
    hole.m_Polygon.m_Points = {CHmDPoint(1.25, 2.75), CHmDPoint(-1.25, 3), CHmDPoint(0, -2)};
    AddWall(0, 0, 100, 0);  // straight: no handles of its own
    AddWall(0, 50, 100, 50, true);
    // Named variables, since the setter takes the addresses of both points.
    CHmDPoint first(30, 10), second(70, 10);
    m_Floor.m_Walls.m_Walls[1].SetBezierControlPoints(&first, &second);
    Collect(10.0);

    std::vector<const CHmSelSymbol*> holeHandles, curveHandles;
    // Sorting by kind is needed because the list may also hold the handles of the plan vertices at
    // the wall ends.
    for (const CHmSelSymbol& s : m_Sel.m_Symbols)
    {
        if (s.m_nKind == CHmSelSymbol::eKindHoleVertex)
            holeHandles.push_back(&s);
        if (s.m_nKind == CHmSelSymbol::eKindCurveControl)
            curveHandles.push_back(&s);
    }
    ASSERT_EQ(holeHandles.size(), 3u);
    // The points are read back from the floor after Collect, so the handles are compared with what
    // is stored now, not with the literals above.
    const std::vector<CHmDPoint>& points = m_Floor.m_Walls.m_Holes[0].m_Polygon.m_Points;
    ASSERT_EQ(points.size(), 3u);
    std::set<std::pair<int, int>> at;
    for (int j = 0; j < 3; ++j)
    {
        at.insert({holeHandles[j]->m_Pos.x, holeHandles[j]->m_Pos.y});
        EXPECT_EQ(holeHandles[j]->m_Pos.x, static_cast<int>(points[j].x * 10));
        EXPECT_EQ(holeHandles[j]->m_Pos.y, static_cast<int>(points[j].y * 10));
        EXPECT_EQ(holeHandles[j]->m_nSubIndex, j);
        EXPECT_EQ(holeHandles[j]->m_nCode, CHmSelSymbol::eVertex);
        EXPECT_EQ(holeHandles[j]->m_nColor, 0xFFC28Du);
    }

    // Cut toward zero, not rounded: -12.5 gives -12.
    EXPECT_EQ(at, (std::set<std::pair<int, int>>{{12, 27}, {-12, 30}, {0, -20}}));

    ASSERT_EQ(curveHandles.size(), 2u);
    CHmDPoint c1, c2;
    // The expected pixels come from the control points the wall itself reports, so small
    // differences from the values set do not matter here.
    ASSERT_TRUE(m_Floor.m_Walls.m_Walls[1].GetBezierControlPoints(&c1, &c2));
    EXPECT_EQ(curveHandles[0]->m_Pos.x, static_cast<int>(c1.x * 10));
    EXPECT_EQ(curveHandles[0]->m_Pos.y, static_cast<int>(c1.y * 10));
    EXPECT_EQ(curveHandles[1]->m_Pos.x, static_cast<int>(c2.x * 10));
    // Ties the result to the point that was set: 30 at zoom 10 is 300. One pixel of slack is
    // needed because a stored 29.9999 would be cut to 299.
    EXPECT_NEAR(curveHandles[0]->m_Pos.x, 300, 1);
    for (int k = 0; k < 2; ++k)
    {
        // The sub-index of a control point counts from 1, unlike that of an outline point, which
        // counts from 0. The owner 1 is the index of the curved wall, the second one added.
        EXPECT_EQ(curveHandles[k]->m_nSubIndex, k + 1);
        EXPECT_EQ(curveHandles[k]->m_nOwner, 1);
        EXPECT_EQ(curveHandles[k]->m_nShape, CHmSelSymbol::eShapeSquare);
        EXPECT_EQ(curveHandles[k]->m_nColor, 0xFFFF00u);
        EXPECT_EQ(curveHandles[k]->m_nCode, CHmSelSymbol::eCentre);
    }
}
