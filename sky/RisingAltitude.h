// Where on the sky a body rises and sets for an observer: the refraction at the horizon lifts
// it by about 34 arcminutes, and an observer above the surrounding terrain sees a horizon that
// lies lower by the dip. Inline, as every day's search starts from them.
#pragma once

#include <cmath>
#include <stdexcept>

namespace daylit::sky {

// The standard refraction at the horizon, in degrees.
inline constexpr double StandardRefraction = 34.0 / 60.0;

// How far the horizon lies below the level for an observer this high above the surrounding
// terrain, in degrees (0.0353 degrees times the square root of the height in metres). Throws
// std::invalid_argument for a negative or non-finite height.
inline double HorizonDip(double elevationMetres) {
    if (!(elevationMetres >= 0.0) || !std::isfinite(elevationMetres)) {
        throw std::invalid_argument("an observer's height must be zero or more metres");
    }
    return 0.0353 * std::sqrt(elevationMetres);
}

// The altitude in degrees at which a point rises and sets when it stands `depression` degrees
// below the level at the moment (refraction, and the semidiameter for a disc's centre) and the
// observer is this high.
inline double RisingAltitude(double depression, double elevationMetres) {
    return -depression - HorizonDip(elevationMetres);
}

} // namespace daylit::sky
