// The Moon's geocentric place: ecliptic longitude, latitude and distance, and the apparent right
// ascension and declination.
//
// Source: Jean Meeus, "Astronomical Algorithms", 2nd ed. (Willmann-Bell, 1998): chapter 47, the
// mean arguments and the periodic terms of tables 47.A and 47.B (with the factor E for the
// changing eccentricity of the Earth's orbit and the additive terms A1, A2, A3), about 10
// arcseconds in longitude and 4 in latitude; chapter 22 for the nutation and the obliquity;
// chapter 13 (13.3, 13.4) from ecliptic to equatorial coordinates; chapter 12 for the sidereal
// time. Time scales, nutation and sidereal time come from the sky layer (sky/).
//
// Times are universal-time days from J2000.0 (2000-01-01 12:00 UT).
#pragma once

#include "Nutation.h"

namespace daylit::moon {

// Referred to the mean ecliptic and equinox of date, without nutation.
struct TEclipticMoon {
    double Longitude;  // degrees, 0 to 360
    double Latitude;   // degrees
    double DistanceKm; // between the centres of the Earth and the Moon
};

struct TApparentMoon {
    double Longitude;           // apparent ecliptic longitude, degrees, 0 to 360
    double Latitude;            // degrees
    double RightAscension;      // degrees, 0 to 360
    double Declination;         // degrees
    double DistanceKm;          // from the Earth's centre
    double EquationOfEquinoxes; // degrees: apparent less mean sidereal time
};

// For Julian centuries of terrestrial time from J2000.0.
TEclipticMoon GeocentricMoon(double julianCenturies);

// The apparent place: the nutation in longitude added, then turned by the true obliquity.
TApparentMoon ApparentPlace(const TEclipticMoon& moon, double julianCenturies,
                            const sky::TNutation& nutation);

// The whole chain for terrestrial-time centuries (for the worked examples) ...
TApparentMoon ApparentMoonAt(double julianCenturies);

// ... and for universal-time days.
TApparentMoon ApparentMoon(double utDays);

// The geocentric local hour angle in degrees, -180 to 180, for an east longitude in degrees.
double HourAngle(double utDays, const TApparentMoon& moon, double longitude);

} // namespace daylit::moon
