/*
 * Solves geodesics on the WGS84 ellipsoid through GeographicLib, or throws in a build without it.
 * DAYLIT_HAVE_GEOGRAPHICLIB selects one of two sets of the same four functions, so callers compile
 * either way and can ask GeodesicsAvailable before calling the others.
 */
#include "Geodesic.h"

#include <cmath>
#include <stdexcept>

#ifdef DAYLIT_HAVE_GEOGRAPHICLIB
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#endif

namespace daylit::geo {

namespace {

#ifdef DAYLIT_HAVE_GEOGRAPHICLIB
// GeographicLib's azimuths run from -180 to 180. fmod keeps the sign of its argument, so a
// negative one gains a full turn: -90 becomes 270.
double CompassAzimuth(double azimuth) {
    const double wrapped = std::fmod(azimuth, 360.0);
    return wrapped < 0.0 ? wrapped + 360.0 : wrapped;
}
#else
// Being noreturn, it lets the functions below that promise a value end without a return statement.
[[noreturn]] void RefuseWithoutGeographicLib() {
    throw std::runtime_error("this build cannot compute geodesics (it has no GeographicLib)");
}
#endif

} // namespace

#ifdef DAYLIT_HAVE_GEOGRAPHICLIB

bool GeodesicsAvailable() {
    return true;
}

TGeodesicBetween GeodesicBetween(TGeoPoint from, TGeoPoint to) {
    double distance = 0.0;
    double startAzimuth = 0.0;
    double endAzimuth = 0.0;
    // The end azimuth is the direction of travel on arrival, not the bearing back to the start.
    GeographicLib::Geodesic::WGS84().Inverse(from.Latitude, from.Longitude, to.Latitude,
                                             to.Longitude, distance, startAzimuth, endAzimuth);
    return {distance, CompassAzimuth(startAzimuth), CompassAzimuth(endAzimuth)};
}

TGeoPoint GeodesicDestination(TGeoPoint from, double azimuth, double distance) {
    TGeoPoint to{};
    GeographicLib::Geodesic::WGS84().Direct(from.Latitude, from.Longitude, azimuth, distance,
                                            to.Latitude, to.Longitude);
    return to;
}

std::vector<TGeoPoint> GeodesicPoints(TGeoPoint from, double azimuth, double distance,
                                      int segments) {
    // Also keeps a zero out of the division below and a negative count out of reserve.
    if (segments < 1) {
        throw std::invalid_argument("a geodesic line needs at least one segment");
    }
    const GeographicLib::GeodesicLine line =
        GeographicLib::Geodesic::WGS84().Line(from.Latitude, from.Longitude, azimuth);
    std::vector<TGeoPoint> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    points.push_back(from);
    for (int i = 1; i <= segments; ++i) {
        TGeoPoint point{};
        // Each point is measured from the start, so errors do not add up from point to point. The
        // product is taken first, in double, which avoids integer division: 1000 metres in 4
        // segments gives 250, 500, 750 and 1000.
        line.Position(distance * i / segments, point.Latitude, point.Longitude);
        points.push_back(point);
    }
    return points;
}

#else

bool GeodesicsAvailable() {
    return false;
}
TGeodesicBetween GeodesicBetween(TGeoPoint, TGeoPoint) {
    RefuseWithoutGeographicLib();
}
TGeoPoint GeodesicDestination(TGeoPoint, double, double) {
    RefuseWithoutGeographicLib();
}
std::vector<TGeoPoint> GeodesicPoints(TGeoPoint, double, double, int) {
    RefuseWithoutGeographicLib();
}

#endif

} // namespace daylit::geo
