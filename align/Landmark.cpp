/*
 * Gives a landmark's bearing and distance from the geodesic between two points, and its top's
 * altitude from that distance over a spherical Earth.
 */
#include "Landmark.h"

#include "Angles.h"

#include <cmath>
#include <stdexcept>

namespace daylit::align {

double LandmarkAltitude(double distanceMetres, double eyeHeightMetres, double topHeightMetres) {
    const double centreAngle = distanceMetres / MeanEarthRadiusMetres;
    const double eye = MeanEarthRadiusMetres + eyeHeightMetres;
    const double top = MeanEarthRadiusMetres + topHeightMetres;
    // With the eye straight above the Earth's centre, these are the top's rise and its run. Equal
    // heights 10 km apart give half the centre angle below level, -0.045 degrees, which refraction
    // lifts to -0.039.
    const double geometric =
        std::atan2(top * std::cos(centreAngle) - eye, top * std::sin(centreAngle));
    return (geometric + TerrestrialRefraction * centreAngle / 2.0) / sky::Radian;
}

TLandmarkView LandmarkViewOf(geo::TGeoPoint observer, double eyeHeightMetres,
                             geo::TGeoPoint landmark, double topHeightMetres) {
    const geo::TGeodesicBetween line = geo::GeodesicBetween(observer, landmark);
    // Closer than a metre, the landmark stands where the observer does and has no bearing.
    if (!(line.Distance >= 1.0)) {
        // The negated comparison also brings a NaN distance here.
        throw std::invalid_argument("the landmark lies at the observer's own point");
    }
    if (line.Distance > MostLandmarkMetres) {
        throw std::invalid_argument("the landmark lies beyond 1000 km");
    }
    return {line.StartAzimuth, line.Distance,
            LandmarkAltitude(line.Distance, eyeHeightMetres, topHeightMetres)};
}

} // namespace daylit::align
