// Joints between walls: corners, straight continuations, T-junctions,
// invisible walls and sharp angles; and the plan drawing of the caps.

#include <gtest/gtest.h>

#include <cmath>

#include "support/RecordingDC.h"
#include "walls/Walls.h"

namespace
{
void ExpectPoint(const CHmDPoint& p, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol) << "y=" << p.y;
    EXPECT_NEAR(p.y, y, tol) << "x=" << p.x;
}

CHmWall* AddWall(CHmRoomWalls& set, double x1, double y1, double x2, double y2, int alignment = 1,
                 double thickness = 10, bool visible = true)
{
    CHmWall* w = set.GetNewWall(nullptr);
    w->Set(x1, y1, x2, y2, alignment, thickness, 250, 250, visible, false);
    return w;
}

// Line calls of a drawing, as "x1,y1-x2,y2".
std::vector<std::string> Lines(const CHmRecordingDC& dc)
{
    return dc.Strings({"Line"});
}
} // namespace

TEST(WallJoints, CornerOfTwoCentredWallsSharingTheirStarts)
{
    CHmRoomWalls set;
    AddWall(set, 0, 0, 100, 0);
    AddWall(set, 0, 0, 0, 100);
    set.RebuildWalls();
    const CHmWall& a = set.m_Walls[0];
    const CHmWall& b = set.m_Walls[1];

    ExpectPoint(a.m_Pt[1], 5, 5);
    EXPECT_DOUBLE_EQ(a.m_Joints[CHmWall::JOINT_A_START].dAngle, 90);
    EXPECT_NEAR(a.m_Joints[CHmWall::JOINT_A_START].dParam, 0.05, 1e-12);
    ExpectPoint(a.m_Pt[5], -5, -5);
    EXPECT_DOUBLE_EQ(a.m_Joints[CHmWall::JOINT_B_START].dAngle, 270);
    EXPECT_NEAR(a.m_Joints[CHmWall::JOINT_B_START].dParam, 1.05, 1e-12);
    ExpectPoint(b.m_Pt[5], 5, 5);
    ExpectPoint(b.m_Pt[1], -5, -5);
    // The far ends stay uncut.
    ExpectPoint(a.m_Pt[2], 100, 5);
    ExpectPoint(a.m_Pt[4], 100, -5);
    ExpectPoint(a.m_Pt[0], 0, 0);
    ExpectPoint(a.m_Pt[3], 100, 0);

    // Both start caps hidden, both end caps drawn.
    CHmRecordingDC dc;
    a.Draw(&dc, 0x808080, 0x000000, 255, 0, 0, 1.0);
    const std::vector<std::string> lines = Lines(dc);
    EXPECT_EQ(lines.size(), 4u);  // two long edges + the two caps at the end
}

TEST(WallJoints, StraightContinuation)
{
    struct SCase
    {
        double thickness2;
        bool capsHidden;
    };
    for (const SCase c : {SCase{10, true}, SCase{20, false}})
    {
        CHmRoomWalls set;
        AddWall(set, 0, 0, 100, 0, 1, 10);
        AddWall(set, 100, 0, 200, 0, 1, c.thickness2);
        set.RebuildWalls();
        const CHmWall& w1 = set.m_Walls[0];
        const CHmWall& w2 = set.m_Walls[1];
        EXPECT_DOUBLE_EQ(w1.m_Joints[CHmWall::JOINT_A_END].dAngle, 180);
        EXPECT_DOUBLE_EQ(w1.m_Joints[CHmWall::JOINT_B_END].dAngle, 180);
        EXPECT_DOUBLE_EQ(w2.m_Joints[CHmWall::JOINT_A_START].dAngle, 180);
        EXPECT_DOUBLE_EQ(w2.m_Joints[CHmWall::JOINT_B_START].dAngle, 180);
        if (c.capsHidden)
        {
            EXPECT_DOUBLE_EQ(w1.m_Joints[CHmWall::JOINT_A_END].dParam, 1);
            EXPECT_DOUBLE_EQ(w1.m_Joints[CHmWall::JOINT_B_END].dParam, 0);
            EXPECT_DOUBLE_EQ(w2.m_Joints[CHmWall::JOINT_A_START].dParam, 0);
            EXPECT_DOUBLE_EQ(w2.m_Joints[CHmWall::JOINT_B_START].dParam, 1);
        }
        else
        {
            EXPECT_TRUE(std::isnan(w1.m_Joints[CHmWall::JOINT_A_END].dParam));
            EXPECT_TRUE(std::isnan(w2.m_Joints[CHmWall::JOINT_B_START].dParam));
        }
        // Nothing is cut either way.
        ExpectPoint(w1.m_Pt[2], 100, 5);
        ExpectPoint(w1.m_Pt[4], 100, -5);
        EXPECT_EQ(w1.IsJointSet(CHmWall::JOINT_A_END), c.capsHidden);

        CHmRecordingDC dc;
        w1.Draw(&dc, 0x808080, 0x000000, 255, 0, 0, 1.0);
        EXPECT_EQ(Lines(dc).size(), c.capsHidden ? 4u : 6u);
    }
}

TEST(WallJoints, TJunctionCutsOneSideAndContinuesTheOther)
{
    // Whatever the order of the walls, the result is the same.
    const int orders[][3] = {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}};
    for (const auto& order : orders)
    {
        CHmRoomWalls set;
        const double walls[3][4] = {{0, 0, 100, 0}, {-100, 0, 0, 0}, {0, 0, 0, 100}};  // A, C, B
        int indexOf[3];
        for (int k = 0; k < 3; ++k)
        {
            const double* w = walls[order[k]];
            AddWall(set, w[0], w[1], w[2], w[3]);
            indexOf[order[k]] = k;
        }
        set.RebuildWalls();
        const CHmWall& a = set.m_Walls[indexOf[0]];
        const CHmWall& c = set.m_Walls[indexOf[1]];
        const CHmWall& b = set.m_Walls[indexOf[2]];
        // A: side A cut by B (90 beats 180), side B continues C.
        ExpectPoint(a.m_Pt[1], 5, 5);
        EXPECT_DOUBLE_EQ(a.m_Joints[CHmWall::JOINT_A_START].dAngle, 90);
        EXPECT_DOUBLE_EQ(a.m_Joints[CHmWall::JOINT_B_START].dAngle, 180);
        ExpectPoint(a.m_Pt[5], 0, -5);
        // C: side A cut by B, side B runs on into A.
        ExpectPoint(c.m_Pt[2], -5, 5);
        ExpectPoint(c.m_Pt[4], 0, -5);
        EXPECT_DOUBLE_EQ(c.m_Joints[CHmWall::JOINT_B_END].dAngle, 180);
        // B: both start corners cut.
        ExpectPoint(b.m_Pt[1], -5, 5);
        ExpectPoint(b.m_Pt[5], 5, 5);
    }
}

TEST(WallJoints, WallsThatDoNotJoin)
{
    // An invisible neighbour, an end touching a wall's middle, and two
    // overlapping walls of the same direction from one start.
    struct SCase
    {
        double b[4];
        bool bVisible;
    };
    const SCase cases[] = {
        {{0, 0, 0, 100}, false},
        {{50, 0, 50, 100}, true},
        {{0, 0, 50, 0}, true},
    };
    for (const SCase& c : cases)
    {
        CHmRoomWalls set;
        AddWall(set, 0, 0, 100, 0);
        AddWall(set, c.b[0], c.b[1], c.b[2], c.b[3], 1, 10, c.bVisible);
        set.RebuildWalls();
        const CHmWall& a = set.m_Walls[0];
        for (int slot = 0; slot < 4; ++slot)
        {
            EXPECT_FALSE(a.IsJointSet(slot)) << slot;
            EXPECT_DOUBLE_EQ(a.m_Joints[slot].dAngle, CHmWall::kUnsetJointAngle);
        }
        ExpectPoint(a.m_Pt[1], 0, 5);
        ExpectPoint(a.m_Pt[5], 0, -5);
    }
}

TEST(WallJoints, SharpAngleCornerBeyondTheFarEndIsNotTaken)
{
    // Two thick, short walls meeting at about 2 degrees: the side lines meet
    // far beyond the walls' ends.
    CHmRoomWalls set;
    AddWall(set, 0, 0, 20, 0, 1, 10);
    AddWall(set, 0, 0, 20, 0.7, 1, 10);
    set.RebuildWalls();
    const CHmWall& a = set.m_Walls[0];
    const CHmWall& b = set.m_Walls[1];
    // The inner sides (A's side A, B's side B) would cross beyond the ends.
    EXPECT_FALSE(a.IsJointSet(CHmWall::JOINT_A_START));
    EXPECT_FALSE(b.IsJointSet(CHmWall::JOINT_B_START));
    // Loose joints (as between sub-walls) take the corner anyway.
    CHmWall la = a, lb = b;
    la.ResetIntersections();
    lb.ResetIntersections();
    la.CalculateIntersection(&lb, true);
    EXPECT_TRUE(la.IsJointSet(CHmWall::JOINT_A_START));
}

TEST(WallJoints, BasicRectangleOutlinesMeetAtTheCorners)
{
    CHmRoomWalls set;
    set.SetAsBasicRect(500, 300, 20, 250);
    set.RebuildWalls();
    const CHmWall& w0 = set.m_Walls[0];
    ExpectPoint(w0.m_Pt[5], -20, -20);
    ExpectPoint(w0.m_Pt[4], 520, -20);
    ExpectPoint(w0.m_Pt[1], 0, 0);
    ExpectPoint(w0.m_Pt[2], 500, 0);
    // Outer corners shared by the neighbours: no caps anywhere.
    ExpectPoint(set.m_Walls[1].m_Pt[1], -20, -20);
    ExpectPoint(set.m_Walls[3].m_Pt[5], 520, -20);
    ExpectPoint(set.m_Walls[2].m_Pt[2], 520, 320);
    for (const CHmWall& w : set.m_Walls)
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_TRUE(w.IsJointSet(slot));
}

TEST(WallJoints, CurvedWallJoinsThroughItsSubWalls)
{
    CHmRoomWalls set;
    CHmWall* arch = AddWall(set, 0, 0, 100, 0);
    arch->Set(0, 0, 100, 0, 1, 10, 250, 250, true, true);
    const CHmDPoint c1(20, 40), c2(80, 40);
    arch->SetBezierControlPoints(&c1, &c2);
    AddWall(set, 0, 0, 0, -100);
    set.RebuildWalls();
    const CHmWall& w = set.m_Walls[0];
    // Its own slots stay unset; consecutive sub-walls are joined.
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_FALSE(w.IsJointSet(slot));
    EXPECT_TRUE(w.m_SubWalls.front().IsJointSet(CHmWall::JOINT_A_START) ||
                w.m_SubWalls.front().IsJointSet(CHmWall::JOINT_B_START));
    for (size_t i = 0; i + 1 < w.m_SubWalls.size(); ++i)
        ExpectPoint(w.m_SubWalls[i].m_Pt[2], w.m_SubWalls[i + 1].m_Pt[1].x, w.m_SubWalls[i + 1].m_Pt[1].y, 1e-6);
    // The wall under the cursor on the curve is found through its own outline.
    EXPECT_EQ(set.GetWallUnderCursor(1, -50, 1.0), 1);
}

TEST(WallDraw, FillStylesAndInvisibleWalls)
{
    CHmRoomWalls set;
    AddWall(set, 0, 0, 100, 0, 1, 20);
    set.RebuildWalls();
    CHmWall& w = set.m_Walls[0];

    w.m_nFillStyle = 4;  // hatch index 2, no pen for the fill
    CHmRecordingDC dc;
    w.Draw(&dc, 0x112233, 0x000000, 200, 0, 0, 1.0);
    ASSERT_FALSE(dc.m_vecCalls.empty());
    EXPECT_EQ(dc.Count("Polygon"), 1);
    EXPECT_TRUE(dc.BrushStack().empty());
    EXPECT_TRUE(dc.PenStack().empty());  // every selection undone
    bool hatched = false;
    for (const SHmDCCall& call : dc.m_vecCalls)
        if (call.name == "SelectBrush_int" && call.args.size() >= 3 && call.args[0] == 2 && call.args[2] == 2)
            hatched = true;
    EXPECT_TRUE(hatched);

    CHmRoomWalls hiddenSet;
    AddWall(hiddenSet, 0, 0, 100, 0, 1, 20, false);
    hiddenSet.RebuildWalls();
    CHmRecordingDC dc2;
    hiddenSet.m_Walls[0].Draw(&dc2, 0x112233, 0x000000, 255, 0, 0, 1.0);
    EXPECT_EQ(dc2.Count("Polygon"), 0);
    const std::vector<std::string> lines = Lines(dc2);
    ASSERT_EQ(lines.size(), 2u);  // only the two coinciding edges
}
