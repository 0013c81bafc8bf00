// The Sun's apparent place for the almanac model, evaluated at universal time.
//
// Source: Jean Meeus, "Astronomical Algorithms", 2nd ed. (Willmann-Bell, 1998):
//   chapter 25, the Sun's apparent longitude to about 0.01 degree (the lower-accuracy method);
//   chapter 22, the mean obliquity (22.2) with the chapter 25 correction for apparent places;
//   chapter 12, Greenwich mean sidereal time (12.4), plus the equation of the equinoxes.
// Time scales, Delta T, the mean obliquity and sidereal time come from the sky layer (sky/).
//
// Times are universal-time days from J2000.0 (2000-01-01 12:00 UT).
#pragma once

#include "Horizontal.h"

namespace daylit::almanac {

struct TApparentSun {
    double RightAscension; // degrees, 0 to 360
    double Declination;    // degrees
    double SiderealTime;   // Greenwich apparent sidereal time, degrees, 0 to 360
};

// Seen from the Earth's surface rather than its centre, the Sun stands lower by its horizontal
// parallax times the cosine of its altitude (8.794 arcseconds at one astronomical unit).
inline constexpr double SolarParallax = 8.794 / 3600.0;

TApparentSun ApparentSun(double utDays);

// Local hour angle in degrees, -180 to 180, for an east longitude in degrees.
double HourAngle(const TApparentSun& sun, double longitude);

sky::THorizontalPlace HorizontalPlace(const TApparentSun& sun, double latitude, double longitude);

sky::THorizontalPlace SunHorizontal(double utDays, double latitude, double longitude);

} // namespace daylit::almanac
