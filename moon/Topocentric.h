// The Moon seen from a place on the Earth's surface rather than from its centre.
//
// Source: Jean Meeus, "Astronomical Algorithms", 2nd ed. (Willmann-Bell, 1998): chapter 11 for
// rho sin phi' and rho cos phi' (the observer's geocentric place on the IAU 1976 ellipsoid);
// chapter 40 for the topocentric hour angle, declination and distance (the rigorous form with
// A, B, C and q); chapter 55 for the semidiameter (k = 0.272481 Earth radii).
#pragma once

#include "AlmanacSun.h"
#include "MoonPosition.h"

namespace daylit::moon {

struct TObserver {
    double Latitude;  // degrees, geodetic
    double Longitude; // degrees east
    double ElevationMetres;
    double RhoSinPhi; // in Earth equatorial radii
    double RhoCosPhi;
};

// Throws std::invalid_argument for a latitude beyond the poles or a non-finite value.
TObserver Observer(double latitude, double longitude, double elevationMetres);

struct TTopocentricPlace {
    double HourAngle;   // degrees, -180 to 180, westward from the meridian
    double Declination; // degrees
    double DistanceKm;  // from the observer
};

// From the geocentric place and the local geocentric hour angle (degrees).
TTopocentricPlace TopocentricPlace(double hourAngle, double declination, double distanceKm,
                                   const TObserver& observer);

struct TTopocentricAltitude {
    double Altitude;   // degrees, of the disc's centre, no refraction
    double DistanceKm; // from the observer
};

// The altitude alone, without the topocentric hour angle and declination on the way: for
// searches that evaluate it many times.
TTopocentricAltitude TopocentricAltitude(double hourAngle, double declination, double distanceKm,
                                         const TObserver& observer);

// The topocentric right ascension in degrees, 0 to 360, at a Greenwich sidereal time.
double TopocentricRightAscension(const TTopocentricPlace& place, double siderealTime,
                                 const TObserver& observer);

// The angular radius in degrees of the Moon's disc at a distance from its centre.
double Semidiameter(double distanceKm);

struct TMoonSky {
    almanac::THorizontalPlace Horizontal; // of the disc's centre, no refraction
    double Semidiameter;                  // degrees, topocentric
    TTopocentricPlace Place;
};

// The whole chain at a time in universal-time days.
TMoonSky MoonSky(double utDays, const TObserver& observer);

} // namespace daylit::moon
