#include "foundation/SunPosition.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRad = kPi / 180.0;
// Earth's mean radius over the astronomical unit, as the published method uses it.
constexpr double kEarthMeanRadiusOverAU = 4.2587565907513806e-5;
} // namespace

void sunpos(hm_cTime udtTime, hm_cLocation udtLocation, hm_cSunCoordinates* udtSunCoordinates)
{
    if (!udtSunCoordinates)
        return;

    const double dDecimalHours = udtTime.dHours + (udtTime.dMinutes + udtTime.dSeconds / 60.0) / 60.0;

    // Julian day number by integer arithmetic; C++ division truncates towards
    // zero, which is what the formula needs for January and February.
    const long liAux1 = (udtTime.iMonth - 14) / 12;
    const long liAux2 = (1461L * (udtTime.iYear + 4800L + liAux1)) / 4L
                        + (367L * (udtTime.iMonth - 2L - 12L * liAux1)) / 12L
                        - (3L * ((udtTime.iYear + 4900L + liAux1) / 100L)) / 4L
                        + udtTime.iDay - 32075L;
    const double dJulianDate = static_cast<double>(liAux2) - 0.5 + dDecimalHours / 24.0;
    const double dElapsedJulianDays = dJulianDate - 2451545.0;

    // Ecliptic coordinates; the angles are deliberately not reduced to [0, 2pi),
    // the trigonometric functions below do not need it.
    const double dOmega = 2.1429 - 0.0010394594 * dElapsedJulianDays;
    const double dMeanLongitude = 4.8950630 + 0.017202791698 * dElapsedJulianDays;
    const double dMeanAnomaly = 6.2400600 + 0.0172019699 * dElapsedJulianDays;
    const double dEclipticLongitude = dMeanLongitude + 0.03341607 * std::sin(dMeanAnomaly)
                                      + 0.00034894 * std::sin(2.0 * dMeanAnomaly) - 0.0001134
                                      - 0.0000203 * std::sin(dOmega);
    const double dEclipticObliquity = 0.4090928 - 6.2140e-9 * dElapsedJulianDays + 0.0000396 * std::cos(dOmega);

    // Celestial coordinates.
    const double dSinEclipticLongitude = std::sin(dEclipticLongitude);
    double dRightAscension = std::atan2(std::cos(dEclipticObliquity) * dSinEclipticLongitude, std::cos(dEclipticLongitude));
    if (dRightAscension < 0.0)
        dRightAscension += kTwoPi;
    const double dDeclination = std::asin(std::sin(dEclipticObliquity) * dSinEclipticLongitude);

    // Local coordinates.
    const double dGreenwichMeanSiderealTime = 6.6974243242 + 0.0657098283 * dElapsedJulianDays + dDecimalHours;
    const double dLocalMeanSiderealTime = (dGreenwichMeanSiderealTime * 15.0 + udtLocation.dLongitude) * kRad;
    const double dHourAngle = dLocalMeanSiderealTime - dRightAscension;
    const double dLatitudeInRadians = udtLocation.dLatitude * kRad;
    const double dCosLatitude = std::cos(dLatitudeInRadians);
    const double dSinLatitude = std::sin(dLatitudeInRadians);
    const double dCosHourAngle = std::cos(dHourAngle);

    // Rounding can push the cosine a hair outside [-1, 1] when the sun stands
    // exactly in the zenith or nadir; acos would then give NaN.
    double dCosZenith = dCosLatitude * dCosHourAngle * std::cos(dDeclination) + std::sin(dDeclination) * dSinLatitude;
    if (dCosZenith > 1.0)
        dCosZenith = 1.0;
    else if (dCosZenith < -1.0)
        dCosZenith = -1.0;
    double dZenithAngle = std::acos(dCosZenith);

    double dAzimuth = std::atan2(-std::sin(dHourAngle), std::tan(dDeclination) * dCosLatitude - dSinLatitude * dCosHourAngle);
    if (dAzimuth < 0.0)
        dAzimuth += kTwoPi;
    dAzimuth /= kRad;
    // atan2 can return exactly -0.0 or a value that rounds up to 2pi.
    if (dAzimuth >= 360.0 || dAzimuth < 0.0)
        dAzimuth = 0.0;

    // Parallax correction.
    dZenithAngle += kEarthMeanRadiusOverAU * std::sin(dZenithAngle);

    udtSunCoordinates->dZenithAngle = dZenithAngle / kRad;
    udtSunCoordinates->dAzimuth = dAzimuth;
}
