// An observer on the Earth's surface, and a body seen from there rather than from the Earth's
// centre: the parallax of a body at a finite distance.
//
// Source: Jean Meeus, "Astronomical Algorithms", 2nd ed. (Willmann-Bell, 1998): chapter 11 for
// rho sin phi' and rho cos phi' (the observer's geocentric place on the IAU 1976 ellipsoid);
// chapter 40 for the topocentric hour angle, declination and distance (the rigorous form with
// A, B, C and q).
#pragma once

namespace daylit::sky {

inline constexpr double EarthRadiusKm = 6378.14; // equatorial, IAU 1976
// b / a of the IAU 1976 ellipsoid.
inline constexpr double PolarOverEquatorial = 0.99664719;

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
    double Altitude;   // degrees, of the body's centre, no refraction
    double DistanceKm; // from the observer
};

// The altitude alone, without the topocentric hour angle and declination on the way: for
// searches that evaluate it many times.
TTopocentricAltitude TopocentricAltitude(double hourAngle, double declination, double distanceKm,
                                         const TObserver& observer);

// The topocentric right ascension in degrees, 0 to 360, at a Greenwich sidereal time.
double TopocentricRightAscension(const TTopocentricPlace& place, double siderealTime,
                                 const TObserver& observer);

} // namespace daylit::sky
