// A landmark seen from a point: its bearing, its distance and the apparent altitude of its top
// over the curved Earth, through the air near the ground.
#pragma once

#include "Geodesic.h"

namespace daylit::align {

// The standard coefficient of terrestrial refraction: a ray near the ground bends with this
// fraction of the Earth's curvature.
inline constexpr double TerrestrialRefraction = 0.13;
inline constexpr double MeanEarthRadiusMetres = 6'371'008.8;
// A landmark further than this is no sight line: the Earth's curvature hides all but mountains,
// and the air blurs those.
inline constexpr double MostLandmarkMetres = 1'000'000.0;

struct TLandmarkView {
    double Bearing;          // degrees east of true north where the line leaves the observer
    double Distance;         // metres along the ellipsoid
    double ApparentAltitude; // degrees, of the landmark's top
};

// The apparent altitude of a point this far away along the ground, for an observer's eye and the
// point this high above sea level: the geometric altitude over a spherical Earth, raised by the
// terrestrial refraction (half the coefficient times the angle at the Earth's centre).
double LandmarkAltitude(double distanceMetres, double eyeHeightMetres, double topHeightMetres);

// The landmark's top seen from the observer's eye. Throws std::invalid_argument for a landmark
// at the observer's own point or beyond MostLandmarkMetres, and std::runtime_error where the
// build has no geodesics.
TLandmarkView LandmarkViewOf(geo::TGeoPoint observer, double eyeHeightMetres,
                             geo::TGeoPoint landmark, double topHeightMetres);

} // namespace daylit::align
