// Angles in degrees, as every body's theory and the observer's sky take them.
#pragma once

namespace daylit::sky {

inline constexpr double Radian = 3.14159265358979323846 / 180.0;

// An angle in degrees reduced to 0 to 360 (excluded).
double Turn(double degrees);

// An angle in degrees reduced to -180 (excluded) to 180.
double SignedTurn(double degrees);

} // namespace daylit::sky
