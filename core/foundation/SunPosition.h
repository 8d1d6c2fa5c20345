#pragma once

// Where the sun stands in the sky at one moment and place, for the 3D view's
// light and shadows. The method is the PSA algorithm (Plataforma Solar de
// Almeria, 2001) with its published coefficients.

// A moment in Universal Time. Hours, minutes and seconds may carry fractions
// and may run outside their usual range; they just shift the moment.
struct hm_cTime
{
    int iYear = 2000;
    int iMonth = 1; // 1 to 12
    int iDay = 1;
    double dHours = 0.0;
    double dMinutes = 0.0;
    double dSeconds = 0.0;
};

// Degrees; longitude positive east of Greenwich, latitude positive north.
struct hm_cLocation
{
    double dLongitude = 0.0;
    double dLatitude = 0.0;
};

// Degrees. The zenith angle is measured from the vertical and corrected for
// parallax (above 90 when the sun is below the horizon; nothing is clamped).
// The azimuth is measured from north towards east, in [0, 360).
struct hm_cSunCoordinates
{
    double dZenithAngle = 0.0;
    double dAzimuth = 0.0;
};

// No state of its own: safe to call from any thread. Does nothing when the
// result pointer is null.
void sunpos(hm_cTime udtTime, hm_cLocation udtLocation, hm_cSunCoordinates* udtSunCoordinates);
