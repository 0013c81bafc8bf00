// The almanac Sun (AlmanacSun.h) over a few days as short Taylor series in time, so that the
// searches of a date ask for its declination and hour angle by a few multiplications instead of
// the model's dozen sines and arctangents.
//
// The series depend on the time alone, not on the place: one built for a span of universal time
// serves every place whose date lies inside it (a date in any zone from UTC-12 to UTC+14 lies
// within 2.125 days of universal time).
//
// Error: over one date the declination and the right ascension are smooth (the terms of the
// model's longitude have periods of a year and more, the largest relevant derivative, that of
// the right ascension, falls by a factor 0.035 per order), so a series of order SunSeriesOrder
// about the middle of the span holds sin(Dec), cos(Dec) and the hour angle to its remainder:
// a (SunSeriesOrder + 1)-th derivative below AlmanacSeriesDerivativeBound times
// reach^(SunSeriesOrder + 1) / (SunSeriesOrder + 1)!, plus the rounding of the values the series
// start from (terms of up to a million degrees a century: 1e-11) and, for the hour angle, the
// rounding of the model's own sidereal time. A test samples the derivative over the years 1601
// to 9999 and compares the series with the model.
#pragma once

#include "TaylorJet.h"

namespace daylit::almanac {

inline constexpr int AlmanacSeriesOrder = 5;
using TAlmanacJet = TTaylorJet<AlmanacSeriesOrder>;

// The longest span of universal time (days) one series is built for, and how far beyond that
// span (days) a path may ask it: a search needs the transits either side of its span.
inline constexpr double AlmanacSeriesLongestSpan = 2.2;
inline constexpr double AlmanacSeriesMargin = 0.51;
inline constexpr double AlmanacSeriesReach = AlmanacSeriesLongestSpan / 2.0 + AlmanacSeriesMargin;

// Bound on the sixth derivatives of sin(Dec), cos(Dec) and the Greenwich hour angle (radians),
// per day^6, for dates from 1601 to 9999. The largest found (the test samples them) is 2.3e-10.
inline constexpr double AlmanacSeriesDerivativeBound = 5e-10;

// Bound on |series - model| for sin(Dec) and cos(Dec), anywhere within the reach.
inline constexpr double AlmanacSeriesError =
    AlmanacSeriesDerivativeBound / 720.0 * AlmanacSeriesReach * AlmanacSeriesReach *
        AlmanacSeriesReach * AlmanacSeriesReach * AlmanacSeriesReach * AlmanacSeriesReach +
    1e-11;

// ... and for the hour angle (radians), which also carries the model's own rounding of the
// sidereal time: by 9999 its mean turn a day comes to 1e9 degrees, kept to 2^-23 degrees, and the
// model and the series round a few such sums each (the test finds up to 4.6e-9).
inline constexpr double AlmanacHourAngleError = AlmanacSeriesError + 8e-9;

// The Sun's direction as series in (t - Center), t in universal-time days from J2000.0.
template <int N> struct TAlmanacSunJets {
    double Center = 0.0;
    TTaylorJet<N> SinDeclination;
    TTaylorJet<N> CosDeclination;
    // Greenwich apparent sidereal time less the right ascension, radians (the hour angle at
    // longitude 0); the value at Center lies within a turn of zero.
    TTaylorJet<N> GreenwichHourAngle;
};

// The model's formulas carried as series about `center`.
template <int N> TAlmanacSunJets<N> AlmanacSunJetsAt(double center);

class TAlmanacSunSeries {
  public:
    // Serves paths whose span, widened by AlmanacSeriesMargin each side, lies within
    // [from - AlmanacSeriesMargin, to + AlmanacSeriesMargin]; the span lasts at most
    // AlmanacSeriesLongestSpan days.
    TAlmanacSunSeries(double from, double to);

    double From() const { return from_; }
    double To() const { return to_; }
    const TAlmanacSunJets<AlmanacSeriesOrder>& Jets() const { return jets_; }

  private:
    double from_;
    double to_;
    TAlmanacSunJets<AlmanacSeriesOrder> jets_;
};

} // namespace daylit::almanac
