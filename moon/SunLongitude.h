// The Sun's geocentric ecliptic longitude to about an arcsecond, for the Moon's phases: the
// almanac Sun (about 0.01 degree) would move a phase by up to a minute.
//
// Source: Jean Meeus, "Astronomical Algorithms", 2nd ed. (Willmann-Bell, 1998), chapter 25, the
// higher-accuracy method: the Earth's heliocentric longitude from the VSOP87 terms of appendix
// III as Meeus truncated them, turned half a circle, with the correction to the FK5 system and the
// aberration (25.10); the distance from the Kepler ellipse (25.4 and the Earth's perihelion from
// table 31.A), which only the aberration and the Moon's phase angle need (to about 1e-4
// astronomical unit, the Earth's swing about the Earth-Moon barycentre included).
#pragma once

namespace daylit::moon {

inline constexpr double KmPerAu = 149597870.7; // the astronomical unit (IAU 2012)

struct TEclipticSun {
    // Degrees, 0 to 360: geometric, referred to the mean equinox of date. The apparent longitude
    // adds the aberration and the nutation in longitude.
    double Longitude;
    double DistanceAu;
};

// For Julian centuries of terrestrial time from J2000.0.
TEclipticSun SunEcliptic(double julianCenturies);

// The annual aberration in longitude, degrees (negative), at the Sun's distance.
double SunAberration(double distanceAu);

} // namespace daylit::moon
