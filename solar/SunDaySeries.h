// The model's Sun over a few days as short Taylor series about one time, so that a search can
// ask for the sine of the altitude at many times for the price of one cosine each.
//
// sin(altitude) = sin(lat) sin(Dec) + cos(lat) cos(Dec) cos(HA), and over a few days the
// declination and the right ascension change slowly and smoothly (their fifth derivatives are
// below 1e-8 per day^5), so fourth-order series of sin(Dec), cos(Dec) and the hour angle about
// the middle of the span hold them to about 1e-9.
#pragma once

#include "DS03SUN.h"
#include "TaylorJet.h"

#include <cmath>

namespace daylit {

// The Sun's direction as the model gives it at day numbers near `center`, the place aside:
// series in (t - center) of sin(Dec), cos(Dec) and the right ascension in radians.
template <int N> struct TSunDirectionSeries {
    TTaylorJet<N> SinDeclination;
    TTaylorJet<N> CosDeclination;
    TTaylorJet<N> RightAscension;
};

template <int N> TSunDirectionSeries<N> SunDirectionSeriesAt(double center);

inline constexpr int SunSeriesOrder = 4;
using TSunSeries = TTaylorJet<SunSeriesOrder>;

// How far from its center a day's series may be used, in days: the day, and a day either side
// for the scans that walk a day on from noon.
inline constexpr double SunSeriesReachDays = 1.51;

// Bound on the fifth derivatives of sin(Dec), cos(Dec) and the right ascension (radians) over
// the day numbers within MotionBoundsDayLimit of zero, per day^5. The largest found, sampling every
// 0.7 day of that range, is 8.1e-9 (the right ascension, at the largest obliquity and
// eccentricity); a test keeps them below half of this.
inline constexpr double SunSeriesFifthDerivativeBound = 2e-8;

// Bound on |SineAt(t) - sin h(t)| within the reach, for the exact model altitude h: each series'
// remainder is at most the bound times reach^5 / 5!, and sin h = sin(lat) sin(Dec) +
// cos(lat) cos(Dec) cos(HA) weighs them by at most sqrt(2) (the first two together) and 1; some
// 1e-10 more for the rounding of the values the series start from.
inline constexpr double SunSeriesError =
    (1.4142135623730951 + 1.0) * SunSeriesFifthDerivativeBound / 120.0 * SunSeriesReachDays *
        SunSeriesReachDays * SunSeriesReachDays * SunSeriesReachDays * SunSeriesReachDays +
    1e-10;

// sin(altitude) = Vertical + Across cos(HourAngle), each a series in (t - Center).
struct TSunDaySeries {
    double Center = 0.0;
    TSunSeries Vertical;  // sin(lat) sin(Dec)
    TSunSeries Across;    // cos(lat) cos(Dec)
    TSunSeries HourAngle; // radians

    double SineAt(double t) const;
};

TSunDaySeries SunDaySeriesAt(double center, const TSunPlace& place);

// Sine and cosine near a multiple of pi by short Taylor series, for the series' hour angles, which
// the searches ask about many times a day: cheaper than the math library, and as exact for the
// angles they take.

// cos d and sin d by their Taylor series, for |d| < 0.3: the first term left out is below 1e-17
// (below 1e-18 for |d| < 0.02, where three terms after the first do). Written out by Horner's
// rule as 1 - d^2 / (2 * 1) (1 - d^2 / (4 * 3) (...)) and d (1 - d^2 / (3 * 2) (...)).
struct TSineCosine {
    double sine;
    double cosine;
};

inline TSineCosine SineCosineNearZero(double d) {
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
