#include <gtest/gtest.h>

#include <cmath>

#include "foundation/SunPosition.h"

namespace
{
struct SunCase
{
    const char* sPlace;
    hm_cTime udtTime;
    hm_cLocation udtLocation;
    double dZenith;  // degrees, reference
    double dAzimuth; // degrees, reference
};

double AngleDifference(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

hm_cSunCoordinates SunAt(const hm_cTime& udtTime, const hm_cLocation& udtLocation)
{
    hm_cSunCoordinates udtResult;
    sunpos(udtTime, udtLocation, &udtResult);
    return udtResult;
}
} // namespace

// Reference values: the NOAA solar calculator's published algorithm (the
// formulas of NOAA's "NOAA_Solar_Calculations_day" spreadsheet, after Meeus),
// evaluated by hand in double precision for these inputs, because no network
// look-up was possible. The zenith is NOAA's solar zenith angle without the
// atmospheric refraction correction, which the method here does not apply.
// Times are UT.
TEST(SunPosition, MatchesNoaaReferenceWithinHalfADegree)
{
    const SunCase aCases[] = {
        {"Boulder, equinox afternoon", {2010, 3, 20, 19, 0, 0}, {-105.2705, 40.0150}, 40.037, 176.705},
        {"London, solstice noon", {2024, 6, 21, 12, 0, 0}, {-0.1278, 51.5074}, 28.074, 178.813},
        {"Sydney, southern summer", {2023, 12, 22, 2, 0, 0}, {151.2093, -33.8688}, 10.530, 351.689},
        {"New York, January, minutes", {2025, 1, 15, 17, 30, 0}, {-74.0060, 40.7128}, 61.953, 186.456},
        {"Tromso, midnight sun", {2021, 6, 21, 22, 0, 0}, {18.9553, 69.6492}, 86.546, 349.411},
        {"Berlin, below the horizon", {2000, 12, 21, 23, 0, 0}, {13.405, 52.52}, 150.903, 357.691},
        {"Equator, March 2000", {2000, 3, 21, 12, 0, 0}, {0.0, 0.0}, 1.827, 75.137},
    };
    for (const SunCase& c : aCases) {
        SCOPED_TRACE(c.sPlace);
        const hm_cSunCoordinates udtSun = SunAt(c.udtTime, c.udtLocation);
        EXPECT_NEAR(udtSun.dZenithAngle, c.dZenith, 0.5);
        EXPECT_LE(AngleDifference(udtSun.dAzimuth, c.dAzimuth), 0.5);
        EXPECT_GE(udtSun.dAzimuth, 0.0);
        EXPECT_LT(udtSun.dAzimuth, 360.0);
    }
}

// The method itself is deterministic; these pin the method's own values
// tightly so that a wrong coefficient shows even where NOAA's 0.5 degree
// tolerance would hide it.
TEST(SunPosition, ReproducesTheMethodsOwnValues)
{
    const hm_cSunCoordinates udtEquator = SunAt({2000, 3, 21, 12, 0, 0}, {0.0, 0.0});
    EXPECT_NEAR(udtEquator.dZenithAngle, 1.831, 0.002);
    EXPECT_NEAR(udtEquator.dAzimuth, 75.14, 0.01);

    // At the pole the zenith angle is 90 degrees minus the declination.
    const hm_cSunCoordinates udtPole = SunAt({2000, 6, 21, 12, 0, 0}, {0.0, 90.0});
    EXPECT_NEAR(udtPole.dZenithAngle, 66.565, 0.002);
}

TEST(SunPosition, HoursOutsideTheDayShiftTheMoment)
{
    const hm_cLocation udtParis{2.35, 48.85};
    const hm_cSunCoordinates udtNoon = SunAt({2015, 8, 10, 12, 0, 0}, udtParis);

    struct ShiftCase
    {
        const char* sWhat;
        hm_cTime udtTime;
    } aShifts[] = {
        {"36 hours of the day before", {2015, 8, 9, 36, 0, 0}},
        {"-12 hours of the day after", {2015, 8, 11, -12, 0, 0}},
        {"fractional hour and minutes", {2015, 8, 10, 11.5, 29.5, 30}},
        {"all in seconds", {2015, 8, 10, 0, 0, 43200}},
    };
    for (const ShiftCase& c : aShifts) {
        SCOPED_TRACE(c.sWhat);
        const hm_cSunCoordinates udtSun = SunAt(c.udtTime, udtParis);
        EXPECT_NEAR(udtSun.dZenithAngle, udtNoon.dZenithAngle, 1e-6);
        EXPECT_NEAR(udtSun.dAzimuth, udtNoon.dAzimuth, 1e-6);
    }

    // January and February take the other branch of the day-number formula;
    // a day step across 1 March must stay a one-day step.
    const hm_cSunCoordinates udtFeb28 = SunAt({2015, 2, 28, 36, 0, 0}, udtParis);
    const hm_cSunCoordinates udtMar1 = SunAt({2015, 3, 1, 12, 0, 0}, udtParis);
    EXPECT_NEAR(udtFeb28.dZenithAngle, udtMar1.dZenithAngle, 1e-6);
}

TEST(SunPosition, NullResultIsIgnoredAndLeavesLaterCallsIntact)
{
    // A call without a result must neither crash nor disturb the next call.
    const hm_cSunCoordinates before = SunAt({2000, 6, 21, 12, 0, 0}, {48.85, 2.35});
    EXPECT_NO_FATAL_FAILURE(sunpos({2000, 1, 1, 0, 0, 0}, {0, 0}, nullptr));
    const hm_cSunCoordinates after = SunAt({2000, 6, 21, 12, 0, 0}, {48.85, 2.35});
    EXPECT_DOUBLE_EQ(before.dZenithAngle, after.dZenithAngle);
    EXPECT_DOUBLE_EQ(before.dAzimuth, after.dAzimuth);
}
