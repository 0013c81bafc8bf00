/*
 * Subtracts the horizon's dip and the caller's depression from level: a height of 100 metres and a
 * depression of 0.5 degrees give -0.853 degrees.
 */
#include "RisingAltitude.h"

#include <cmath>
#include <stdexcept>

namespace daylit::sky {

double HorizonDip(double elevationMetres) {
    if (!(elevationMetres >= 0.0) || !std::isfinite(elevationMetres)) {
        throw std::invalid_argument("an observer's height must be zero or more metres");
    }
    return 0.0353 * std::sqrt(elevationMetres);
}

double RisingAltitude(double depression, double elevationMetres) {
    return -depression - HorizonDip(elevationMetres);
}

} // namespace daylit::sky
