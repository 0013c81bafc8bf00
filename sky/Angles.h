// Angles in degrees, as every body's theory and the observer's sky take them.
#pragma once

#include <cmath>

namespace daylit::sky {

inline constexpr double Radian = 3.14159265358979323846 / 180.0;

// An angle in degrees reduced to 0 to 360 (excluded). Inline, as the searches call it in their
// innermost steps.
inline double Turn(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    return r < 0.0 ? r + 360.0 : r;
}

// An angle in degrees reduced to -180 (excluded) to 180.
inline double SignedTurn(double degrees) {
    const double r = Turn(degrees);
    return r > 180.0 ? r - 360.0 : r;
}

} // namespace daylit::sky
