#include "RootFinderSunPath.h"

#include "AlmanacSun.h"
#include "Angles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <utility>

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
// Steps of the hour angle land on a crossing within a few where the Earth's turn carries the
// Sun across the altitude; where the declination nearly keeps pace, near the poles, they may
// wander, and halving the bracket takes over after this many.
constexpr int HourAngleStepsAtMost = 12;
constexpr double Pi = std::numbers::pi;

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
    FindTurns();
}

// The altitude's rate, d(sin h)/dt = Dec' (sin(lat) cos(Dec) - cos(lat) sin(Dec) cos H)
// - cos(lat) cos(Dec) H' sin H, is lift - cos(lat) R sin(H + psi) with lift = Dec' sin(lat)
// cos(Dec), R sin(psi) = Dec' sin(Dec) and R cos(psi) = H' cos(Dec): it turns highest where
// sin(H + psi) = lift / (cos(lat) R) rising through it, lowest where falling through it, and
// nowhere when that ratio lies beyond 1. Over a half-day the declination's rate is its chord's
// and the hour angle's is the half turn's.
void TRootFinderSunPath::FindTurns() {
    const double sinLatitude = std::sin(latitude_ * Radian);
    const double cosLatitude = std::cos(latitude_ * Radian);
    for (std::size_t i = 0; i < count_; ++i) {
        const TTransit& a = transits_[i];
        turns_[turnCount_++] = {a.Time, a.Altitude, i};
        if (i + 1 == count_) {
            break;
        }
        const TTransit& b = transits_[i + 1];
        const double days = b.Time - a.Time;
        const double hourAngleRate = Pi / days;
        const double declinationRate = (b.Declination - a.Declination) * Radian / days;
        const double declination = 0.5 * (a.Declination + b.Declination) * Radian;
        const double p = declinationRate * std::sin(declination);
        const double q = hourAngleRate * std::cos(declination);
        const double reach = cosLatitude * std::hypot(p, q);
        const double lift = declinationRate * sinLatitude * std::cos(declination);
        turning_[i] = std::abs(lift) < reach;
        if (!turning_[i]) {
            continue;
        }
        const double psi = std::atan2(p, q);
        const double highest = std::asin(lift / reach) - psi;
        // Hour angles from transit a's, which is 0 at an upper transit and a half turn at a
        // lower one.
        const double start = a.Upper ? 0.0 : Pi;
        double found[2];
        std::size_t n = 0;
        for (const double hourAngle : {highest, Pi - 2.0 * psi - highest}) {
            const double fromA = std::remainder(hourAngle - start - Pi, 2.0 * Pi) + Pi;
            if (fromA > 0.0 && fromA < Pi) {
                found[n++] = a.Time + fromA / hourAngleRate;
            }
        }
        if (n == 2 && found[1] < found[0]) {
            std::swap(found[0], found[1]);
        }
        for (std::size_t k = 0; k < n; ++k) {
            turns_[turnCount_++] = {found[k],
                                    SunHorizontal(found[k], latitude_, longitude_).Altitude, i};
        }
    }
}

double TRootFinderSunPath::CrossingBetween(const TTurn& p, const TTurn& q, double altitude,
                                           bool rising) const {
    double low = std::max(p.Time, from_);
    double high = std::min(q.Time, to_);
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
    // West of the meridian, after an upper transit, the hour angle that meets the altitude is
    // the positive one; east of it, before the next upper transit, the negative one.
    const TTransit& halfDayStart = transits_[p.HalfDay];
    const bool west = halfDayStart.Upper;
    const TTransit& upperTransit = west ? halfDayStart : transits_[p.HalfDay + 1];
    const double side = west ? 1.0 : -1.0;
    // A first guess from the upper transit's declination; then steps of the hour angle to the
    // one that meets the altitude at the current declination. A step that would leave the
    // bracket halves it instead, and so does every step where the declination rather than the
    // hour angle moves the Sun across the altitude, or after the steps have had their chance.
    const bool hourAngleSteps = turning_[p.HalfDay];
    const double firstNeeded = neededHourAngle(upperTransit.Declination);
    double t = upperTransit.Time + side * firstNeeded / HourAngleRate;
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
        if (hourAngleSteps && i < HourAngleStepsAtMost && !std::isnan(needed)) {
            const double H = HourAngle(sun, longitude_);
            const double candidate = t - SignedTurn(H - side * needed) / HourAngleRate;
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
    for (std::size_t i = 0; i + 1 < turnCount_; ++i) {
        const TTurn& p = turns_[i];
        const TTurn& q = turns_[i + 1];
        if (q.Time <= from_ || p.Time >= to_) {
            continue;
        }
        // The altitudes where this piece meets the span: its ends', or the span's own ends
        // where it cuts the piece short.
        const double first = p.Time < from_ ? startAltitude_ : p.Altitude;
        const double last = q.Time > to_ ? endAltitude_ : q.Altitude;
        const bool crosses =
            rising ? first < altitude && altitude <= last : last < altitude && altitude <= first;
        if (!crosses) {
            continue;
        }
        const double t = CrossingBetween(p, q, altitude, rising);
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
