// Sine and cosine near a multiple of pi by short Taylor series, for the searches that ask for
// them many times a day: cheaper than the math library, and as exact for the angles they take.
#pragma once

#include <cmath>

namespace daylit {

// cos d and sin d by their Taylor series, for |d| < 0.3: the first term left out is below 1e-17
// (below 1e-18 for |d| < 0.02, where three terms after the first do). Written out by Horner's
// rule as 1 - d^2 / (2 * 1) (1 - d^2 / (4 * 3) (...)) and d (1 - d^2 / (3 * 2) (...)).
struct SineCosine {
    double sine;
    double cosine;
};

inline SineCosine SineCosineNearZero(double d) {
    const double d2 = d * d;
    double cosine = 1.0;
    double sine = 1.0;
    if (!(d2 < 4e-4)) {
        cosine = 1.0 - d2 * (1.0 / 182.0) * cosine;
        sine = 1.0 - d2 * (1.0 / 210.0) * sine;
        cosine = 1.0 - d2 * (1.0 / 132.0) * cosine;
        sine = 1.0 - d2 * (1.0 / 156.0) * sine;
        cosine = 1.0 - d2 * (1.0 / 90.0) * cosine;
        sine = 1.0 - d2 * (1.0 / 110.0) * sine;
        cosine = 1.0 - d2 * (1.0 / 56.0) * cosine;
        sine = 1.0 - d2 * (1.0 / 72.0) * sine;
    }
    cosine = 1.0 - d2 * (1.0 / 30.0) * cosine;
    sine = 1.0 - d2 * (1.0 / 42.0) * sine;
    cosine = 1.0 - d2 * (1.0 / 12.0) * cosine;
    sine = 1.0 - d2 * (1.0 / 20.0) * sine;
    cosine = 1.0 - d2 * (1.0 / 2.0) * cosine;
    sine = 1.0 - d2 * (1.0 / 6.0) * sine;
    return {d * sine, cosine};
}

// cos(angle): from the series where the angle lies within 0.3 of a multiple of pi (most of the
// hour angles a search asks about lie near a transit), else from the math library.
inline double CosineOf(double angle) {
    constexpr double Pi = 3.141592653589793;
    const double q = angle * (1.0 / Pi);
    // The nearest multiple, rounded by conversion: the angles stay within a few turns.
    const long j = static_cast<long>(q >= 0.0 ? q + 0.5 : q - 0.5);
    const double d = angle - static_cast<double>(j) * Pi;
    if (!(std::abs(d) < 0.3)) {
        return std::cos(angle);
    }
    const double cosine = SineCosineNearZero(d).cosine;
    return (j & 1) == 0 ? cosine : -cosine;
}

} // namespace daylit
