// Whole-project move, scale and unit change, and the sun direction of the
// project's place and date.

#include "app/AppCore.h"
#include "document/VEProject.h"
#include "foundation/SunPosition.h"
#include "foundation/Units.h"
#include "support/TestHost.h"
#include "walls/FloorPlan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Applies moves, scaling and unit changes to a two-floor project and compares walls, objects,
// records and plan size with values worked out by hand. SetUp puts a record of several kinds at
// (100, 50) and names a room, so one call can be checked on all of them. The room is read back
// through a newly built floor plan. The sun test resets the project and compares its direction
// with one computed straight from sunpos.
class ProjectTransforms : public ::testing::Test
{
protected:
    CHmScopedFreshSingletons fresh;
    CHmTestHost host;
    CHmProject* p = nullptr;

    // The core's own project: objects are rounded by the rules of the live
    // project, so the tests work on that one.
    void SetUp() override
    {
        p = HM_GetCore()->m_pProject;
        ASSERT_NE(p, nullptr);
        // Clears what an earlier pass left, because the loops below call SetUp again for each
        // case.
        p->Reset();
        p->GetFloor()->m_Walls.SetAsBasicRect(400, 200, 10, 250);
        CHmFloor* upper = new CHmFloor();
        // Wider but less deep than the 400 x 200 floor below it, so the plan's width and height
        // must come from different floors.
        upper->m_Walls.SetAsBasicRect(600, 100, 10, 250);
        p->m_Floors.push_back(upper);

        CHmPart* part = upper->GetNewObject(nullptr, true);
        part->m_bUsed = true;
        part->m_dPosX = 100;
        part->m_dPosY = 50;
        part->m_dPosZ = 10;
        p->m_Terrain.m_Points.emplace_back(100.0, 50.0, 0.0);
        CHmAttachments::CHmAttachItem item;
        item.m_Position = CHmDPoint(100, 50);
        p->m_Attachments.m_Items.push_back(item);
        CHmViewpoint view;
        view.m_Position = CHmDPoint(100, 50);
        p->m_Viewpoints.m_Viewpoints.push_back(view);

        // A named room on the first floor, to find again after the change.
        CHmFloorPlan plan;
        plan.CreatePlan(p->GetFloor(), p->m_nUnit);
        ASSERT_EQ(plan.m_Rooms.size(), 1u);
        plan.m_Rooms[0].m_sName = "Hall";
        // Stores the room's name with the floor. A plan built later takes the name from this
        // definition, so a transform has to carry the definition along with the walls.
        p->GetFloor()->m_FloorPlanDef = plan.Save();
    }

    // Builds the plan from the floor's present walls and stored definition. A plan without rooms
    // gives a marker text, so a failed comparison shows which of the two went wrong.
    CHmString RoomName(CHmFloor* floor)
    {
        CHmFloorPlan plan;
        plan.CreatePlan(floor, p->m_nUnit);
        return plan.m_Rooms.empty() ? CHmString("(no room)") : plan.m_Rooms[0].m_sName;
    }
    // Needs the upper floor and its part from SetUp, so it must not be used after a further
    // Reset().
    const CHmPart& Object() const { return p->m_Floors[1]->m_Parts[0]; }
};

} // namespace

TEST_F(ProjectTransforms, MoveCarriesEveryFloorAndRecordAndSizesThePlanFromTheWalls)
{
    p->MoveAllObjects(30, 40, 5);

    EXPECT_EQ(p->m_Floors[0]->m_Walls.m_Walls[0].m_Start, CHmDPoint(30, 40));
    EXPECT_EQ(p->m_Floors[1]->m_Walls.m_Walls[0].m_End, CHmDPoint(630, 40));
    // The walls no longer start at 0,0, so the basic-rectangle flag must be cleared.
    EXPECT_FALSE(p->m_Floors[0]->m_Walls.m_bBasicRect);
    EXPECT_EQ(CHmDPoint(Object().m_dPosX, Object().m_dPosY), CHmDPoint(130, 90));
    EXPECT_DOUBLE_EQ(Object().m_dPosZ, 15.0);
    EXPECT_EQ(CHmDPoint(p->m_Terrain.m_Points[0].x, p->m_Terrain.m_Points[0].y), CHmDPoint(130, 90));
    EXPECT_EQ(p->m_Attachments.m_Items[0].m_Position, CHmDPoint(130, 90));
    EXPECT_EQ(p->m_Viewpoints.m_Viewpoints[0].m_Position, CHmDPoint(130, 90));
    // The widest floor gives the width, the deepest the height.
    EXPECT_DOUBLE_EQ(p->m_dWidth, 630.0);
    EXPECT_DOUBLE_EQ(p->m_dHeight, 240.0);
    EXPECT_EQ(RoomName(p->m_Floors[0]), CHmString("Hall"));
}

TEST_F(ProjectTransforms, ScaleCarriesEverythingAndTheSettingsUnlessKept)
{
    for (bool keep : {false, true})
    {
        SCOPED_TRACE(keep ? "settings kept" : "settings scaled");
        // Without a rebuilt project the second pass would scale values that are already scaled.
        SetUp();
        p->m_dGridSize = 50;
        p->m_Margins = CHmDRect(60, 60, 60, 60);
        p->m_dLegacyWallThickness = 10;
        p->m_dLegacyWallZHeight = 265;
        p->m_Floors[1]->m_dWallThickness = 10;

        // The factors are x = 2, y = 0.5 and z = 1.5, all different, so a value scaled along the
        // wrong axis shows up. The object's z gives 10 * 1.5 = 15 whether or not the settings are
        // kept.
        p->ScaleAllObjects(2.0, 0.5, 1.5, keep, true);

        EXPECT_EQ(p->m_Floors[1]->m_Walls.m_Walls[0].m_End, CHmDPoint(1200, 0));
        EXPECT_EQ(p->m_Floors[0]->m_Walls.m_Walls[2].m_Start, CHmDPoint(0, 100));
        EXPECT_EQ(CHmDPoint(Object().m_dPosX, Object().m_dPosY), CHmDPoint(200, 25));
        EXPECT_DOUBLE_EQ(Object().m_dPosZ, 15.0);
        EXPECT_EQ(CHmDPoint(p->m_Terrain.m_Points[0].x, p->m_Terrain.m_Points[0].y), CHmDPoint(200, 25));
        EXPECT_EQ(p->m_Attachments.m_Items[0].m_Position, CHmDPoint(200, 25));
        EXPECT_EQ(p->m_Viewpoints.m_Viewpoints[0].m_Position, CHmDPoint(200, 25));
        EXPECT_DOUBLE_EQ(p->m_dWidth, 1200.0);
        EXPECT_DOUBLE_EQ(p->m_dHeight, 100.0);
        EXPECT_EQ(RoomName(p->m_Floors[0]), CHmString("Hall"));

        EXPECT_DOUBLE_EQ(p->m_dGridSize, keep ? 50.0 : 100.0);
        // Left and right follow x (60 to 120), top and bottom follow y (60 to 30).
        EXPECT_EQ(p->m_Margins, keep ? CHmDRect(60, 60, 60, 60) : CHmDRect(120, 30, 120, 30));
        EXPECT_DOUBLE_EQ(p->m_dLegacyWallThickness, keep ? 10.0 : 20.0);
        // Heights follow z: 265 * 1.5 = 397.5. The thicknesses and the grid size double, as x
        // does.
        EXPECT_DOUBLE_EQ(p->m_dLegacyWallZHeight, keep ? 265.0 : 397.5);
        EXPECT_DOUBLE_EQ(p->m_Floors[1]->m_dWallThickness, keep ? 10.0 : 20.0);
    }
}

TEST_F(ProjectTransforms, UnitChangeRescalesToTheNewUnit)
{
    // Factor times base zoom is 1 in both rows, so the drawing keeps its size on screen. In metres
    // 50 cm becomes 0.5, which rounding to whole units would lose, so sub-unit moves have to be
    // switched on.
    const struct
    {
        int to;
        double factor, baseZoom;
        bool subUnitMoves;
    } cases[] = {
        {CHmUnits::eMeter, 0.01, 100.0, true},
        {CHmUnits::eMillimeter, 10.0, 0.1, false},  // smaller units leave the flag as it was
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.to);
        SetUp();
        p->m_nUnit = CHmUnits::eCentimeter;
        p->m_bSubUnitMoves = false;
        CHmFloorPlan plan;
        plan.CreatePlan(p->GetFloor(), p->m_nUnit);

        p->ConvertUnit(CHmUnits::eCentimeter, c.to, &plan);

        EXPECT_EQ(p->m_nUnit, c.to);
        EXPECT_DOUBLE_EQ(p->m_dBaseZoom, c.baseZoom);
        EXPECT_EQ(p->m_bSubUnitMoves, c.subUnitMoves);
        const CHmDPoint corner = p->m_Floors[0]->m_Walls.m_Walls[3].m_End;  // (400, 200) before
        EXPECT_NEAR(corner.x, 400 * c.factor, 1e-9);
        EXPECT_NEAR(corner.y, 200 * c.factor, 1e-9);
        EXPECT_NEAR(Object().m_dPosX, 100 * c.factor, 1e-9);
        EXPECT_NEAR(Object().m_dPosY, 50 * c.factor, 1e-9);
        EXPECT_NEAR(p->m_dWidth, 600 * c.factor, 1e-9);
        EXPECT_NEAR(p->m_dGridSize, 50 * c.factor, 1e-9);
        // The caller's plan follows the walls.
        const CHmDRect box = plan.m_Rooms[0].GetBoundingRect();
        EXPECT_NEAR(box.right, 400 * c.factor, 1e-9);
        EXPECT_NEAR(box.bottom, 200 * c.factor, 1e-9);
    }
}

namespace {

// Computes the expected direction as a unit vector: x points east, y south and z up. The hours go
// to sunpos as UTC. For example, an azimuth of 180 and an elevation of 30 degrees give about (0,
// 0.866, 0.5).
CHm3DPoint DirectionFromSunpos(int year, int month, int day, int hours, int minutes, double lat, double lon,
                               double turn)
{
    hm_cTime when;
    when.iYear = year;
    when.iMonth = month;
    when.iDay = day;
    when.dHours = hours;
    when.dMinutes = minutes;
    hm_cLocation where;
    where.dLatitude = lat;
    where.dLongitude = lon;
    hm_cSunCoordinates sun;
    sunpos(when, where, &sun);
    const double rad = M_PI / 180.0;
    // The zenith angle is measured from straight overhead, so the elevation is what remains to 90
    // degrees.
    const double elevation = (90.0 - sun.dZenithAngle) * rad;
    const double azimuth = (sun.dAzimuth + turn) * rad;
    return CHm3DPoint(std::sin(azimuth) * std::cos(elevation), -std::cos(azimuth) * std::cos(elevation),
                      std::sin(elevation));
}

void ExpectSameDirection(const CHm3DPoint& a, const CHm3DPoint& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}

} // namespace

TEST_F(ProjectTransforms, SunDirectionIsThatOfTheSunPositionForTheDayAndPlace)
{
    // Leaves no compass in the project, so the azimuth is not turned in the first checks.
    p->Reset();
    const double lat = 48.2, lon = 16.4;
    // Day numbers count 30-day months; the last days of the year all fall on 31 December.
    const struct
    {
        // Days count from 0: 171 = 5 * 30 + 21 is 22 June, and 359 = 11 * 30 + 29 is 30 December.
        // Day 365 lies beyond twelve 30-day months and is held at 31 December.
        int day, month, dayOfMonth;
    } dates[] = {{0, 1, 1}, {171, 6, 22}, {359, 12, 30}, {365, 12, 31}};
    for (const auto& d : dates)
    {
        SCOPED_TRACE(d.day);
        CHm3DPoint out;
        p->GetSunDirection(out, d.day, 14 * 60 + 30, lat, lon);
        ExpectSameDirection(out, DirectionFromSunpos(2001, d.month, d.dayOfMonth, 14, 30, lat, lon, 0.0));
    }

    // A June afternoon in central Europe: the sun stands high in the south-west.
    CHm3DPoint june;
    p->GetSunDirection(june, 171, 14 * 60 + 30, lat, lon);
    EXPECT_GT(june.z, 0.5);
    // Negative x is west and positive y is south.
    EXPECT_LT(june.x, 0.0);
    EXPECT_GT(june.y, 0.0);

    // The shadow record's local time goes back to UTC; a compass turns the azimuth.
    CHmGlobalShadow shadow;
    shadow.Day = 171;
    // 16:30 less one hour for the zone and one for daylight saving is 14:30 UTC, the time used
    // above.
    shadow.Time = 16 * 60 + 30;
    shadow.TimeZone = 1.0;
    shadow.DaylightSaving = true;
    shadow.Latitude = lat;
    shadow.Longitude = lon;
    CHmPart* compass = p->m_Floors[0]->GetNewObject(nullptr, true);
    compass->m_bUsed = true;
    compass->m_nType = HM_PT_COMPASS;
    // The 30 degrees are added to the azimuth, so the expected direction is computed with a turn
    // of 30.
    compass->m_dRotation = 30;
    CHm3DPoint turned;
    p->GetSunDirection(turned, &shadow);
    ExpectSameDirection(turned, DirectionFromSunpos(2001, 6, 22, 14, 30, lat, lon, 30.0));

    // A record without date and time gets the default ones.
    CHmGlobalShadow unset;
    p->GetSunDirection(turned, &unset);
    // The defaults are written back into the caller's record: day 110 is 21 April (3 * 30 + 20,
    // counted from 0), and 600 minutes are 10:00.
    EXPECT_EQ(unset.Day, 110);
    EXPECT_EQ(unset.Time, 600);
}
