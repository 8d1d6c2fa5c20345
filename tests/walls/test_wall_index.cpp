// The wall index answers the nearest-wall look-up of snapping without
// scanning every wall. These cases hold it to the scan over every wall, to
// the wall and the bit of the parameter: walls laid on top of each other and
// at equal distances (where the angle and the second point decide), curved
// walls with and without their pieces, walls of no length, walls far out,
// and points inside, between, beside and far beyond the walls. Snapping a
// whole floor's doors and windows through the index attaches each where the
// scan would.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "document/Floor.h"
#include "walls/WallIndex.h"
#include "walls/Walls.h"

namespace
{
CHmWall& Add(CHmRoomWalls& set, double x1, double y1, double x2, double y2, double thickness = 12, int align = 1)
{
    CHmWall* w = set.GetNewWall(nullptr);
    w->Set(x1, y1, x2, y2, align, thickness, 250, 250, true, false);
    return *w;
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void ExpectSameAnswers(const CHmRoomWalls& set, std::mt19937& random, double reach, const std::string& what)
{
    const CHmWallIndex index(set);
    std::uniform_real_distribution<double> coord(-reach, reach);
    const double angles[] = {0.0, 90.0, 45.0, 180.0, 270.0, 33.0};
    std::vector<CHmDPoint> points = {CHmDPoint(0, 0), CHmDPoint(1e9, -1e9), CHmDPoint(-3 * reach, 0.5)};
    for (const CHmWall& w : set.m_Walls)
    {
        points.push_back(w.m_Start);
        points.push_back(w.m_End);
        points.push_back(w.m_SideAStart);
    }
    for (int k = 0; k < 600; ++k)
        points.emplace_back(coord(random), coord(random));
    int n = 0;
    for (const CHmDPoint& p : points)
    {
        const double angle = angles[n % 6];
        const CHmDPoint second(p.x + 30.0 * (n % 3), p.y - 20.0 * (n % 2));
        double tScan = -7.0, tIndex = -7.0;
        const int scan = set.GetNearestWallEx(p.x, p.y, &tScan, angle, second.x, second.y);
        const int found = index.GetNearestWallEx(p.x, p.y, &tIndex, angle, second.x, second.y);
        ASSERT_EQ(found, scan) << what << " at " << p.x << "," << p.y << " angle " << angle;
        ASSERT_TRUE(SameBits(tIndex, tScan)) << what << " at " << p.x << "," << p.y << ": " << tIndex << " vs "
                                             << tScan;
        ++n;
    }
}
} // namespace

TEST(WallIndex, FindsTheWallTheScanOverEveryWallFinds)
{
    std::mt19937 random(20261229);
    {
        CHmRoomWalls set;
        EXPECT_EQ(CHmWallIndex(set).GetNearestWallEx(5, 5, nullptr, 0, 5, 5), -1);
    }
    {
        // Rooms in a grid: every inner wall twice (each room's own), so
        // equal distances are everywhere, and the angle decides.
        CHmRoomWalls set;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
            {
                const double x = c * 400.0, y = r * 300.0;
                Add(set, x, y, x + 400, y);
                Add(set, x, y, x, y + 300);
                Add(set, x + 400, y + 300, x + 400, y);
                Add(set, x + 400, y + 300, x, y + 300);
            }
        ExpectSameAnswers(set, random, 3400, "rooms in a grid");
    }
    {
        // Walls at random, of every thickness and alignment, a few of no
        // length, a few curved (with and without their pieces), one far out.
        CHmRoomWalls set;
        std::uniform_real_distribution<double> coord(-2000, 2000), len(-400, 400);
        for (int i = 0; i < 400; ++i)
        {
            const double x = coord(random), y = coord(random);
            const bool none = i % 37 == 0;
            CHmWall& w = Add(set, x, y, none ? x : x + len(random), none ? y : y + len(random), 4 + i % 30, i % 3);
            if (i % 23 == 0)
            {
                w.m_bCurved = true;
                w.m_dBezAngle1 = -40.0;
                w.m_dBezAngle2 = 220.0;
                w.RecalculateProperites();
                if (i % 2 == 0)
                    w.FillBezierSubWalls();
            }
        }
        Add(set, 1e13, 1e13, 1e13 + 100, 1e13);
        Add(set, -6000, 0, 6000, 1);  // a long wall across the whole set
        ExpectSameAnswers(set, random, 2500, "walls at random");
    }
}

TEST(WallIndex, SnapsAFloorsDoorsAndWindowsWhereTheScanWould)
{
    CHmFloor floor;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coord(0, 3000);
    for (int i = 0; i < 300; ++i)
    {
        const double x = (i % 20) * 150.0, y = (i / 20) * 200.0;
        Add(floor.m_Walls, x, y, x + (i % 3 == 0 ? 0 : 150), y + 200, 10 + i % 20, i % 3);
    }
    for (int i = 0; i < 400; ++i)
    {
        CHmPart* part = floor.GetNewObject(nullptr, true);
        part->m_bUsed = true;
        part->m_nType = static_cast<int16_t>(i % 2 == 0 ? HM_PT_DOOR : HM_PT_WINDOW);
        part->m_bSnapToWall = i % 5 != 0;
        part->m_dPosX = coord(random);
        part->m_dPosY = coord(random);
        part->m_dWidth = 60 + i % 50;
        part->m_dHeight = 10;
        part->m_dRotation = (i * 45) % 360;
    }
    floor.ResetWallSnapSegments(nullptr);
    std::vector<CHmPart> scanned = floor.m_Parts;
    for (CHmPart& part : scanned)
        if (part.m_bUsed)
            part.SnapToWall(&floor.m_Walls, part.m_dPosX, part.m_dPosY, false, false, false);
    floor.ResnapAllParts(nullptr);
    ASSERT_EQ(floor.m_Parts.size(), scanned.size());
    for (size_t i = 0; i < scanned.size(); ++i)
    {
        const CHmPart& got = floor.m_Parts[i];
        const CHmPart& want = scanned[i];
        EXPECT_EQ(got.m_nAttachedWall, want.m_nAttachedWall) << "object " << i;
        EXPECT_TRUE(SameBits(got.m_dPosX, want.m_dPosX) && SameBits(got.m_dPosY, want.m_dPosY) &&
                    SameBits(got.m_dRotation, want.m_dRotation) && SameBits(got.m_dHeight, want.m_dHeight))
            << "object " << i << " at " << got.m_dPosX << "," << got.m_dPosY << " vs " << want.m_dPosX << ","
            << want.m_dPosY;
    }
}
