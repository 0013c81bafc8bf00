/*
 * Works out what an observer sees of a lunar eclipse by testing the Moon's altitude at each
 * contact, then cutting the penumbral phase into stretches with the Moon up. Those stretches come
 * from the rise and set instants plus the Moon's state at the first contact, and both the visible
 * fractions and the visible span are read from them.
 */
#include "LunarEclipseSky.h"

#include "MoonDay.h"
#include "MoonSky.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace daylit::eclipse {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool MoonUpAt(double t, const sky::TObserver& observer) {
    const moon::TMoonSky sky = moon::MoonSky(t, observer);
    return sky.Horizontal.Altitude >
           moon::MoonriseAltitude(sky.Semidiameter, observer.ElevationMetres);
}

// The stretches of [from, to] with the Moon up, from whether it is up at the start and the
// instants it rises and sets in between, earliest first.
std::vector<std::array<double, 2>> UpStretches(double from, double to, bool upAtStart,
                                               const moon::TMoonDay& day) {
    // An event that doesn't occur is NaN and must be dropped before sorting, since NaN breaks the
    // ordering std::sort needs.
    std::vector<double> turns;
    for (const double t : {day.Rise.First, day.Rise.Second, day.Set.First, day.Set.Second}) {
        if (!std::isnan(t)) {
            turns.push_back(t);
        }
    }
    std::sort(turns.begin(), turns.end());
    std::vector<std::array<double, 2>> stretches;
    // NaN in start means the Moon is down, so each turn flips the state. Up at the start with a
    // set at t1 and a rise at t2 gives [from, t1] and [t2, to].
    double start = upAtStart ? from : NaN;
    for (const double t : turns) {
        if (std::isnan(start)) {
            start = t;
        } else {
            stretches.push_back({start, t});
            start = NaN;
        }
    }
    if (!std::isnan(start)) {
        stretches.push_back({start, to});
    }
    return stretches;
}

double UpFraction(const std::array<double, 2>& span,
                  const std::vector<std::array<double, 2>>& stretches) {
    if (std::isnan(span[0])) {
        return NaN;
    }
    double up = 0.0;
    for (const auto& [from, to] : stretches) {
        // A stretch clear of the phase would give a negative overlap, hence the floor at 0. A
        // phase from 0.1 to 0.3 against a stretch from 0.0 to 0.2 gives 0.1 / 0.2 = 0.5.
        up += std::max(0.0, std::min(to, span[1]) - std::max(from, span[0]));
    }
    return std::clamp(up / (span[1] - span[0]), 0.0, 1.0);
}

} // namespace

TLunarEclipseSeen LunarEclipseSeen(const TLunarEclipse& eclipse, const sky::TObserver& observer) {
    TLunarEclipseSeen seen{};
    for (std::size_t i = 0; i < LunarContactCount; ++i) {
        const double t = eclipse.Contacts[i];
        if (std::isnan(t)) {
            seen.Moon[i] = {NaN, NaN};
            seen.MoonUp[i] = false;
        } else {
            seen.Moon[i] = moon::MoonSky(t, observer).Horizontal;
            seen.MoonUp[i] = MoonUpAt(t, observer);
        }
    }
    // The penumbral phase encloses the other two, so one set of stretches serves all three. MoonUp
    // must already be filled, as its first entry seeds them.
    const auto whole = eclipse.PhaseSpan(TLunarPhase::Penumbral);
    const auto stretches = UpStretches(
        whole[0], whole[1], seen.MoonUp[static_cast<std::size_t>(TLunarContact::PenumbralBegins)],
        moon::MoonDay(whole[0], whole[1], observer));
    for (std::size_t phase = 0; phase < LunarPhaseCount; ++phase) {
        seen.VisibleFraction[phase] =
            UpFraction(eclipse.PhaseSpan(static_cast<TLunarPhase>(phase)), stretches);
    }
    seen.VisibleSpan = stretches.empty()
                           ? std::array<double, 2>{NaN, NaN}
                           : std::array<double, 2>{stretches.front()[0], stretches.back()[1]};
    return seen;
}

} // namespace daylit::eclipse
