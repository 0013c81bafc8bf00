/*
 * Projects the nutation in longitude onto the equator by the true obliquity's cosine.
 */
#include "SiderealTime.h"

#include "Angles.h"

#include <cmath>

namespace daylit::sky {

double EquationOfEquinoxes(double T, const TNutation& nutation) {
    return nutation.Longitude * std::cos(TrueObliquity(T, nutation) * Radian);
}

} // namespace daylit::sky
