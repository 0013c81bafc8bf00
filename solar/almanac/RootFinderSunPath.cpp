#include "RootFinderSunPath.h"

#include "AlmanacSun.h"
#include "Angles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace daylit::almanac {

namespace {

using sky::Radian;
using sky::SignedTurn;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// The hour angle grows by about this many degrees a day: one turn a solar day.
constexpr double HourAngleRate = 360.0;
// Roots are refined until a step is below this (days): about a millisecond.
constexpr double TimeTolerance = 1e-8;
// The longest time (days) from one transit to the next, with a margin.
constexpr double TransitSpacing = 0.51;

// The transit nearest to an estimate: Newton steps on the hour angle.
TTransit FindTransit(double estimate, double latitude, double longitude, bool upper) {
    double t = estimate;
    TApparentSun sun{};
    for (int i = 0; i < 8; ++i) {
        sun = ApparentSun(t);
        const double H = HourAngle(sun, longitude);
        const double step = SignedTurn(upper ? H : H - 180.0) / HourAngleRate;
        t -= step;
        if (std::abs(step) < TimeTolerance) {
            break;
        }
    }
    // The last step moved the Sun by far less than the altitude needs to change.
    return {t, upper, HorizontalPlace(sun, latitude, longitude).Altitude, sun.Declination};
}

} // namespace

TRootFinderSunPath::TRootFinderSunPath(double from, double to, double latitude, double longitude)
    : from_(from), to_(to), latitude_(latitude), longitude_(longitude), startAltitude_(0.0),
      endAltitude_(0.0) {
    if (!(to > from) || to - from > 2.0 || !std::isfinite(from) || !std::isfinite(to)) {
        throw std::invalid_argument("a span of the Sun's path must last up to two days");
    }
    startAltitude_ = SunHorizontal(from, latitude, longitude).Altitude;
    endAltitude_ = SunHorizontal(to, latitude, longitude).Altitude;
    // Transits come at most 0.502 days apart, so the first one after this start precedes the
    // span.
    const double start = from - TransitSpacing;
    const double H = HourAngle(ApparentSun(start), longitude);
    // The first transit after the start: upper if the Sun is still east of the meridian.
    bool upper = H < 0.0;
    double estimate = start + (upper ? -H : 180.0 - H) / HourAngleRate;
    while (count_ < transits_.size()) {
        const TTransit transit = FindTransit(estimate, latitude, longitude, upper);
        transits_[count_++] = transit;
        if (transit.Time >= to) {
            break;
        }
        upper = !upper;
        estimate = transit.Time + 0.5;
    }
}

double TRootFinderSunPath::CrossingBetween(const TTransit& a, const TTransit& b,
                                           double altitude) const {
    const bool rising = !a.Upper;
    double low = std::max(a.Time, from_);
    double high = std::min(b.Time, to_);
    // The hour-angle step below works with the altitude seen from the Earth's centre.
    const double sinAltitude =
        std::sin((altitude + SolarParallax * std::cos(altitude * Radian)) * Radian);
    const double sinLatitude = std::sin(latitude_ * Radian);
    const double cosLatitude = std::cos(latitude_ * Radian);
    const auto neededHourAngle = [&](double declination) {
        const double delta = declination * Radian;
        const double c =
            (sinAltitude - sinLatitude * std::sin(delta)) / (cosLatitude * std::cos(delta));
        return std::abs(c) <= 1.0 ? std::acos(c) / Radian
                                  : std::numeric_limits<double>::quiet_NaN();
    };
    // A first guess from the upper transit's declination; then steps of the hour angle to the
    // one that meets the altitude at the current declination. A step that would leave the
    // bracket halves it instead.
    const TTransit& upperTransit = rising ? b : a;
    const double firstNeeded = neededHourAngle(upperTransit.Declination);
    double t = upperTransit.Time + (rising ? -firstNeeded : firstNeeded) / HourAngleRate;
    if (!(t > low && t < high)) {
        t = 0.5 * (low + high);
    }
    for (int i = 0; i < 60; ++i) {
        const TApparentSun sun = ApparentSun(t);
        const bool above = HorizontalPlace(sun, latitude_, longitude_).Altitude >= altitude;
        // Rising: before the crossing the Sun is below; setting: above.
        if (above == rising) {
            high = t;
        } else {
            low = t;
        }
        double next = 0.5 * (low + high);
        const double needed = neededHourAngle(sun.Declination);
        if (!std::isnan(needed)) {
            const double H = HourAngle(sun, longitude_);
            const double candidate =
                t - SignedTurn(H - (rising ? -needed : needed)) / HourAngleRate;
            if (candidate > low && candidate < high) {
                next = candidate;
            }
        }
        if (std::abs(next - t) < TimeTolerance || high - low < TimeTolerance) {
            return next;
        }
        t = next;
    }
    return 0.5 * (low + high);
}

sky::TSpanTimes TRootFinderSunPath::Crossings(double altitude, sky::TDirection direction) const {
    sky::TSpanTimes times{NaN, NaN};
    const bool rising = direction == sky::TDirection::Rising;
    for (std::size_t i = 0; i + 1 < count_; ++i) {
        const TTransit& a = transits_[i];
        const TTransit& b = transits_[i + 1];
        if (a.Upper == rising || b.Time <= from_ || a.Time >= to_) {
            continue;
        }
        // The altitudes where this half-day meets the span: the transits', or the span's own
        // ends where it cuts the half-day short.
        const double first = a.Time < from_ ? startAltitude_ : a.Altitude;
        const double last = b.Time > to_ ? endAltitude_ : b.Altitude;
        const bool crosses =
            rising ? first < altitude && altitude <= last : last < altitude && altitude <= first;
        if (!crosses) {
            continue;
        }
        const double t = CrossingBetween(a, b, altitude);
        (std::isnan(times.First) ? times.First : times.Second) = t;
        if (!std::isnan(times.Second)) {
            break;
        }
    }
    return times;
}
sky::TSpanTimes TRootFinderSunPath::Transits(bool upper) const {
    sky::TSpanTimes times{NaN, NaN};
    for (std::size_t i = 0; i < count_; ++i) {
        const TTransit& transit = transits_[i];
        if (transit.Upper != upper || transit.Time < from_ || transit.Time >= to_) {
            continue;
        }
        (std::isnan(times.First) ? times.First : times.Second) = transit.Time;
        if (!std::isnan(times.Second)) {
            break;
        }
    }
    return times;
}

double TRootFinderSunPath::TransitAltitude(bool upper) const {
    for (std::size_t i = 0; i < count_; ++i) {
        const TTransit& transit = transits_[i];
        if (transit.Upper == upper && transit.Time >= from_ && transit.Time < to_) {
            return transit.Altitude;
        }
    }
    return NaN;
}

} // namespace daylit::almanac
