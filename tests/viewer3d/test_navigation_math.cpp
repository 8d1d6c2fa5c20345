// Adding a viewpoint from the 3D view turns the engine's camera (metres,
// y up) into a plan viewpoint (project units, floor, height above it,
// heading and pitch). These cases hold the floor search across storeys, the
// band in which a camera counts as standing on its floor, the angle signs,
// the unit factor, and the timing of tours and movies.

#include <gtest/gtest.h>

#include <cmath>

#include "document/VEProject.h"
#include "foundation/Options.h"
#include "foundation/Units.h"
#include "viewer3d/Navigation.h"

namespace
{
class NavigationMath : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.Reset();
        project.m_nUnit = CHmUnits::eCentimeter;
        project.m_Floors.push_back(new CHmFloor());
        for (CHmFloor* floor : project.m_Floors)
        {
            floor->m_Walls.SetAsBasicRect(600, 650, 10, 250);
            floor->m_dFloorThickness = 30;
        }
    }
    // Eye at y, looking along (dx, dy, dz).
    CHmViewpoint FromCamera(float x, float y, float z, float dx, float dy, float dz, int type = HM_NAV_WALK)
    {
        const float coords[12] = {x, y, z, dx, dy, dz, 0, 1, 0, 0, 1, 0};
        return HM_ViewpointFromCamera("Corner", coords, type, project, 160.0);
    }
    CHmProject project;
};
} // namespace

TEST_F(NavigationMath, ACameraJustAboveEyeHeightStandsOnItsFloor)
{
    const CHmViewpoint vp = FromCamera(2.5f, 1.6f + 0.15f, 3.0f, 0, 0, -1);
    EXPECT_EQ(vp.m_sName, CHmString("Corner"));
    EXPECT_DOUBLE_EQ(vp.m_Position.x, 250.0);
    EXPECT_DOUBLE_EQ(vp.m_Position.y, 300.0);
    EXPECT_EQ(vp.m_nFloor, 0);
    EXPECT_DOUBLE_EQ(vp.m_dHeight, 0.0);
    EXPECT_FALSE(vp.m_bAutoHeight);
    // A quarter metre above is outside the band: the height is kept.
    EXPECT_DOUBLE_EQ(FromCamera(2.5f, 1.6f + 0.25f, 3.0f, 0, 0, -1).m_dHeight, 25.0);
}

TEST_F(NavigationMath, ACameraAboveTheFirstStoreyBelongsToTheUpperFloor)
{
    // Eye height on the upper floor: walls 2.5 m plus a 0.3 m slab below it.
    const CHmViewpoint upper = FromCamera(1, 2.8f + 1.6f, 1, 0, 0, -1);
    EXPECT_EQ(upper.m_nFloor, 1);
    EXPECT_NEAR(upper.m_dHeight, 0.0, 1e-9);

    project.m_Viewpoints.m_bAllFloors = false;
    project.m_nCurrentFloor = 1;
    const CHmViewpoint current = FromCamera(1, 2.8f + 1.6f, 1, 0, 0, -1);
    EXPECT_EQ(current.m_nFloor, 1);
    EXPECT_NEAR(current.m_dHeight, 280.0, 1e-6);
}

TEST_F(NavigationMath, HeadingAndPitchFollowTheDirectionWithTheirSigns)
{
    const double s = std::sqrt(0.5);
    struct Case
    {
        float dx, dy, dz;
        double heading, pitch;
    } cases[] = {
        {0, 0, -1, 0, 0},
        {1, 0, 0, 90, 0},
        {-1, 0, 0, -90, 0},
        {0, 0, 1, 180, 0},
        {0, float(-s), float(-s), 0, 45},
        {0, float(s), float(-s), 0, -45},
        {0, -1, 0, 0, 90},
        // No direction at all: the pitch stays "not set".
        {0, 0, 0, 0, -1},
    };
    for (const Case& c : cases)
    {
        const CHmViewpoint vp = FromCamera(0, 1.6f, 0, c.dx, c.dy, c.dz);
        EXPECT_NEAR(vp.m_dHeading, c.heading, 0.01) << c.dx << " " << c.dy << " " << c.dz;
        EXPECT_NEAR(vp.m_dPitch, c.pitch, 0.01) << c.dx << " " << c.dy << " " << c.dz;
    }
}

TEST_F(NavigationMath, TheEngineNavigationTypeBecomesTheViewpointMode)
{
    EXPECT_EQ(FromCamera(0, 1.6f, 0, 0, 0, -1, HM_NAV_WALK).m_nNavigation, CHmViewpoint::eWalk);
    EXPECT_EQ(FromCamera(0, 1.6f, 0, 0, 0, -1, HM_NAV_FLY).m_nNavigation, CHmViewpoint::eFly);
    EXPECT_EQ(FromCamera(0, 1.6f, 0, 0, 0, -1, HM_NAV_EXAMINE).m_nNavigation, CHmViewpoint::eExamine);
}

TEST_F(NavigationMath, PositionsAreConvertedToTheProjectUnit)
{
    project.m_nUnit = CHmUnits::eMillimeter;
    const CHmViewpoint vp = FromCamera(1.25f, 1.6f, 2.0f, 0, 0, -1);
    EXPECT_DOUBLE_EQ(vp.m_Position.x, 1250.0);
    EXPECT_DOUBLE_EQ(vp.m_Position.y, 2000.0);
}

TEST(NavigationIndex, StepsWrapAroundBothEndsOfTheViewpointList)
{
    EXPECT_EQ(HM_WrapViewpointIndex(-1, 4), 3);
    EXPECT_EQ(HM_WrapViewpointIndex(4, 4), 0);
    EXPECT_EQ(HM_WrapViewpointIndex(2, 4), 2);
    EXPECT_EQ(HM_WrapViewpointIndex(-1, 0), -1);
}

TEST(NavigationTiming, ToursAndMoviesTakeTheirTimesFromTheViewpoint)
{
    CHmViewpoint vp("A");
    vp.m_dPause = 2.0;
    vp.m_dTransition = 2.0;
    EXPECT_EQ(HM_TourPauseMilliseconds(&vp), 1990);
    EXPECT_EQ(HM_TourPauseMilliseconds(nullptr), 990);
    vp.m_dPause = 1.0;
    EXPECT_EQ(HM_MovieHoldFrames(&vp, 25), 25);
    EXPECT_EQ(HM_MovieHoldFrames(nullptr, 25), 25);
    int frames = 0;
    float step = 0;
    HM_MovieMoveTiming(&vp, 25, frames, step);
    EXPECT_EQ(frames, 50);
    EXPECT_FLOAT_EQ(step, 0.02f);
    // The first step of a move is half the mean one, the middle one half more.
    EXPECT_NEAR(HM_MovieFrameStep(step, 0, frames), 0.01f, 1e-6);
    EXPECT_NEAR(HM_MovieFrameStep(step, 25, frames), 0.03f, 1e-6);
}

TEST(NavigationTiming, AZeroMoveTimeFallsBackToTwoSecondsInsteadOfDividingByZero)
{
    CHmViewpoint vp("A");
    vp.m_dTransition = 0.0;
    int frames = 0;
    float step = 0;
    HM_MovieMoveTiming(&vp, 25, frames, step);
    EXPECT_EQ(frames, 50);
    EXPECT_TRUE(std::isfinite(step));
    EXPECT_FLOAT_EQ(step, 0.02f);
}
