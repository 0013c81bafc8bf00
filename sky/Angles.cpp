/*
 * Reduces angles by remainder and one shift: -30 turns to 330, and 270 to -90 signed.
 */
#include "Angles.h"

#include <cmath>

namespace daylit::sky {

double Turn(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    return r < 0.0 ? r + 360.0 : r;
}

double SignedTurn(double degrees) {
    const double r = Turn(degrees);
    return r > 180.0 ? r - 360.0 : r;
}

} // namespace daylit::sky
