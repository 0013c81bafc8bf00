// Geodesics on the WGS84 ellipsoid: the bearing and distance between two points, and the point
// reached from one along a bearing. GeographicLib does the work (Karney's algorithms, accurate to
// nanometres); the Windows program is built without it and says so when asked.
#pragma once

#include <vector>

namespace daylit::geo {

struct TGeoPoint {
    double Latitude;
    double Longitude;
};

// From a point toward another: metres along the geodesic, and its azimuth (degrees east of true
// north, in [0, 360)) where it leaves the first point and where it arrives at the second.
struct TGeodesicBetween {
    double Distance;
    double StartAzimuth;
    double EndAzimuth;
};

// False in a build without GeographicLib, where the routines below throw std::runtime_error.
bool GeodesicsAvailable();

TGeodesicBetween GeodesicBetween(TGeoPoint from, TGeoPoint to);
TGeoPoint GeodesicDestination(TGeoPoint from, double azimuth, double distance);
// The point of departure and `segments` more points evenly spaced along the geodesic, the last
// `distance` metres away: a line a map program draws as the geodesic, not as a rhumb line.
std::vector<TGeoPoint> GeodesicPoints(TGeoPoint from, double azimuth, double distance,
                                      int segments);

} // namespace daylit::geo
