// The Sun's apparent place for the almanac model, evaluated at universal time.
//
// Source: Jean Meeus, "Astronomical Algorithms", 2nd ed. (Willmann-Bell, 1998):
//   chapter 25, the Sun's apparent longitude to about 0.01 degree (the lower-accuracy method);
//   chapter 22, the mean obliquity (22.2) with the chapter 25 correction for apparent places;
//   chapter 12, Greenwich mean sidereal time (12.4), plus the equation of the equinoxes.
// Terrestrial time comes from universal time with the Espenak-Meeus polynomials for Delta T
// (NASA, "Five Millennium Canon of Solar Eclipses", 2006).
//
// Times are universal-time days from J2000.0 (2000-01-01 12:00 UT).
#pragma once

#include <chrono>

namespace daylit::almanac {

struct TApparentSun {
    double RightAscension; // degrees, 0 to 360
    double Declination;    // degrees
    double SiderealTime;   // Greenwich apparent sidereal time, degrees, 0 to 360
};

struct THorizontalPlace {
    double
        Altitude; // degrees, geometric (no refraction), of the disc's centre seen from the surface
    double Azimuth; // degrees east of north, 0 to 360
};

// Seen from the Earth's surface rather than its centre, the Sun stands lower by its horizontal
// parallax times the cosine of its altitude (8.794 arcseconds at one astronomical unit).
inline constexpr double SolarParallax = 8.794 / 3600.0;

inline constexpr double Radian = 3.14159265358979323846 / 180.0;

// An angle in degrees reduced to 0 to 360 (excluded).
double Turn(double degrees);

// An angle in degrees reduced to -180 (excluded) to 180.
double SignedTurn(double degrees);

// Universal-time days from J2000.0 at 00:00 UT of the date.
double UtDaysOfDate(std::chrono::year_month_day date);

// Terrestrial minus universal time in seconds, for a decimal year.
double DeltaTSeconds(double year);

// Terrestrial-time Julian centuries from J2000.0 at a time in universal-time days.
double TerrestrialCenturies(double utDays);

// The mean obliquity of the ecliptic in degrees (Meeus 22.2), for terrestrial-time centuries.
double MeanObliquity(double julianCenturies);

// Greenwich mean sidereal time in degrees, unreduced (Meeus 12.4).
double MeanSiderealTime(double utDays);

TApparentSun ApparentSun(double utDays);

// Local hour angle in degrees, -180 to 180, for an east longitude in degrees.
double HourAngle(const TApparentSun& sun, double longitude);

// The altitude (no parallax, no refraction) and azimuth of a direction given by its hour angle
// and declination, both in degrees.
THorizontalPlace HorizontalOfHourAngle(double hourAngle, double declination, double latitude);

THorizontalPlace HorizontalPlace(const TApparentSun& sun, double latitude, double longitude);

THorizontalPlace SunHorizontal(double utDays, double latitude, double longitude);

} // namespace daylit::almanac
