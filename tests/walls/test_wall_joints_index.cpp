// The joint rebuild only meets walls whose ends lie close together instead of
// testing every pair. These cases hold it to the corners the plain all-pairs
// loop gives: grids where four walls meet at a point, equally tight offers
// that only the pair order decides, ends a hair apart on either side of a
// cell border, curved and invisible walls, walls of no length.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "walls/Walls.h"

namespace
{
void AllPairsRebuild(CHmRoomWalls& set)
{
    for (CHmWall& w : set.m_Walls)
        w.ResetIntersections();
    for (size_t i = 0; i < set.m_Walls.size(); ++i)
        for (size_t j = i + 1; j < set.m_Walls.size(); ++j)
            set.m_Walls[i].CalculateIntersection(&set.m_Walls[j], false);
    for (CHmWall& w : set.m_Walls)
        w.FinishIntersections();
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameJoints(const CHmWall& got, const CHmWall& want, const std::string& where)
{
    for (int k = 0; k < 6; ++k)
    {
        EXPECT_TRUE(SameBits(got.m_Pt[k].x, want.m_Pt[k].x) && SameBits(got.m_Pt[k].y, want.m_Pt[k].y))
            << where << " pt" << k << ": " << got.m_Pt[k].x << "," << got.m_Pt[k].y << " vs " << want.m_Pt[k].x
            << "," << want.m_Pt[k].y;
    }
    for (int s = 0; s < 4; ++s)
        EXPECT_TRUE(SameBits(got.m_Joints[s].dParam, want.m_Joints[s].dParam) &&
                    SameBits(got.m_Joints[s].dAngle, want.m_Joints[s].dAngle))
            << where << " slot " << s;
    ASSERT_EQ(got.m_SubWalls.size(), want.m_SubWalls.size()) << where;
    for (size_t i = 0; i < got.m_SubWalls.size(); ++i)
        ExpectSameJoints(got.m_SubWalls[i], want.m_SubWalls[i], where + " sub " + std::to_string(i));
}

void ExpectLikeAllPairs(const CHmRoomWalls& plan)
{
    CHmRoomWalls fast = plan;
    CHmRoomWalls slow = plan;
    fast.RebuildWalls();
    AllPairsRebuild(slow);
    ASSERT_EQ(fast.m_Walls.size(), slow.m_Walls.size());
    for (size_t i = 0; i < fast.m_Walls.size(); ++i)
        ExpectSameJoints(fast.m_Walls[i], slow.m_Walls[i], "wall " + std::to_string(i));
}

CHmWall* Add(CHmRoomWalls& set, double x1, double y1, double x2, double y2, int alignment = 1,
             double thickness = 10, bool visible = true, bool curved = false)
{
    CHmWall* w = set.GetNewWall(nullptr);
    w->Set(x1, y1, x2, y2, alignment, thickness, 250, 250, visible, curved);
    return w;
}
} // namespace

TEST(WallJointIndex, GridOfRoomsGivesTheAllPairsCorners)
{
    CHmRoomWalls set;
    const int side = 12;
    for (int r = 0; r <= side; ++r)
        for (int c = 0; c <= side; ++c)
        {
            if (c < side)
                Add(set, c * 100.0, r * 100.0, (c + 1) * 100.0, r * 100.0, (r + c) % 3, 10 + (c % 2) * 5);
            if (r < side)
                Add(set, c * 100.0, r * 100.0, c * 100.0, (r + 1) * 100.0, 1, 10);
        }
    ExpectLikeAllPairs(set);
}

TEST(WallJointIndex, EndsWithinTheToleranceAcrossACellBorderStillJoin)
{
    CHmRoomWalls set;
    // Each pair of ends differs by less than the point tolerance, one on each
    // side of a whole number, and once on both axes at a time.
    Add(set, 0, 0, 1.0 - 4e-8, 0);
    Add(set, 1.0 + 4e-8, 0, 1.0, 100);
    Add(set, -200, -100, -1.0 + 3e-8, -1.0 - 3e-8);
    Add(set, -1.0 - 3e-8, -1.0 + 3e-8, -200, 50);
    // Just outside the tolerance: no joint.
    Add(set, 500, 0, 600, 0);
    Add(set, 600 + 2e-7, 0, 600, 100);
    ExpectLikeAllPairs(set);
    CHmRoomWalls check = set;
    check.RebuildWalls();
    EXPECT_TRUE(check.m_Walls[0].IsJointSet(CHmWall::JOINT_A_END) ||
                check.m_Walls[0].IsJointSet(CHmWall::JOINT_B_END));
}

TEST(WallJointIndex, RandomPlansGiveTheAllPairsCorners)
{
    std::mt19937 rng(2026);
    for (int plan = 0; plan < 40; ++plan)
    {
        CHmRoomWalls set;
        // Ends on a coarse lattice so that many walls share points, some
        // several times over (stars, continuations, overlapping walls).
        std::uniform_int_distribution<int> lattice(-4, 4);
        std::uniform_int_distribution<int> pick(0, 99);
        const int count = 20 + plan * 3;
        for (int k = 0; k < count; ++k)
        {
            double x1 = lattice(rng) * 50.0, y1 = lattice(rng) * 50.0;
            double x2 = lattice(rng) * 50.0, y2 = lattice(rng) * 50.0;
            if (pick(rng) < 5)
            {
                x2 = x1;  // no length
                y2 = y1;
            }
            if (pick(rng) < 10)
                x1 += 5e-8;  // within the tolerance of the lattice point
            const bool visible = pick(rng) >= 10;
            const bool curved = pick(rng) < 10 && (x1 != x2 || y1 != y2);
            CHmWall* w = Add(set, x1, y1, x2, y2, pick(rng) % 4, 5 + pick(rng) % 20, visible, curved);
            if (curved)
            {
                const CHmDPoint c1(x1 + 30, y1 - 40), c2(x2 - 20, y2 + 35);
                w->SetBezierControlPoints(&c1, &c2);
            }
        }
        SCOPED_TRACE("plan " + std::to_string(plan));
        ExpectLikeAllPairs(set);
        if (HasFailure())
            return;
    }
}

TEST(WallJointIndex, EndsThatAreNotNumbersJoinNothing)
{
    CHmRoomWalls set;
    Add(set, 0, 0, 100, 0);
    Add(set, 100, 0, 100, 100);
    CHmWall* bad = Add(set, 0, 0, 100, 0);
    bad->m_End.x = std::nan("");
    Add(set, 1e300, 1e300, -1e300, 1e300);
    ExpectLikeAllPairs(set);
}
