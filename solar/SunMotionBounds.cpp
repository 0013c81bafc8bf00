#include "SunMotionBounds.h"

#include "DS03SUN.h"

#include <cmath>

namespace daylit {

// The model gives sin h = sin(lat) sin(Dec) + cos(lat) cos(Dec) cos(HA), where the hour angle HA
// and the declination Dec are smooth functions of t (Rev, frac and the arctangents only jump by
// whole turns, which cos and sin do not see; the zone enters as a constant).
//
// Rates of the model, in degrees per day, over |t| <= 1e7 (about 27,000 years either side of
// 2000: eccentricity 0.005..0.029, obliquity 19.9..27.0 degrees):
//   HA' = 360 + L' - RA', with L' = 0.98565 and RA' between 0.81 and 1.16 (the Sun's ecliptic
//   motion of 0.91..1.04 a day, times cos(obl) or 1/cos(obl) at most): HA' < 360.2. We take 365.
//   |Dec'| <= sin(obl) * 1.04 / cos(obl) < 0.53. We take 1.
//   The second and third derivatives of HA and Dec are of order 1e-4 rad per day^n (they follow
//   the yearly cycle); we take 0.01 rad per day^n for each.
//
// cos(Dec) cos(HA) = (cos(Dec - HA) + cos(Dec + HA)) / 2, and for a phase p(t) with |p'| <= v,
// |p''| <= m2, |p'''| <= m3 the derivatives of cos(p) are bounded by v, v^2 + m2 and
// v^3 + 3 v m2 + m3, with v = |HA'| + |Dec'|. The term sin(lat) sin(Dec) is bounded the same
// way with Dec alone. The margins (365 for 360.2, 1 for 0.53, 0.01 for 1e-4) leave the bounds
// some 3% above the largest rates found by sampling the model, and dwarf any rounding here.
TSunMotionBounds SunMotionBoundsAt(double lat) {
    constexpr double DegreesPerDay = 0.017453292519943295769;
    constexpr double HourAngleRate = 365.0 * DegreesPerDay;
    constexpr double DeclinationRate = 1.0 * DegreesPerDay;
    constexpr double PhaseAcceleration = 0.02; // |HA''| + |Dec''|
    constexpr double PhaseJerk = 0.02;         // |HA'''| + |Dec'''|
    constexpr double v = HourAngleRate + DeclinationRate;
    constexpr double d = DeclinationRate;

    const double c = std::abs(std::cos(ToRadians(lat))) + 1e-12;
    const double s = std::abs(std::sin(ToRadians(lat))) + 1e-12;
    TSunMotionBounds bounds{};
    bounds.slope = c * v + s * d;
    bounds.curvature = c * (v * v + PhaseAcceleration) + s * (d * d + 0.01);
    bounds.jerk = c * (v * v * v + 3.0 * v * PhaseAcceleration + PhaseJerk) +
                  s * (d * d * d + 3.0 * d * 0.01 + 0.01);
    return bounds;
}

bool WithinMotionBounds(double d, double zoneOffsetDays, double lat, double lon) {
    return std::abs(d) <= MotionBoundsDayLimit && std::isfinite(zoneOffsetDays) &&
           std::abs(lat) <= 90.0 && std::abs(lon) <= 1000.0;
}

} // namespace daylit
