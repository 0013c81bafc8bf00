#include "SpanSearch.h"

#include "BracketedSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace daylit::sky {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// How far the altitude may bend away from the chord between two samples, with a margin.
constexpr double BendMargin = 0.6; // degrees
// Roots on the series are found to this (days), about 20 milliseconds: the Newton step on the
// full theory that follows squares the remaining error.
constexpr double TimeTolerance = 2e-7;
// An extreme between two samples is found to this (days), about a tenth of a second.
constexpr double ExtremeTolerance = 1e-6;
// For a slope by central difference (days).
constexpr double SlopeStep = 1e-4;

// One Newton step on the full theory from a root on the series, with the series' slope.
template <typename F, typename G> double Refined(const F& series, const G& full, double t) {
    const double slope = (series(t + SlopeStep) - series(t - SlopeStep)) / (2.0 * SlopeStep);
    return t - full(t) / slope;
}

void Add(TSpanTimes& times, double t, double from, double to) {
    if (!(t >= from && t < to)) {
        return;
    }
    if (std::isnan(times.First)) {
        times.First = t;
    } else if (std::isnan(times.Second)) {
        times.Second = t;
    }
}

} // namespace

TRiseSetTransit RiseSetTransit(const TBody& body, double from, double to, double longestStep) {
    if (!(to > from) || !std::isfinite(from) || !std::isfinite(to) || !(longestStep > 0.0)) {
        throw std::invalid_argument("a span to search for rising and setting must be finite and "
                                    "not empty");
    }
    const auto height = [&](double t) { return body.SeriesLimbHeight(t); };
    const auto trueHeight = [&](double t) { return body.LimbHeight(t); };
    const auto hourAngle = [&](double t) { return body.SeriesHourAngle(t); };
    const auto trueHourAngle = [&](double t) { return body.HourAngle(t); };

    TRiseSetTransit day{{NaN, NaN}, {NaN, NaN}, {NaN, NaN}, false, false};
    const auto crossing = [&](double a, double b, double fa, double fb) {
        const double t =
            Refined(height, trueHeight, BracketedRoot(height, a, b, fa, fb, TimeTolerance));
        Add(fa < 0.0 ? day.Rise : day.Set, t, from, to);
    };

    const int steps = static_cast<int>(std::ceil((to - from) / longestStep));
    const double step = (to - from) / steps;
    double a = from;
    const TBody::TSample start = body.SeriesSample(a);
    double fa = start.LimbHeight;
    double ha = start.HourAngle;
    const bool upAtStart = fa >= 0.0;
    for (int i = 1; i <= steps; ++i) {
        const double b = i == steps ? to : from + i * step;
        const TBody::TSample sample = body.SeriesSample(b);
        const double fb = sample.LimbHeight;
        const double hb = sample.HourAngle;
        if ((fa < 0.0) != (fb < 0.0)) {
            crossing(a, b, fa, fb);
        } else if (std::min(std::abs(fa), std::abs(fb)) < BendMargin) {
            // Both on one side but near the threshold: an extreme between them may cross it.
            const double t = GoldenExtreme(height, a, b, fa < 0.0, ExtremeTolerance);
            const double ft = height(t);
            if ((ft < 0.0) != (fa < 0.0)) {
                crossing(a, t, fa, ft);
                crossing(t, b, ft, fb);
            }
        }
        // The hour angle passes 0 going up; near +-180 it wraps instead.
        if (ha < 0.0 && hb >= 0.0 && hb - ha < 180.0) {
            Add(day.Transit,
                Refined(hourAngle, trueHourAngle,
                        BracketedRoot(hourAngle, a, b, ha, hb, TimeTolerance)),
                from, to);
        }
        a = b;
        fa = fb;
        ha = hb;
    }
    const bool anyCrossing = !std::isnan(day.Rise.First) || !std::isnan(day.Set.First);
    day.AlwaysUp = !anyCrossing && upAtStart;
    day.AlwaysDown = !anyCrossing && !upAtStart;
    return day;
}

} // namespace daylit::sky
