#include "AlmanacSunPath.h"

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

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Pi = std::numbers::pi;

// The root-finder places its transits to about 3e-11 days and the series to 2e-13 days (their
// hour-angle error over a turn a day): a transit closer than this (days) to an end of the span
// may lie on the other side of it for the root-finder.
constexpr double TransitDoubt = 1e-8;
// The series give the altitudes the root-finder compares with a threshold to 1e-9 degrees, and
// the model rounds those near the zenith and the nadir to some 1e-6 degrees: closer than this
// (degrees), the root-finder decides.
constexpr double AltitudeDoubt = 2e-6;
// A root is solved until what is left of its error is below this (days): some ten
// microseconds.
constexpr double RootStep = 1e-10;
// The most a root may be off (days) for what the series hold the Sun's direction to: a quarter
// of a millisecond.
constexpr double RootDoubt = 3e-9;
// Beyond this (degrees) the altitude's turns lie so far from the transits, near the poles, that
// the root-finder, which finds them, searches the span for every crossing.
constexpr double TurnReachAtMost = 0.01;

void CheckSpan(double from, double to) {
    if (!(to > from) || to - from > 2.0 || !std::isfinite(from) || !std::isfinite(to)) {
        throw std::invalid_argument("a span of the Sun's path must last up to two days");
    }
}

TAlmanacSunSeries SeriesForSpan(double from, double to) {
    CheckSpan(from, to);
    return {from, to};
}

// The apparent altitude (degrees) from the sine of the one seen from the Earth's centre, as
// HorizontalPlace gives it.
double ApparentAltitude(double sinGeocentric) {
    const double s = std::clamp(sinGeocentric, -1.0, 1.0);
    return std::asin(s) / Radian - SolarParallax * std::sqrt(1.0 - s * s);
}

// The sine of the altitude seen from the Earth's centre at which the Sun stands at this one seen
// from the surface: of g with g - P cos g = altitude, to second order in the parallax P (the
// third is below 1e-11 degrees). Where the Sun climbs a degree a day, near the poles, the first
// order alone would put the crossings a few milliseconds off.
double SinGeocentricAltitude(double altitude) {
    const double sinH = std::sin(altitude * Radian);
    const double cosH = std::cos(altitude * Radian);
    const double d = SolarParallax * Radian * cosH * (1.0 - SolarParallax * Radian * sinH);
    return sinH * (1.0 - 0.5 * d * d) + cosH * d;
}

// A series' value and slope at x.
struct TValueSlope {
    double Value;
    double Slope;
};

TValueSlope ValueSlope(const TAlmanacJet& jet, double x) {
    return {jet.At(x), jet.SlopeAt(x)};
}

struct TSinCos {
    double Sin;
    double Cos;
};

// The sine and cosine of an angle a turned by d, from a's: for the nanoradians a converged
// crossing leaves, sin d and cos d to the last bit by their series. Nothing where d is not
// small, or where a lies so near a transit that its sine, taken from its cosine, has lost bits.
std::optional<TSinCos> TurnedBy(double cosA, double sinA, double d) {
    if (!(std::abs(d) < 1e-4) || std::abs(sinA) < 0.1) {
        return std::nullopt;
    }
    const double cosD = 1.0 - 0.5 * d * d;
    const double sinD = d - d * d * d / 6.0;
    return TSinCos{sinA * cosD + cosA * sinD, cosA * cosD - sinA * sinD};
}

} // namespace

TSunPath::TSunPath(double from, double to, double latitude, double longitude)
    : TSunPath(SeriesForSpan(from, to), from, to, latitude, longitude) {}

TSunPath::TSunPath(const TAlmanacSunSeries& series, double from, double to, double latitude,
                   double longitude)
    : sinDeclination_(series.Jets().SinDeclination), cosDeclination_(series.Jets().CosDeclination),
      hourAngle_(series.Jets().GreenwichHourAngle), center_(series.Jets().Center), from_(from),
      to_(to), latitude_(latitude), longitude_(longitude),
      sinLatitude_(std::sin(latitude * Radian)), cosLatitude_(std::cos(latitude * Radian)),
      startAltitude_(0.0), endAltitude_(0.0) {
    CheckSpan(from, to);
    if (from < series.From() || to > series.To()) {
        throw std::invalid_argument("a span of the Sun's path must lie within its series' span");
    }
    hourAngle_.c[0] += longitude * Radian;
    startAltitude_ = AltitudeAt(from - center_);
    endAltitude_ = AltitudeAt(to - center_);
    turnReach_ = TurnReach();
    FindTransits();
}

// The declination's motion moves the altitude's highest and lowest points off the transits, by
// the hour angle at which Dec' sin(lat) cos(Dec) balances the daily circle's turning,
// cos(lat) cos(Dec) H' sin H: near a transit, as long as that angle is small, the altitude there
// lies beyond the transit's by at most Dec'^2 / (2 cos(lat) cos(Dec) H'^2) radians. Twice that,
// for the declination's rate over the span and the angle's own size.
double TSunPath::TurnReach() const {
    const double x = 0.5 * (from_ + to_) - center_;
    const double cosDeclination = cosDeclination_.At(x);
    const double declinationRate = sinDeclination_.SlopeAt(x) / cosDeclination;
    const double hourAngleRate = hourAngle_.SlopeAt(x);
    return declinationRate * declinationRate /
           (cosLatitude_ * cosDeclination * hourAngleRate * hourAngleRate) / Radian;
}

double TSunPath::AltitudeAt(double x) const {
    return ApparentAltitude(sinLatitude_ * sinDeclination_.At(x) +
                            cosLatitude_ * cosDeclination_.At(x) * std::cos(hourAngle_.At(x)));
}

// The roots of hour angle = k half turns, from the last before the span to the first at or after
// its end: Newton's steps on the series, which is nearly a straight line.
void TSunPath::FindTransits() {
    double x = from_ - center_;
    const TValueSlope atStart = ValueSlope(hourAngle_, x);
    double k = std::ceil(atStart.Value / Pi) - 1.0;
    x += (k * Pi - atStart.Value) / atStart.Slope;
    while (count_ < transits_.size()) {
        // The hour angle bends by less than 1e-3 radians a day per day against its 6.3 radians a
        // day: after a step s Newton's next is below 1e-4 s^2.
        for (int i = 0; i < 4; ++i) {
            const TValueSlope h = ValueSlope(hourAngle_, x);
            const double step = (h.Value - k * Pi) / h.Slope;
            x -= step;
            if (std::abs(step) < 1e-5) {
                break;
            }
        }
        const double time = center_ + x;
        if (std::abs(time - from_) < TransitDoubt || std::abs(time - to_) < TransitDoubt ||
            (count_ == 0 && time >= from_)) {
            rootFinderOnly_ = true;
            return;
        }
        const bool upper = std::fmod(k, 2.0) == 0.0;
        // Only the transits inside the span meet a threshold: the span's ends stand in for the
        // others.
        double altitude = NaN;
        if (time >= from_ && time < to_) {
            altitude =
                ApparentAltitude(sinLatitude_ * sinDeclination_.At(x) +
                                 (upper ? cosLatitude_ : -cosLatitude_) * cosDeclination_.At(x));
        }
        transits_[count_++] = {time, k * Pi, upper, altitude};
        if (time >= to_) {
            return;
        }
        k += 1.0;
        x += Pi / hourAngle_.SlopeAt(x);
    }
    throw std::logic_error("a span of the Sun's path holds more transits than it can");
}

const TRootFinderSunPath& TSunPath::RootFinder() const {
    if (!rootFinder_) {
        rootFinder_.emplace(from_, to_, latitude_, longitude_);
    }
    return *rootFinder_;
}

double TSunPath::Altitude(double utDays) const {
    if (rootFinderOnly_) {
        return SunHorizontal(utDays, latitude_, longitude_).Altitude;
    }
    // At a transit (noon's instant) its altitude is found already, on the same series.
    for (std::size_t i = 0; i < count_; ++i) {
        if (transits_[i].Time == utDays && !std::isnan(transits_[i].Altitude)) {
            return transits_[i].Altitude;
        }
    }
    return AltitudeAt(utDays - center_);
}

double TSunPath::Azimuth(double utDays) const {
    if (rootFinderOnly_) {
        return SunHorizontal(utDays, latitude_, longitude_).Azimuth;
    }
    const double x = utDays - center_;
    const double hourAngle = hourAngle_.At(x);
    const double tanDeclination = sinDeclination_.At(x) / cosDeclination_.At(x);
    if (const TFoundCrossing* crossing = FoundCrossing(utDays)) {
        const std::optional<TSinCos> turned =
            TurnedBy(crossing->CosFromUpper, crossing->SinFromUpper,
                     hourAngle - crossing->UpperHourAngle - crossing->FromUpper);
        if (turned) {
            return sky::AzimuthOfHourAngle(turned->Sin, turned->Cos, tanDeclination, sinLatitude_,
                                           cosLatitude_);
        }
    }
    return sky::AzimuthOfHourAngle(std::sin(hourAngle), std::cos(hourAngle), tanDeclination,
                                   sinLatitude_, cosLatitude_);
}

// The events ask for the crossings in the order they were found, so the search starts after the
// last one asked.
const TSunPath::TFoundCrossing* TSunPath::FoundCrossing(double time) const {
    const std::size_t held = std::min(foundCount_, found_.size());
    for (std::size_t i = 0; i < held; ++i) {
        const std::size_t at = (nextFound_ + i) % held;
        if (found_[at].Time == time) {
            nextFound_ = at + 1;
            return &found_[at];
        }
    }
    return nullptr;
}

double TSunPath::AltitudeAtStart() const {
    return rootFinderOnly_ ? RootFinder().AltitudeAtStart() : startAltitude_;
}

double TSunPath::AltitudeAtEnd() const {
    return rootFinderOnly_ ? RootFinder().AltitudeAtEnd() : endAltitude_;
}

bool TSunPath::StartsAtOrAbove(double altitude) const {
    if (rootFinderOnly_ || std::abs(startAltitude_ - altitude) <= AltitudeDoubt) {
        return RootFinder().AltitudeAtStart() >= altitude;
    }
    return startAltitude_ >= altitude;
}

bool TSunPath::EndsAtOrAbove(double altitude) const {
    if (rootFinderOnly_ || std::abs(endAltitude_ - altitude) <= AltitudeDoubt) {
        return RootFinder().AltitudeAtEnd() >= altitude;
    }
    return endAltitude_ >= altitude;
}

// Rising, the Sun reaches the altitude where the hour angle is the needed one, H0, before the
// upper transit: f = (H - H_upper) + H0 = 0; setting, after it: f = (H - H_upper) - H0 = 0. Both
// grow through the root, nearly straight. H0 = acos(c), c = (sin h - sin(lat) sin(Dec)) /
// (cos(lat) cos(Dec)), follows the declination.
//
// One Newton step from the upper transit, where f = +-H0, with f's slope from the series' own,
// lands within a second or so; then steps with that same slope, each of which shrinks the
// error by the ratio q of its step to the one before, until what is left, below
// 2 q |step| for q < 1/2, is below RootStep.
bool TSunPath::CrossingAfter(std::size_t a, double sinTarget, double& time) const {
    const TSeriesTransit& before = transits_[a];
    const TSeriesTransit& after = transits_[a + 1];
    const bool rising = !before.Upper;
    const double sign = rising ? 1.0 : -1.0;
    const double upperHourAngle = rising ? after.HourAngle : before.HourAngle;
    const double low = std::max(before.Time, from_) - center_;
    const double high = std::min(after.Time, to_) - center_;
    const auto cosNeededAt = [&](double sinDeclination, double cosDeclination) {
        return (sinTarget - sinLatitude_ * sinDeclination) / (cosLatitude_ * cosDeclination);
    };

    // The slope at the upper transit, or where the declination there gives no crossing (a
    // grazing day), at the middle of the half-day.
    double x = (rising ? after.Time : before.Time) - center_;
    TValueSlope s = ValueSlope(sinDeclination_, x);
    TValueSlope c = ValueSlope(cosDeclination_, x);
    double cosNeeded = cosNeededAt(s.Value, c.Value);
    if (!(std::abs(cosNeeded) < 1.0)) {
        x = 0.5 * (low + high);
        s = ValueSlope(sinDeclination_, x);
        c = ValueSlope(cosDeclination_, x);
        cosNeeded = cosNeededAt(s.Value, c.Value);
        if (!(std::abs(cosNeeded) < 1.0)) {
            return false;
        }
    }
    const TValueSlope h = ValueSlope(hourAngle_, x);
    const double cosSlope =
        -(sinLatitude_ * s.Slope + cosNeeded * cosLatitude_ * c.Slope) / (cosLatitude_ * c.Value);
    const double slope = h.Slope - sign * cosSlope / std::sqrt(1.0 - cosNeeded * cosNeeded);
    double step = (h.Value - upperHourAngle + sign * std::acos(cosNeeded)) / slope;
    x -= step;
    for (int i = 0; i < 8 && x > low && x < high; ++i) {
        const double sinDeclination = sinDeclination_.At(x);
        const double cosDeclination = cosDeclination_.At(x);
        cosNeeded = cosNeededAt(sinDeclination, cosDeclination);
        if (!(std::abs(cosNeeded) < 1.0)) {
            return false;
        }
        const double previous = step;
        const double needed = std::acos(cosNeeded);
        step = (hourAngle_.At(x) - upperHourAngle + sign * needed) / slope;
        x -= step;
        if (4.0 * step * step < RootStep * std::abs(previous)) {
            const double sinNeeded = std::sqrt(1.0 - cosNeeded * cosNeeded);
            // How far the series' error moves f, over its slope: the root's doubt.
            const double fError = AlmanacHourAngleError +
                                  AlmanacSeriesError *
                                      (std::abs(sinLatitude_) / (cosLatitude_ * cosDeclination) +
                                       std::abs(cosNeeded) / cosDeclination) /
                                      sinNeeded;
            if (fError > RootDoubt * std::abs(slope) || !(x > low && x < high)) {
                return false;
            }
            time = center_ + x;
            found_[foundCount_++ % found_.size()] = {time, upperHourAngle, -sign * needed,
                                                     cosNeeded, -sign * sinNeeded};
            return true;
        }
    }
    return false;
}

sky::TSpanTimes TSunPath::Crossings(double altitude, sky::TDirection direction) const {
    if (rootFinderOnly_ || turnReach_ > TurnReachAtMost) {
        return RootFinder().Crossings(altitude, direction);
    }
    sky::TSpanTimes times{NaN, NaN};
    const bool rising = direction == sky::TDirection::Rising;
    const double sinTarget = SinGeocentricAltitude(altitude);
    for (std::size_t i = 0; i + 1 < count_; ++i) {
        const TSeriesTransit& a = transits_[i];
        const TSeriesTransit& b = transits_[i + 1];
        if (b.Time <= from_ || a.Time >= to_) {
            continue;
        }
        // The altitudes where this half-day meets the span: the transits', or the span's own
        // ends where it cuts the half-day short.
        const double first = a.Time < from_ ? startAltitude_ : a.Altitude;
        const double last = b.Time > to_ ? endAltitude_ : b.Altitude;
        // Between a transit and the turn beside it the altitude runs the other way, within the
        // turns' reach of the transit's: a crossing there goes either way, in either half-day.
        const bool ownWay = a.Upper != rising;
        const double doubt = ownWay ? AltitudeDoubt + turnReach_ : turnReach_;
        if (std::abs(first - altitude) <= doubt || std::abs(last - altitude) <= doubt) {
            return RootFinder().Crossings(altitude, direction);
        }
        if (!ownWay) {
            continue;
        }
        const bool crosses =
            rising ? first < altitude && altitude <= last : last < altitude && altitude <= first;
        if (!crosses) {
            continue;
        }
        double t = NaN;
        if (!CrossingAfter(i, sinTarget, t)) {
            return RootFinder().Crossings(altitude, direction);
        }
        (std::isnan(times.First) ? times.First : times.Second) = t;
        if (!std::isnan(times.Second)) {
            break;
        }
    }
    return times;
}

sky::TSpanTimes TSunPath::Transits(bool upper) const {
    if (rootFinderOnly_) {
        return RootFinder().Transits(upper);
    }
    sky::TSpanTimes times{NaN, NaN};
    for (std::size_t i = 0; i < count_; ++i) {
        const TSeriesTransit& transit = transits_[i];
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

double TSunPath::TransitAltitude(bool upper) const {
    if (rootFinderOnly_) {
        return RootFinder().TransitAltitude(upper);
    }
    for (std::size_t i = 0; i < count_; ++i) {
        const TSeriesTransit& transit = transits_[i];
        if (transit.Upper == upper && transit.Time >= from_ && transit.Time < to_) {
            return transit.Altitude;
        }
    }
    return NaN;
}

} // namespace daylit::almanac
