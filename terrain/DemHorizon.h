// The skyline of elevation data: from the observer's eye, a ray of samples along each azimuth out
// to a radius, the Earth's curvature and the air's bending of near-horizontal light taken in.
#pragma once

#include "ElevationModel.h"
#include "HorizonProfile.h"

#include <cstddef>
#include <optional>

namespace daylit::terrain {

// Standard terrestrial refraction: light near the ground bends with 0.13 of the Earth's
// curvature, which lifts distant ground into view.
inline constexpr double TerrestrialRefraction = 0.13;

struct THorizonSettings {
    double RadiusMetres = 50'000.0;
    double EyeHeight = 1.7; // metres above the ground
    // The ground's height above sea level at the observer, metres; read from the data if none.
    std::optional<double> GroundHeight;
    double AzimuthStep = 0.25; // degrees between rays, halved twice where the skyline is steep
    double RefractionCoefficient = TerrestrialRefraction;
};

struct TDemHorizon {
    THorizonProfile Profile;
    double GroundHeight = 0.0; // at the observer, metres above sea level
    bool GroundFromData = false;
    std::size_t FilledVoids = 0;
    // The shortest way a ray ran before the data ended, metres, and its azimuth: the radius
    // where the data reach it all round.
    double ShortestReach = 0.0;
    double ShortestReachAzimuth = 0.0;
};

// The window of latitude and longitude that holds every point within the radius.
TGeoWindow WindowAround(double latitude, double longitude, double radiusMetres);

// The skyline round the point, one sample per ray: its highest apparent altitude and the ground
// distance of the ground that makes it. Throws TElevationDataError when the data do not cover the
// point itself.
TDemHorizon HorizonFromElevation(const TElevationModel& model, double latitude, double longitude,
                                 const THorizonSettings& settings);

} // namespace daylit::terrain
