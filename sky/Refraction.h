// How far the air lifts a body above its geometric altitude, for a standard atmosphere (10 °C,
// 1010 hPa).
#pragma once

#include "Angles.h"

#include <algorithm>
#include <cmath>

namespace daylit::sky {

// Bennett's formula as Meeus gives it (Astronomical Algorithms, 16.3): the refraction in degrees
// of a body seen at the apparent altitude.
inline double BennettRefraction(double apparentAltitude) {
    const double arcminutes =
        1.0 / std::tan((apparentAltitude + 7.31 / (apparentAltitude + 4.4)) * Radian);
    return arcminutes / 60.0;
}

// The apparent altitude of a body at the geometric one, degrees. Bennett's formula reads the
// apparent altitude, so it is solved for it by passes that each shrink the error at least
// fourfold (at the horizon's lowest reading; far more above it), until a pass moves it by less
// than a nanodegree. Below a degree under the horizon the
// formula runs wild (towards -4.4°): the refraction is held at its value there and tapers to
// nothing at the nadir, as JPL Horizons does, so that no apparent altitude passes -90°.
inline double ApparentAltitude(double geometricAltitude) {
    constexpr double LowestRead = -1.0;
    const double geometric = std::max(geometricAltitude, LowestRead);
    constexpr int MostPasses = 30;
    double refraction = 0.0;
    for (int pass = 0; pass < MostPasses; ++pass) {
        const double next = BennettRefraction(geometric + refraction);
        const bool settled = std::abs(next - refraction) < 1e-9;
        refraction = next;
        if (settled) {
            break;
        }
    }
    if (geometricAltitude < LowestRead) {
        refraction *= (geometricAltitude + 90.0) / (LowestRead + 90.0);
    }
    return geometricAltitude + refraction;
}

} // namespace daylit::sky
