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

namespace daylit {

// The Sun's direction as the model gives it at day numbers near `center`, the place aside:
// series in (t - center) of sin(Dec), cos(Dec) and the right ascension in radians.
template <int N> struct SunDirectionSeries {
    TaylorJet<N> SinDeclination;
    TaylorJet<N> CosDeclination;
    TaylorJet<N> RightAscension;
};

template <int N> SunDirectionSeries<N> SunDirectionSeriesAt(double center);

inline constexpr int SunSeriesOrder = 4;
using SunSeries = TaylorJet<SunSeriesOrder>;

// How far from its center a day's series may be used, in days: the day, and a day either side
// for the scans that walk a day on from noon.
inline constexpr double SunSeriesReach = 1.51;

// Bound on the fifth derivatives of sin(Dec), cos(Dec) and the right ascension (radians) over
// the day numbers within FastSearchDayLimit of zero, per day^5. The largest found, sampling every
// 0.7 day of that range, is 8.1e-9 (the right ascension, at the largest obliquity and
// eccentricity); a test keeps them below half of this.
inline constexpr double SunSeriesFifthDerivativeBound = 2e-8;

// Bound on |SineAt(t) - sin h(t)| within the reach, for the exact model altitude h: each series'
// remainder is at most the bound times reach^5 / 5!, and sin h = sin(lat) sin(Dec) +
// cos(lat) cos(Dec) cos(HA) weighs them by at most sqrt(2) (the first two together) and 1; some
// 1e-10 more for the rounding of the values the series start from.
inline constexpr double SunSeriesError =
    (1.4142135623730951 + 1.0) * SunSeriesFifthDerivativeBound / 120.0 * SunSeriesReach *
        SunSeriesReach * SunSeriesReach * SunSeriesReach * SunSeriesReach +
    1e-10;

// sin(altitude) = Vertical + Across cos(HourAngle), each a series in (t - Center).
struct SunDaySeries {
    double Center = 0.0;
    SunSeries Vertical;  // sin(lat) sin(Dec)
    SunSeries Across;    // cos(lat) cos(Dec)
    SunSeries HourAngle; // radians

    double SineAt(double t) const;
};

SunDaySeries SunDaySeriesAt(double center, const TSunPlace& place);

} // namespace daylit
