// Attaching doors, windows and wall objects to walls, and the ranges they cut.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PartTestSupport.h"
#include "document/Floor.h"
#include "foundation/Utils.h"
#include "walls/Walls.h"

namespace
{
using vellomar_part_test::AngleDiff;
using vellomar_part_test::kPi;
constexpr double kTol = 1e-6;

void AddWall(CHmRoomWalls& walls, double x1, double y1, double x2, double y2, double thickness,
             int alignment = CHmWall::ALIGN_CENTER, bool curved = false)
{
    CHmWall* w = walls.GetNewWall(nullptr);
    w->Set(x1, y1, x2, y2, alignment, thickness, 250, 250, true, curved);
}

// Free walls only: their ids come from straight continuations.
void Finish(CHmRoomWalls& walls)
{
    walls.RebuildWalls();
    walls.ResetSnapSegments(nullptr);
}

CHmPart MakeSnapping(int type, int libId, double x, double y, double width, double rotation)
{
    CHmPart p;
    p.m_bUsed = true;
    p.m_bSnapToWall = true;
    p.m_nType = static_cast<int16_t>(type);
    p.m_nLibObjID = libId;
    p.m_dPosX = x;
    p.m_dPosY = y;
    p.m_dWidth = width;
    p.m_dHeight = 5;
    p.m_dZHeight = 210;
    p.m_dRotation = rotation;
    return p;
}

int Turn(const CHmPart& p) { return (p.m_nAttachedWall >> 16) & 0xFFFF; }
int WallOf(const CHmPart& p) { return p.m_nAttachedWall & 0xFFFF; }

// A plan point in the frame of a straight wall: along from its start, across
// towards side A (the direction turned by +90 degrees).
CHmDPoint WallFrame(const CHmWall& w, const CHmDPoint& p)
{
    const CHmDPoint v = p - w.m_Start;
    return CHmDPoint(v.x * w.m_dCos + v.y * w.m_dSin, -v.x * w.m_dSin + v.y * w.m_dCos);
}

// Across-offsets of the two faces of a straight wall.
void Faces(const CHmWall& w, double& faceA, double& faceB)
{
    faceA = WallFrame(w, w.m_SideAStart).y;
    faceB = WallFrame(w, w.m_SideBStart).y;
}

// The object's footprint in the wall frame: its along range and its across range.
struct SFootprint
{
    double alongMin = 1e300, alongMax = -1e300, acrossMin = 1e300, acrossMax = -1e300;
};

SFootprint FootprintOn(const CHmWall& w, const CHmPart& p)
{
    CHmDPoint c[4];
    p.GetRect(c, 1.0);
    SFootprint f;
    for (const CHmDPoint& corner : c)
    {
        const CHmDPoint q = WallFrame(w, corner);
        f.alongMin = std::min(f.alongMin, q.x);
        f.alongMax = std::max(f.alongMax, q.x);
        f.acrossMin = std::min(f.acrossMin, q.y);
        f.acrossMax = std::max(f.acrossMax, q.y);
    }
    return f;
}

class PartSnap : public vellomar_part_test::NoOpenProjectTest
{
};
} // namespace

// The value output of the projection is the signed distance from the line,
// whatever the line's direction: positive towards side A.
TEST(WallLineProjection, ValueIsSignedDistanceFromLine)
{
    struct Case
    {
        CHmDPoint a, b;
        double x, y, distance;
    };
    const double r = std::sqrt(0.5);
    const Case cases[] = {
        {{0, 0}, {10, 0}, 3, 4, 4},            // side A of a wall along +x lies at larger y
        {{0, 0}, {10, 0}, 3, -4, -4},
        {{0, 0}, {0, 10}, 5, 2, -5},           // along +y side A is at smaller x
        {{0, 0}, {10, 10}, 0, 2, 2 * r},       // 45 degrees: not the old mixed formula
        {{0, 0}, {10, 10}, 7, 7, 0},           // on the line
        {{2, 3}, {2 + 30, 3 - 40}, 2 + 4, 3 + 3, 5},
        {{2, 3}, {2 + 30, 3 - 40}, 2 - 4, 3 - 3, -5},
    };
    for (const Case& c : cases)
    {
        double t = 0, value = 99;
        CHmWall::GetPointOnLine(&c.a, &c.b, c.x, c.y, &t, &value);
        EXPECT_NEAR(value, c.distance, 1e-9) << c.x << "," << c.y;
    }
}

TEST_F(PartSnap, NothingHappensWithoutWallsOrWithoutTheFlag)
{
    CHmRoomWalls none;
    CHmPart window = MakeSnapping(HM_PT_WINDOW, 0, 37, 41, 80, 12);
    const CHmPart before = window;
    window.SnapToWall(&none, window.m_dPosX, window.m_dPosY, false, false, false);
    EXPECT_EQ(window.m_nAttachedWall, -1);
    EXPECT_EQ(window.m_dPosX, before.m_dPosX);
    EXPECT_EQ(window.m_dRotation, before.m_dRotation);

    CHmRoomWalls walls;
    AddWall(walls, 0, 0, 400, 0, 20);
    Finish(walls);
    window.m_bSnapToWall = false;
    window.SnapToWall(&walls, window.m_dPosX, window.m_dPosY, false, false, false);
    EXPECT_EQ(window.m_nAttachedWall, -1);
    EXPECT_EQ(window.m_dPosY, before.m_dPosY);
    EXPECT_EQ(window.m_dHeight, before.m_dHeight);
}

// A window lies in the wall: corner 0 on a face, turned along the wall (or
// against it on the other side), as deep as the wall, within the wall's run.
TEST_F(PartSnap, WindowFillsTheWallOnTheSideItFaces)
{
    struct Case
    {
        const char* name;
        double x1, y1, x2, y2;  // the wall
        double along, across;   // where the window is dropped, in the wall frame
        double relRotation;     // its rotation against the wall
        double width;
        bool flipped;
        double alongStart;      // where its opening starts along the wall
    };
    const Case cases[] = {
        {"middle, normal", 0, 0, 400, 0, 100, 30, 0, 80, false, 100},
        {"turned a little", 0, 0, 400, 0, 100, -25, 60, 80, false, 100},
        {"turned about", 0, 0, 400, 0, 100, 30, 183, 80, true, 20},
        {"past the end", 0, 0, 400, 0, 380, 5, 0, 80, false, 320},
        {"before the start", 0, 0, 400, 0, -50, 5, 0, 80, false, 0},
        {"flipped near the start", 0, 0, 400, 0, 30, 5, 180, 80, true, 0},
        {"wider than the wall", 0, 0, 400, 0, 100, 5, 0, 500, false, -100},
        {"wider, flipped", 0, 0, 400, 0, 100, 5, 180, 500, true, 0},
        {"slanted wall", 0, 0, 300, 300, 200, -12, 0, 60, false, 200},
        {"steep wall flipped", 50, 400, 80, 0, 150, 8, 200, 60, true, 90},
    };
    for (const Case& c : cases)
    {
        CHmRoomWalls walls;
        AddWall(walls, c.x1, c.y1, c.x2, c.y2, 20);
        Finish(walls);
        const CHmWall& w = walls.m_Walls[0];
        const CHmDPoint drop = w.m_Start + CHmDPoint(w.m_dCos, w.m_dSin) * c.along +
                               CHmDPoint(-w.m_dSin, w.m_dCos) * c.across;
        CHmPart window = MakeSnapping(HM_PT_WINDOW, 0, drop.x, drop.y, c.width, w.m_dAngle + c.relRotation);
        window.SnapToWall(&walls, window.m_dPosX, window.m_dPosY, false, false, false);

        SCOPED_TRACE(c.name);
        EXPECT_EQ(WallOf(window), 0);
        EXPECT_EQ(Turn(window), c.flipped ? 180 : 0);
        EXPECT_NEAR(window.m_dWallRotation, w.m_dAngle, 1e-12);
        EXPECT_NEAR(AngleDiff(window.m_dRotation, w.m_dAngle + (c.flipped ? 180 : 0)), 0, 1e-9);
        EXPECT_NEAR(window.m_dHeight, 20, 1e-9);

        double faceA = 0, faceB = 0;
        Faces(w, faceA, faceB);
        const CHmDPoint c0 = WallFrame(w, CHmDPoint(window.m_dPosX, window.m_dPosY));
        EXPECT_NEAR(c0.y, c.flipped ? faceA : faceB, 1e-4);
        const SFootprint f = FootprintOn(w, window);
        EXPECT_NEAR(f.acrossMin, faceB, 1e-4);
        EXPECT_NEAR(f.acrossMax, faceA, 1e-4);
        EXPECT_NEAR(f.alongMin, c.alongStart, 1e-4);
        EXPECT_NEAR(f.alongMax - f.alongMin, c.width, 1e-4);

        // The opening the wall export cuts is the same range.
        const CHmDRect cut = window.GetWallOpeningRect(&walls, 0, false);
        EXPECT_NEAR(cut.left, c.alongStart, 1e-4);
        EXPECT_NEAR(cut.right, c.alongStart + c.width, 1e-4);
        EXPECT_EQ(cut.top, window.m_dPosZ);
        EXPECT_EQ(cut.bottom, window.m_dPosZ + window.m_dZHeight);

        // Snapping again where it now stands changes nothing.
        const CHmPart once = window;
        window.SnapToWall(&walls, window.m_dPosX, window.m_dPosY, false, false, false);
        EXPECT_NEAR(window.m_dPosX, once.m_dPosX, 1e-9);
        EXPECT_NEAR(window.m_dPosY, once.m_dPosY, 1e-9);
        EXPECT_EQ(window.m_nAttachedWall, once.m_nAttachedWall);
    }
}

// A plain door stands beside the wall, turned to it in 90-degree steps; it
// never reaches into the wall's body and keeps within the wall's length.
TEST_F(PartSnap, DoorTurnsInQuarterStepsAndStaysBesideTheWall)
{
    struct Case
    {
        double relRotation;
        int turn;
        bool exactHalf;  // a half step, rounded away from zero; only exact on walls at right angles
    };
    const Case cases[] = {
        {0, 0, false},    {30, 0, false},    {44, 0, false},   {45, 90, true},  {50, 90, false},
        {100, 90, false}, {170, 180, false}, {200, 180, false}, {260, 270, false}, {300, 270, false},
        {315, 0, true},   {-40, 0, false},   {400, 0, false},
    };
    struct Wall
    {
        double x1, y1, x2, y2;
        int alignment;
    };
    const Wall wallCases[] = {{0, 0, 400, 0, CHmWall::ALIGN_CENTER},
                              {0, 0, 240, 320, CHmWall::ALIGN_SIDE_B},
                              {10, 500, 10, 100, CHmWall::ALIGN_SIDE_A}};
    for (const Wall& wc : wallCases)
        for (const Case& c : cases)
            for (double along : {-60.0, 150.0, 390.0})
            {
                CHmRoomWalls walls;
                AddWall(walls, wc.x1, wc.y1, wc.x2, wc.y2, 20, wc.alignment);
                Finish(walls);
                const CHmWall& w = walls.m_Walls[0];
                if (c.exactHalf && std::fmod(w.m_dAngle, 90.0) != 0.0)
                    continue;
                // A door is placed by its corner 3: drop that corner here.
                const CHmDPoint drop = w.m_Start + CHmDPoint(w.m_dCos, w.m_dSin) * along +
                                       CHmDPoint(-w.m_dSin, w.m_dCos) * 30.0;
                const double r = (w.m_dAngle + c.relRotation) * kPi / 180.0;
                const CHmDPoint c0 = drop - CHmDPoint(-std::sin(r), std::cos(r)) * 80.0;
                CHmPart door = MakeSnapping(HM_PT_DOOR, 0, c0.x, c0.y, 80, w.m_dAngle + c.relRotation);
                door.SnapToWall(&walls, door.m_dPosX, door.m_dPosY, false, false, false);

                SCOPED_TRACE("wall " + std::to_string(wc.x2) + " rotation " + std::to_string(c.relRotation) +
                             " along " + std::to_string(along));
                ASSERT_EQ(WallOf(door), 0);
                EXPECT_EQ(Turn(door), c.turn);
                EXPECT_NEAR(AngleDiff(door.m_dRotation, w.m_dAngle + c.turn), 0, 1e-9);
                EXPECT_GE(door.m_dRotation, 0);
                EXPECT_LT(door.m_dRotation, 360);
                EXPECT_EQ(door.m_dWidth, 80);  // a door keeps its size

                double faceA = 0, faceB = 0;
                Faces(w, faceA, faceB);
                const SFootprint f = FootprintOn(w, door);
                const bool onA = c.turn == 90 || c.turn == 180;
                if (onA)
                {
                    EXPECT_NEAR(f.acrossMin, faceA, 1e-4);
                    EXPECT_NEAR(f.acrossMax, faceA + 80, 1e-4);
                }
                else
                {
                    EXPECT_NEAR(f.acrossMax, faceB, 1e-4);
                    EXPECT_NEAR(f.acrossMin, faceB - 80, 1e-4);
                }
                EXPECT_GE(f.alongMin, -1e-4);
                EXPECT_LE(f.alongMax, w.m_dLength + 1e-4);
                EXPECT_NEAR(f.alongMax - f.alongMin, 80, 1e-4);
                // Dropped in the middle it stays where it was dropped along the wall.
                if (along == 150.0)
                {
                    EXPECT_NEAR(c.turn == 0 || c.turn == 90 ? f.alongMin : f.alongMax, 150, 1e-4);
                }

                const CHmDRect cut = door.GetWallOpeningRect(&walls, 0, true);
                EXPECT_NEAR(cut.left, f.alongMin, 1e-4);
                EXPECT_NEAR(cut.right, f.alongMax, 1e-4);

                const CHmPart once = door;
                door.SnapToWall(&walls, door.m_dPosX, door.m_dPosY, false, false, false);
                EXPECT_NEAR(door.m_dPosX, once.m_dPosX, 1e-9);
                EXPECT_NEAR(door.m_dPosY, once.m_dPosY, 1e-9);
                EXPECT_EQ(door.m_nAttachedWall, once.m_nAttachedWall);
            }
}

TEST_F(PartSnap, OtherWallObjectsAreOnlyAttached)
{
    CHmRoomWalls walls;
    AddWall(walls, 0, 0, 400, 0, 20);
    AddWall(walls, 0, 300, 400, 300, 20);
    Finish(walls);
    CHmPart radiator = MakeSnapping(HM_PT_LIBRARYOBJECT, 5, 120, 270, 60, 33);
    radiator.m_dWallRotation = 77;
    radiator.SnapToWall(&walls, radiator.m_dPosX, radiator.m_dPosY, false, false, false);
    EXPECT_EQ(radiator.m_nAttachedWall, 1);
    EXPECT_EQ(radiator.m_dWallRotation, 0);
    EXPECT_EQ(radiator.m_dPosX, 120);
    EXPECT_EQ(radiator.m_dPosY, 270);
    EXPECT_EQ(radiator.m_dRotation, 33);
    EXPECT_EQ(radiator.m_dHeight, 5);
}

// Walls that continue one another straight form a run: a window may reach
// across the joint, but not past the end of the run.
TEST_F(PartSnap, WindowSlidesAlongAStraightRunAcrossJoints)
{
    CHmRoomWalls walls;
    AddWall(walls, 0, 0, 200, 0, 20);
    AddWall(walls, 200, 0, 400, 0, 20);
    AddWall(walls, 400, 0, 400, 300, 20);  // turns the corner: a run of its own
    Finish(walls);
    ASSERT_EQ(walls.m_Walls[0].m_nSnapSegment, walls.m_Walls[1].m_nSnapSegment);
    ASSERT_NE(walls.m_Walls[0].m_nSnapSegment, walls.m_Walls[2].m_nSnapSegment);

    CHmPart window = MakeSnapping(HM_PT_WINDOW, 0, 170, 4, 80, 0);
    window.SnapToWall(&walls, window.m_dPosX, window.m_dPosY, false, false, false);
    EXPECT_EQ(WallOf(window), 0);
    EXPECT_NEAR(window.m_dPosX, 170, kTol);  // across the joint at 200
    EXPECT_NEAR(window.m_dPosY, -10, kTol);
    const CHmDRect onFirst = window.GetWallOpeningRect(&walls, 0, true);
    const CHmDRect onSecond = window.GetWallOpeningRect(&walls, 1, true);
    EXPECT_NEAR(onFirst.left, 170, kTol);
    EXPECT_NEAR(onFirst.right, 250, kTol);
    EXPECT_NEAR(onSecond.left, -30, kTol);
    EXPECT_NEAR(onSecond.right, 50, kTol);
    EXPECT_EQ(window.GetWallOpeningRect(&walls, 2, false), CHmDRect());

    // At the end of the whole run its far edge sits on the run's end.
    window.m_dPosX = 390;
    window.SnapToWall(&walls, window.m_dPosX, window.m_dPosY, false, false, false);
    EXPECT_EQ(WallOf(window), 1);
    EXPECT_NEAR(window.m_dPosX, 320, kTol);
    // Clipping drops a wall that the range does not reach.
    EXPECT_EQ(window.GetWallOpeningRect(&walls, 0, true), CHmDRect());
    const CHmDRect unclipped = window.GetWallOpeningRect(&walls, 0, false);
    EXPECT_NEAR(unclipped.left, 320, kTol);
}

// Curved and invisible walls keep snap segment 0, which is also the id of the
// first free wall: sharing the number must not stretch that wall's run to
// them, nor let an object there cut into them.
TEST_F(PartSnap, SharedSegmentNumberAloneDoesNotMakeARun)
{
    CHmRoomWalls walls;
    AddWall(walls, 0, 0, 200, 0, 20);
    AddWall(walls, 300, 200, 600, 200, 20, CHmWall::ALIGN_CENTER, true);
    Finish(walls);
    ASSERT_EQ(walls.m_Walls[0].m_nSnapSegment, walls.m_Walls[1].m_nSnapSegment);

    CHmPart window = MakeSnapping(HM_PT_WINDOW, 0, 190, 4, 80, 0);
    window.SnapToWall(&walls, window.m_dPosX, window.m_dPosY, false, false, false);
    EXPECT_EQ(WallOf(window), 0);
    EXPECT_NEAR(window.m_dPosX, 120, kTol);
    EXPECT_EQ(window.GetWallOpeningRect(&walls, 1, false), CHmDRect());
}

TEST_F(PartSnap, WindowOnCurvedWallFollowsTheCurve)
{
    CHmRoomWalls walls;
    AddWall(walls, 0, 0, 400, 0, 20, CHmWall::ALIGN_CENTER, true);
    const CHmDPoint c1(100, 120), c2(300, 120);
    walls.m_Walls[0].SetBezierControlPoints(&c1, &c2);
    Finish(walls);
    const CHmWall& w = walls.m_Walls[0];
    ASSERT_EQ(w.m_SubWalls.size(), 16u);

    CHmPart window = MakeSnapping(HM_PT_WINDOW, 0, 60, 70, 60, 20);
    window.SnapToWall(&walls, window.m_dPosX, window.m_dPosY, false, false, false);
    EXPECT_EQ(WallOf(window), 0);
    EXPECT_EQ(Turn(window), 0);
    // Corner 0 on side B of the curve; turned as the curve runs at its middle.
    double t = 0;
    EXPECT_LT(w.GetDistFromWall(window.m_dPosX, window.m_dPosY, t), 2);
    const double half = 30 / w.GetBezierLength();
    EXPECT_NEAR(window.m_dRotation, std::fmod(w.GetRotationAtPoint(t + half) + 360, 360), 1e-3);
    const CHmDRect cut = window.GetWallOpeningRect(&walls, 0, false);
    EXPECT_NEAR(cut.right - cut.left, 60, 1e-6);
    EXPECT_NEAR(cut.left, t * w.GetBezierLength(), 1.0);

    // Wider than the whole curve: it stays on the curve instead of leaving for the origin.
    CHmPart wide = MakeSnapping(HM_PT_WINDOW, 0, 380, 20, 2000, 0);
    wide.SnapToWall(&walls, wide.m_dPosX, wide.m_dPosY, false, false, false);
    EXPECT_LT(w.GetDistFromWall(wide.m_dPosX, wide.m_dPosY, t), 2);
}

TEST_F(PartSnap, KeepWallHoldsOnToTheAttachedWall)
{
    CHmRoomWalls walls;
    AddWall(walls, 0, 0, 400, 0, 20);
    AddWall(walls, 0, 300, 400, 300, 20);
    Finish(walls);
    CHmPart window = MakeSnapping(HM_PT_WINDOW, 0, 100, 5, 80, 0);
    window.SnapToWall(&walls, window.m_dPosX, window.m_dPosY, false, false, false);
    ASSERT_EQ(window.m_nAttachedWall, 0);

    window.m_dPosY = 290;  // now much nearer wall 1
    window.SnapToWall(&walls, window.m_dPosX, window.m_dPosY, false, true, false);
    EXPECT_EQ(WallOf(window), 0);
    EXPECT_NEAR(window.m_dPosY, -10, kTol);

    window.m_dPosY = 290;
    window.SnapToWall(&walls, window.m_dPosX, window.m_dPosY, false, false, false);
    EXPECT_EQ(WallOf(window), 1);
    EXPECT_NEAR(window.m_dPosY, 290, kTol);

    // A kept wall that no longer exists is sought anew.
    window.m_nAttachedWall = 7;
    window.m_dPosY = 10;
    window.SnapToWall(&walls, window.m_dPosX, window.m_dPosY, false, true, false);
    EXPECT_EQ(WallOf(window), 0);
}

// A 90-degree turn takes a door with a mirror twin to the other side of the
// wall: it becomes its twin so that it still opens the same way.
TEST_F(PartSnap, QuarterTurnSwitchesToTheMirrorTwin)
{
    struct Case
    {
        int libId;
        double relRotation;
        int expectedId;
        bool flipped;
    };
    const Case cases[] = {
        {195, 90, 196, false}, {196, 90, 195, true},  {195, 270, 196, true},
        {196, 270, 195, false}, {195, 180, 195, true}, {311, 10, 311, false},
    };
    for (const Case& c : cases)
    {
        CHmRoomWalls walls;
        AddWall(walls, 0, 0, 400, 0, 20);
        Finish(walls);
        CHmPart door = MakeSnapping(HM_PT_LIBRARYOBJECT, c.libId, 100, -10, 80, 0);
        door.SnapToWall(&walls, door.m_dPosX, door.m_dPosY, false, false, false);
        ASSERT_EQ(door.m_nAttachedWall, 0);
        door.m_dRotation = c.relRotation;
        door.SnapToWall(&walls, door.m_dPosX, door.m_dPosY, false, true, true);
        SCOPED_TRACE(std::to_string(c.libId) + " at " + std::to_string(c.relRotation));
        EXPECT_EQ(door.m_nLibObjID, c.expectedId);
        EXPECT_EQ(Turn(door), c.flipped ? 180 : 0);
        EXPECT_NEAR(door.m_dPosY, c.flipped ? 10 : -10, kTol);
    }

    // Without the switch flag the twin stays what it is.
    CHmRoomWalls walls;
    AddWall(walls, 0, 0, 400, 0, 20);
    Finish(walls);
    CHmPart door = MakeSnapping(HM_PT_LIBRARYOBJECT, 195, 100, -10, 80, 90);
    door.SnapToWall(&walls, door.m_dPosX, door.m_dPosY, false, true, false);
    EXPECT_EQ(door.m_nLibObjID, 195);
    EXPECT_EQ(Turn(door), 0);
}

TEST_F(PartSnap, OpeningInAWallWithoutThicknessTakesTheSmallestLength)
{
    CHmProject project;
    project.m_dBaseZoom = 4.0;
    HM_GetCore()->m_pProject = &project;
    CHmRoomWalls walls;
    AddWall(walls, 0, 0, 400, 0, 0);
    Finish(walls);
    CHmPart hole = MakeSnapping(HM_PT_LIBRARYOBJECT, 106, 100, 30, 80, 0);
    hole.SnapToWall(&walls, hole.m_dPosX, hole.m_dPosY, false, false, false);
    EXPECT_EQ(hole.m_nAttachedWall, 0);
    EXPECT_DOUBLE_EQ(hole.m_dHeight, 0.25);
    EXPECT_NEAR(hole.m_dPosY, 0, kTol);
    HM_GetCore()->m_pProject = nullptr;
}

TEST_F(PartSnap, OpeningRectIsEmptyWhereTheObjectCutsNothing)
{
    CHmRoomWalls walls;
    AddWall(walls, 0, 0, 400, 0, 20);
    AddWall(walls, 400, 0, 400, 300, 20);
    Finish(walls);
    CHmPart window = MakeSnapping(HM_PT_WINDOW, 0, 100, 5, 80, 0);
    window.SnapToWall(&walls, window.m_dPosX, window.m_dPosY, false, false, false);
    ASSERT_NE(window.GetWallOpeningRect(&walls, 0, true), CHmDRect());

    struct Case
    {
        const char* name;
        void (*change)(CHmPart&);
        int wall;
    };
    const Case cases[] = {
        {"another run", [](CHmPart&) {}, 1},
        {"no such wall", [](CHmPart&) {}, 5},
        {"negative index", [](CHmPart&) {}, -1},
        {"dimension line", [](CHmPart& p) { p.m_nType = HM_PT_MEASLINE; }, 0},
        {"free slot", [](CHmPart& p) { p.m_bUsed = false; }, 0},
        {"detached", [](CHmPart& p) { p.m_bSnapToWall = false; }, 0},
        {"never attached", [](CHmPart& p) { p.m_nAttachedWall = -1; }, 0},
        {"attached wall gone", [](CHmPart& p) { p.m_nAttachedWall = 9; }, 0},
    };
    for (const Case& c : cases)
    {
        CHmPart copy = window;
        c.change(copy);
        EXPECT_EQ(copy.GetWallOpeningRect(&walls, c.wall, false), CHmDRect()) << c.name;
    }
}

// ---- Re-snapping the objects of a floor ---------------------------------------------

namespace
{
class FloorResnap : public ::testing::Test
{
protected:
    CHmScopedFreshSingletons m_Fresh;
    CHmTestHost m_Host;
    void SetUp() override
    {
        g_sAutoSavePath.Clear();
        g_sUserRoamingPath.Clear();
        HM_GetCore();
    }
    void TearDown() override
    {
        g_sAutoSavePath.Clear();
        g_sUserRoamingPath.Clear();
    }

    static CHmPart* Add(CHmFloor& floor, const CHmPart& part)
    {
        CHmPart* slot = floor.GetNewObject(nullptr, true);
        *slot = part;
        return slot;
    }

    static const CHmPart* FindType(const CHmFloor& floor, int type)
    {
        for (const CHmPart& p : floor.m_Parts)
            if (p.m_bUsed && p.m_nType == type)
                return &p;
        return nullptr;
    }
};
} // namespace

// Which wall an object is attached to is not stored: after loading, the floor
// re-snaps its objects, which attaches them again and puts a door that was
// left off its wall against it.
TEST_F(FloorResnap, LoadedProjectsDoorIsSnappedBackToItsWall)
{
    CHmProject original;
    CHmFloor& floor = *original.m_Floors[0];
    floor.m_Walls.SetAsBasicRect(500, 300, 20, 250);
    floor.m_Walls.RebuildWalls();

    // A door inside the room near the first wall, turned almost against it,
    // dropped by its corner 3 at (200, 15), 15 units off the wall's face.
    const double r = 175 * kPi / 180.0;
    const CHmDPoint c0 = CHmDPoint(200, 15) - CHmDPoint(-std::sin(r), std::cos(r)) * 80.0;
    Add(floor, MakeSnapping(HM_PT_DOOR, 0, c0.x, c0.y, 80, 175));
    Add(floor, MakeSnapping(HM_PT_WINDOW, 0, 350, 8, 100, 0));
    CHmPart table = MakeSnapping(HM_PT_RECTANGLE, 0, 250, 150, 60, 10);
    table.m_bSnapToWall = false;
    Add(floor, table);
    const CHmString path = m_Host.DataPath("door-off-wall.vep");
    ASSERT_TRUE(original.SaveToFile(path, false, nullptr)) << original.GetLastError().c_str();
    CHmProject loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path, nullptr, nullptr, false, 0)) << loaded.GetLastError().c_str();
    CHmFloor& back = *loaded.m_Floors[0];
    ASSERT_EQ(back.m_Walls.GetWallCount(), 4);
    const CHmPart* door = FindType(back, HM_PT_DOOR);
    const CHmPart* window = FindType(back, HM_PT_WINDOW);
    const CHmPart* rect = FindType(back, HM_PT_RECTANGLE);
    ASSERT_TRUE(door && window && rect);
    ASSERT_EQ(door->m_nAttachedWall, -1);

    loaded.ResnapAllParts();

    // The door stands inside the room against wall 0, its turn of 180 degrees
    // kept, reaching back along the wall from where its corner was dropped.
    const CHmWall& wall = back.m_Walls.m_Walls[0];
    EXPECT_EQ(WallOf(*door), 0);
    EXPECT_EQ(Turn(*door), 180);
    EXPECT_NEAR(door->m_dRotation, 180, 1e-9);
    const SFootprint f = FootprintOn(wall, *door);
    EXPECT_NEAR(f.acrossMin, 0, 1e-6);
    EXPECT_NEAR(f.acrossMax, 80, 1e-6);
    EXPECT_NEAR(f.alongMin, 120, 1e-6);
    EXPECT_NEAR(f.alongMax, 200, 1e-6);
    const CHmDRect cut = door->GetWallOpeningRect(&back.m_Walls, 0, true);
    EXPECT_NEAR(cut.left, 120, 1e-6);
    EXPECT_NEAR(cut.right, 200, 1e-6);

    // The window fills the wall from its outer face, as deep as the wall.
    EXPECT_EQ(window->m_nAttachedWall, 0);
    EXPECT_NEAR(window->m_dPosX, 350, 1e-6);
    EXPECT_NEAR(window->m_dPosY, -20, 1e-6);
    EXPECT_NEAR(window->m_dHeight, 20, 1e-9);

    // An object that does not snap stays as it was.
    EXPECT_EQ(rect->m_nAttachedWall, -1);
    EXPECT_EQ(rect->m_dPosX, 250);
    EXPECT_EQ(rect->m_dRotation, 10);

    // Saving and loading the snapped project and re-snapping it again puts
    // everything back where it was.
    const CHmString again = m_Host.DataPath("door-on-wall.vep");
    ASSERT_TRUE(loaded.SaveToFile(again, false, nullptr));
    CHmProject reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(again, nullptr, nullptr, false, 0));
    reloaded.ResnapAllParts();
    const CHmPart* door2 = FindType(*reloaded.m_Floors[0], HM_PT_DOOR);
    ASSERT_TRUE(door2);
    EXPECT_EQ(door2->m_nAttachedWall, door->m_nAttachedWall);
    EXPECT_NEAR(door2->m_dPosX, door->m_dPosX, 1e-6);
    EXPECT_NEAR(door2->m_dPosY, door->m_dPosY, 1e-6);
    EXPECT_NEAR(door2->m_dRotation, door->m_dRotation, 1e-9);
}

TEST_F(FloorResnap, FreeSlotsAreNotSnapped)
{
    CHmFloor floor;
    floor.m_Walls.SetAsBasicRect(500, 300, 20, 250);
    floor.m_Walls.RebuildWalls();
    CHmPart* freeSlot = Add(floor, MakeSnapping(HM_PT_WINDOW, 0, 40, 10, 50, 0));
    freeSlot->m_bUsed = false;
    floor.ResnapAllParts(nullptr);
    EXPECT_EQ(freeSlot->m_nAttachedWall, -1);
    EXPECT_EQ(freeSlot->m_dPosY, 10);
}

TEST_F(PartSnap, CentredPlacementCentresOnThePointWithinTheWall)
{
    struct Case
    {
        double along, rel, alongStart;
    };
    const Case cases[] = {{200, 0, 160}, {20, 0, 0}, {200, 180, 160}, {390, 180, 320}};
    for (const Case& c : cases)
    {
        CHmRoomWalls walls;
        AddWall(walls, 0, 0, 400, 0, 20);
        Finish(walls);
        CHmPart window = MakeSnapping(HM_PT_WINDOW, 0, c.along, 4, 80, c.rel);
        window.SnapToWall(&walls, c.along, 4, true, false, false);
        const CHmDRect cut = window.GetWallOpeningRect(&walls, 0, false);
        EXPECT_NEAR(cut.left, c.alongStart, kTol) << c.along << " " << c.rel;
        EXPECT_NEAR(cut.right, c.alongStart + 80, kTol) << c.along << " " << c.rel;
    }
}
