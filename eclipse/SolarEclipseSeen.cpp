#include "SolarEclipseSeen.h"

#include "BracketedSearch.h"
#include "SolarEclipseSky.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace daylit::eclipse {

namespace {

// The discs can meet only within this many days of the new Moon: the Moon gains half a degree
// an hour on the Sun and the parallax shifts it by at most a degree.
constexpr double Window = 0.25;
// Samples over the window: the overlap along the centres' line rises and falls once in it, and
// a sample every 15 minutes brackets its peak.
constexpr std::size_t Samples = 49;
constexpr double SampleStep = 2.0 * Window / (Samples - 1);
constexpr double TimeTolerance = 1e-6; // days, about a tenth of a second
// The Sun's highest point between the contacts needs no finer time than this (days): its
// altitude is flat there.
constexpr double PeakTolerance = 1e-4;

TDiscs DiscsAt(double t, const sky::TObserver& observer) {
    return DiscsSeen(SunAndMoon(t), observer);
}

TEclipseContact Contact(double t, const sky::TObserver& observer) {
    const TDiscs discs = DiscsAt(t, observer);
    return {t, discs.Sun.Altitude, discs.Sun.Azimuth, discs.Sun.Altitude < 0.0};
}

// How far the smaller disc lies inside the larger, degrees: above 0 while they nest.
double Nested(const TDiscs& discs) {
    return std::abs(discs.SunRadius - discs.MoonRadius) - discs.Separation;
}

// A root of f between a and b, found from their values.
template <typename F> double Root(const F& f, double a, double b) {
    return sky::BracketedRoot(f, a, b, f(a), f(b), TimeTolerance);
}

} // namespace

std::optional<TSolarEclipseSeen> SolarEclipseAt(double newMoon, const sky::TObserver& observer) {
    const auto magnitude = [&](double t) { return EclipseMagnitude(DiscsAt(t, observer)); };
    std::array<double, Samples> times{};
    std::array<double, Samples> values{};
    for (std::size_t i = 0; i < Samples; ++i) {
        times[i] = newMoon - Window + SampleStep * static_cast<double>(i);
        values[i] = magnitude(times[i]);
    }
    const std::size_t top =
        static_cast<std::size_t>(std::max_element(values.begin(), values.end()) - values.begin());
    if (top == 0 || top == Samples - 1) {
        return std::nullopt; // no peak inside the window: the discs pass far apart
    }
    const double greatest =
        sky::GoldenExtreme(magnitude, times[top - 1], times[top + 1], true, TimeTolerance);
    const TDiscs atGreatest = DiscsAt(greatest, observer);
    const double greatestMagnitude = EclipseMagnitude(atGreatest);
    if (greatestMagnitude <= 0.0) {
        return std::nullopt;
    }
    // The samples on either side where the discs stand apart bracket the outer contacts.
    std::size_t before = top;
    while (before > 0 && values[before] > 0.0) {
        --before;
    }
    std::size_t after = top;
    while (after < Samples - 1 && values[after] > 0.0) {
        ++after;
    }
    const double first = Root(magnitude, times[before], greatest);
    const double fourth = Root(magnitude, greatest, times[after]);

    TSolarEclipseSeen eclipse{TSolarEclipseKind::Partial,
                              Contact(first, observer),
                              std::nullopt,
                              Contact(greatest, observer),
                              std::nullopt,
                              Contact(fourth, observer),
                              greatestMagnitude,
                              Obscuration(atGreatest)};
    if (Nested(atGreatest) > 0.0) {
        const auto nested = [&](double t) { return Nested(DiscsAt(t, observer)); };
        eclipse.Kind = atGreatest.MoonRadius > atGreatest.SunRadius ? TSolarEclipseKind::Total
                                                                    : TSolarEclipseKind::Annular;
        eclipse.Second = Contact(Root(nested, first, greatest), observer);
        eclipse.Third = Contact(Root(nested, greatest, fourth), observer);
    }
    return eclipse;
}

bool SunUpDuring(const TSolarEclipseSeen& eclipse, const sky::TObserver& observer) {
    if (!eclipse.First.BelowHorizon || !eclipse.Fourth.BelowHorizon ||
        !eclipse.Greatest.BelowHorizon) {
        return true;
    }
    // Between the contacts, hours apart, the Sun's altitude has at most one peak (its transit):
    // below the horizon at both ends, it can be up only there.
    const auto altitude = [&](double t) { return DiscsAt(t, observer).Sun.Altitude; };
    const double peak =
        sky::GoldenExtreme(altitude, eclipse.First.Time, eclipse.Fourth.Time, true, PeakTolerance);
    return altitude(peak) > 0.0;
}

std::vector<TSolarEclipseSeen> SolarEclipsesSeen(double from, double to,
                                                 const sky::TObserver& observer) {
    std::vector<TSolarEclipseSeen> eclipses;
    for (const double newMoon : EclipseNewMoons(from, to, Window)) {
        const std::optional<TSolarEclipseSeen> eclipse = SolarEclipseAt(newMoon, observer);
        if (eclipse && eclipse->Greatest.Time >= from && eclipse->Greatest.Time < to &&
            SunUpDuring(*eclipse, observer)) {
            eclipses.push_back(*eclipse);
        }
    }
    return eclipses;
}

} // namespace daylit::eclipse
