#include "Seasons.h"

#include "Angles.h"
#include "BracketedSearch.h"
#include "MoonPosition.h"
#include "SunLongitude.h"
#include "TimeScales.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace daylit::moon {

namespace {

// The span is searched in pieces this long (days): the Sun moves under 20 degrees in one, so a
// piece holds at most one quarter-turn mark, and the apsides lie half a year apart, so at most
// one turn of the distance.
constexpr double PieceDays = 20.0;
// Each piece starts this much early (days), so that an event at the very start of the span is
// bracketed by the piece rather than lying on its edge.
constexpr double LeadDays = 1e-3;
constexpr double TimeTolerance = 1e-7; // days: under a hundredth of a second
// For the distance's slope by central difference (days).
constexpr double SlopeStep = 1e-2;

// The Moon's share of the Earth-Moon system's mass: the Earth's distance from the barycentre
// over the Moon's from the Earth (the Earth-Moon mass ratio 81.30057, IAU 2009).
constexpr double MoonMassFraction = 1.0 / 82.30057;

double LongitudeAt(double utDays) {
    return ApparentSunLongitude(sky::TerrestrialCenturies(utDays));
}

double DistanceSlopeAt(double utDays) {
    const auto distance = [](double t) { return EarthSunDistance(sky::TerrestrialCenturies(t)); };
    return (distance(utDays + SlopeStep) - distance(utDays - SlopeStep)) / (2.0 * SlopeStep);
}

// The equinox or solstice in the piece [a, b], where the longitude runs from la to lb.
void AddQuarterMark(double a, double b, double la, double lb, std::vector<TSeasonInstant>& events) {
    const double quarter = std::floor(la / 90.0) + 1.0;
    const double mark = quarter * 90.0;
    // Unwrapped past 360, so that the March equinox is a crossing like the others.
    if (la + sky::Turn(lb - la) < mark) {
        return;
    }
    const auto offMark = [mark](double t) { return sky::SignedTurn(LongitudeAt(t) - mark); };
    const double t =
        sky::BracketedRoot(offMark, a, b, la - mark, la + sky::Turn(lb - la) - mark, TimeTolerance);
    events.push_back({static_cast<TSeasonEvent>(static_cast<int>(quarter) % 4), t});
}

// The perihelion or aphelion in the piece [a, b], where the distance's slope runs from sa to sb.
void AddApsis(double a, double b, double sa, double sb, std::vector<TSeasonInstant>& events) {
    if ((sa < 0.0) == (sb < 0.0)) {
        return;
    }
    const double t = sky::BracketedRoot(DistanceSlopeAt, a, b, sa, sb, TimeTolerance);
    events.push_back({sa < 0.0 ? TSeasonEvent::Perihelion : TSeasonEvent::Aphelion, t});
}

} // namespace

double EarthSunDistance(double T) {
    // The Earth stands off the barycentre away from the Moon; along the line to the Sun that is
    // the Moon's distance, foreshortened by its elongation and latitude, times its mass share.
    const TEclipticMoon moon = GeocentricMoon(T);
    const double elongation = (moon.Longitude - SunEcliptic(T).Longitude) * sky::Radian;
    const double swing = moon.DistanceKm / KmPerAu * MoonMassFraction *
                         std::cos(moon.Latitude * sky::Radian) * std::cos(elongation);
    return BarycentreSunDistance(T) + swing;
}

std::vector<TSeasonInstant> SeasonEvents(double from, double to) {
    if (!(to > from) || to - from > 36525.0 || !std::isfinite(from) || !std::isfinite(to)) {
        throw std::invalid_argument(
            "a span for the seasons must be finite and last up to 100 years");
    }
    std::vector<TSeasonInstant> events;
    double a = from - LeadDays;
    double la = LongitudeAt(a);
    double sa = DistanceSlopeAt(a);
    while (a < to) {
        const double b = std::min(a + PieceDays, to);
        const double lb = LongitudeAt(b);
        const double sb = DistanceSlopeAt(b);
        AddQuarterMark(a, b, la, lb, events);
        AddApsis(a, b, sa, sb, events);
        a = b;
        la = lb;
        sa = sb;
    }
    std::erase_if(events, [from, to](const TSeasonInstant& event) {
        return event.Time < from || event.Time >= to;
    });
    std::sort(events.begin(), events.end(),
              [](const TSeasonInstant& x, const TSeasonInstant& y) { return x.Time < y.Time; });
    return events;
}

} // namespace daylit::moon
