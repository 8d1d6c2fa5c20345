// A transformed floor or project keeps the names and surfaces of its rooms:
// after the walls are turned, mirrored, scaled or moved and the rooms are
// found again, each room still has what the user gave it.

#include <gtest/gtest.h>

#include <functional>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "support/TestHost.h"
#include "walls/FloorPlan.h"
#include "walls/Walls.h"

namespace
{

class TransformedFloor : public testing::Test
{
protected:
    CHmScopedFreshSingletons fresh;
    CHmTestHost host;
    void SetUp() override { HM_GetCore(); }

    // Two rooms, one wall per plan edge: Kitchen 0..200, Hall 200..400, 0..300.
    static void Furnish(CHmFloor& floor)
    {
        const double w[][4] = {{0, 0, 200, 0},   {200, 0, 400, 0},   {0, 300, 200, 300}, {200, 300, 400, 300},
                               {0, 0, 0, 300},   {400, 0, 400, 300}, {200, 0, 200, 300}};
        floor.m_Walls.m_Walls.clear();
        for (const auto& e : w)
            floor.m_Walls.GetNewWall(nullptr)->Set(e[0], e[1], e[2], e[3], CHmWall::ALIGN_CENTER, 10, 250, 250, true,
                                                   false);
        floor.m_Walls.RebuildWalls();
        CHmFloorPlan plan;
        plan.CreatePlan(&floor, -1);
        ASSERT_EQ(plan.m_Rooms.size(), 2u);
        Name(plan, CHmDPoint(100, 150), "Kitchen", 0x0000FF);
        Name(plan, CHmDPoint(300, 150), "Hall", 0x00FF00);
        floor.m_FloorPlanDef = plan.Save();
    }

    static void Name(CHmFloorPlan& plan, const CHmDPoint& at, const char* name, unsigned colour)
    {
        const int i = plan.FindRegion(at);
        ASSERT_GE(i, 0);
        CHmFloorRegion& r = plan.m_Rooms[static_cast<size_t>(i)];
        r.m_sName = name;
        r.m_FloorAppearance.m_Material1.m_nColor = colour;
        r.m_FloorAppearance.m_nTiling = 1;
        r.m_FloorAppearance.m_dTileWidth = 40;
        r.m_CeilingAppearance.m_Material1.m_nColor = colour ^ 0xFFFFFF;
        r.m_BaseMolding.m_bEnabled = true;
        r.m_BaseMolding.m_dHeight = 8;
        r.m_BaseMolding.m_dDepth = 2;
    }

    // The room found at the point after a rebuild of the floor's rooms.
    static const CHmFloorRegion* Found(CHmFloor& floor, CHmFloorPlan& plan, const CHmDPoint& at)
    {
        floor.m_Walls.RebuildWalls();
        plan.CreatePlan(&floor, -1);
        const int i = plan.FindRegion(at);
        return i < 0 ? nullptr : &plan.m_Rooms[static_cast<size_t>(i)];
    }
};

TEST_F(TransformedFloor, RoomsKeepNamesAndSurfaces)
{
    struct Case
    {
        const char* name;
        std::function<void(CHmFloor&)> apply;
        std::function<CHmDPoint(CHmDPoint)> point;
        double tileWidth;  // of the floors afterwards
        double mouldingDepth;
    };
    const Case cases[] = {
        {"rotate 90", [](CHmFloor& f) { f.RotateAllObjects(90); }, [](CHmDPoint p) { return CHmDPoint(-p.y, p.x); },
         40, 2},
        {"rotate 30", [](CHmFloor& f) { f.RotateAllObjects(30); }, [](CHmDPoint p) { return p.Rotate(30), p; }, 40,
         2},
        {"mirror top-bottom", [](CHmFloor& f) { f.MirrorAllObjects(true); },
         [](CHmDPoint p) { return CHmDPoint(p.x, -p.y); }, 40, 2},
        {"mirror left-right", [](CHmFloor& f) { f.MirrorAllObjects(false); },
         [](CHmDPoint p) { return CHmDPoint(-p.x, p.y); }, 40, 2},
        {"scale", [](CHmFloor& f) { f.ScaleAllObjects(1.5, 2, 1, true, true); },
         [](CHmDPoint p) { return CHmDPoint(p.x * 1.5, p.y * 2); }, 60, 3},
        {"move", [](CHmFloor& f) { f.MoveAllObjects(33.333, -12.5, 0); },
         [](CHmDPoint p) { return CHmDPoint(p.x + 33.333, p.y - 12.5); }, 40, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CHmFloor floor;
        Furnish(floor);
        if (HasFatalFailure())
            return;
        c.apply(floor);
        CHmFloorPlan plan;
        const struct
        {
            CHmDPoint at;
            const char* name;
            unsigned colour;
        } rooms[] = {{CHmDPoint(100, 150), "Kitchen", 0x0000FF}, {CHmDPoint(300, 150), "Hall", 0x00FF00}};
        for (const auto& r : rooms)
        {
            const CHmFloorRegion* room = Found(floor, plan, c.point(r.at));
            ASSERT_NE(room, nullptr) << r.name;
            EXPECT_EQ(room->m_sName, CHmString(r.name));
            EXPECT_EQ(room->m_FloorAppearance.m_Material1.m_nColor, r.colour);
            EXPECT_EQ(room->m_CeilingAppearance.m_Material1.m_nColor, r.colour ^ 0xFFFFFF);
            EXPECT_DOUBLE_EQ(room->m_FloorAppearance.m_dTileWidth, c.tileWidth);
            EXPECT_TRUE(room->m_BaseMolding.m_bEnabled);
            EXPECT_DOUBLE_EQ(room->m_BaseMolding.m_dDepth, c.mouldingDepth);
        }
    }
}

TEST_F(TransformedFloor, WholeProjectTurnsAndMirrorsBackToTheOriginWithItsRooms)
{
    for (int op = 0; op < 2; ++op)
    {
        SCOPED_TRACE(op);
        CHmProject project;
        CHmFloor* floor = project.GetFloor();
        Furnish(*floor);
        if (HasFatalFailure())
            return;
        if (op == 0)
            project.RotateAllObjects(90);  // Kitchen now 0..300 x 0..200, Hall below it
        else
            project.MirrorAllObjects(false);  // Hall now left of Kitchen
        CHmFloorPlan plan;
        const CHmDPoint kitchen = op == 0 ? CHmDPoint(150, 100) : CHmDPoint(300, 150);
        const CHmDPoint hall = op == 0 ? CHmDPoint(150, 300) : CHmDPoint(100, 150);
        const CHmFloorRegion* k = Found(*floor, plan, kitchen);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->m_sName, CHmString("Kitchen"));
        const CHmFloorRegion* h = Found(*floor, plan, hall);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->m_sName, CHmString("Hall"));
    }
}

TEST_F(TransformedFloor, UnitChangeScalesTheCallersPlanWithTheWalls)
{
    CHmProject project;
    CHmFloor* floor = project.GetFloor();
    Furnish(*floor);
    CHmFloorPlan plan;
    plan.CreatePlan(floor, -1);
    project.ConvertUnit(1, 6, &plan);  // centimetres to metres
    EXPECT_NE(plan.FindVertex(4, 3), nullptr);
    // What the caller's plan stores now names the rooms of the converted walls.
    floor->m_FloorPlanDef = plan.Save();
    CHmFloorPlan rebuilt;
    const CHmFloorRegion* hall = Found(*floor, rebuilt, CHmDPoint(3, 1.5));
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->m_sName, CHmString("Hall"));
}

} // namespace
