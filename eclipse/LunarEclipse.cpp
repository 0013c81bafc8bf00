#include "LunarEclipse.h"

#include "LunarEclipseShadow.h"
#include "MoonPhase.h"
#include "MoonPosition.h"
#include "TimeScales.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace daylit::eclipse {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double NoEclipseLatitude = 1.8; // degrees: a full moon beyond it misses the penumbra
constexpr double TimeTolerance = 1e-7;    // days: under a hundredth of a second
constexpr double DerivativeStep = 1.0 / 1440.0;
// The greatest eclipse falls within this of the full moon, and no phase lasts more than twice it.
constexpr double SearchReach = 0.25;
constexpr double LongestSpan = 1000.0 * sky::DaysPerJulianCentury / 100.0;
constexpr double PhasesChunk = sky::DaysPerJulianCentury; // the longest span the phases take

double SquaredDistance(double t) {
    const double r = EarthShadowAt(t).AxisDistance;
    return r * r;
}

// The Moon's path past the axis is nearly straight and uniform, so the squared distance is
// nearly a parabola in time: Newton's steps on its slope find the least in two or three.
double NearestApproach(double fullMoon) {
    double t = fullMoon;
    for (int step = 0; step < 20; ++step) {
        const double before = SquaredDistance(t - DerivativeStep);
        const double at = SquaredDistance(t);
        const double after = SquaredDistance(t + DerivativeStep);
        const double slope = (after - before) / (2.0 * DerivativeStep);
        const double bend = (after - 2.0 * at + before) / (DerivativeStep * DerivativeStep);
        const double move = std::clamp(-slope / bend, -SearchReach, SearchReach);
        t += move;
        if (std::abs(move) < TimeTolerance) {
            break;
        }
    }
    return t;
}

// How far the Moon's limb stands outside an edge of the shadow, km: negative inside.
using TEdgeGap = double (*)(const TEarthShadow& shadow);

double PenumbraGap(const TEarthShadow& s) {
    return s.AxisDistance - (s.PenumbraRadius + MoonRadiusKm);
}
double UmbraGap(const TEarthShadow& s) {
    return s.AxisDistance - (s.UmbraRadius + MoonRadiusKm);
}
double TotalityGap(const TEarthShadow& s) {
    return s.AxisDistance - (s.UmbraRadius - MoonRadiusKm);
}

// The instant on one side of the greatest eclipse (direction -1 before, +1 after) at which the
// gap, negative at the greatest eclipse, reaches zero: the Illinois variant of false position
// between the greatest eclipse and the search's reach, which brackets every contact.
double ContactTime(double greatest, double direction, TEdgeGap gap) {
    double inside = greatest;
    double insideGap = gap(EarthShadowAt(inside));
    double outside = greatest + direction * SearchReach;
    double outsideGap = gap(EarthShadowAt(outside));
    int keptSide = 0;
    for (int step = 0; step < 100 && std::abs(outside - inside) > TimeTolerance; ++step) {
        const double t = outside - outsideGap * (outside - inside) / (outsideGap - insideGap);
        const double g = gap(EarthShadowAt(t));
        if (g < 0.0) {
            inside = t;
            insideGap = g;
            outsideGap = keptSide == 1 ? outsideGap / 2.0 : outsideGap;
            keptSide = 1;
        } else {
            outside = t;
            outsideGap = g;
            insideGap = keptSide == -1 ? insideGap / 2.0 : insideGap;
            keptSide = -1;
        }
        if (g == 0.0) {
            return t;
        }
    }
    return (inside + outside) / 2.0;
}

// The eclipse at a full moon, if the Moon reaches the penumbra there.
bool EclipseAt(double fullMoon, TLunarEclipse& eclipse) {
    const double latitude = moon::GeocentricMoon(sky::TerrestrialCenturies(fullMoon)).Latitude;
    if (std::abs(latitude) >= NoEclipseLatitude) {
        return false;
    }
    const double greatest = NearestApproach(fullMoon);
    const TEarthShadow shadow = EarthShadowAt(greatest);
    if (PenumbraGap(shadow) >= 0.0) {
        return false;
    }
    eclipse.UmbralMagnitude = UmbralMagnitude(shadow);
    eclipse.PenumbralMagnitude = PenumbralMagnitude(shadow);
    eclipse.Kind = TotalityGap(shadow) < 0.0 ? TLunarEclipseKind::Total
                   : UmbraGap(shadow) < 0.0  ? TLunarEclipseKind::Partial
                                             : TLunarEclipseKind::Penumbral;
    const auto pair = [&](TLunarContact begins, TLunarContact ends, TEdgeGap gap, bool has) {
        eclipse.Contacts[static_cast<std::size_t>(begins)] =
            has ? ContactTime(greatest, -1.0, gap) : NaN;
        eclipse.Contacts[static_cast<std::size_t>(ends)] =
            has ? ContactTime(greatest, +1.0, gap) : NaN;
    };
    pair(TLunarContact::PenumbralBegins, TLunarContact::PenumbralEnds, PenumbraGap, true);
    pair(TLunarContact::PartialBegins, TLunarContact::PartialEnds, UmbraGap,
         eclipse.Kind != TLunarEclipseKind::Penumbral);
    pair(TLunarContact::TotalBegins, TLunarContact::TotalEnds, TotalityGap,
         eclipse.Kind == TLunarEclipseKind::Total);
    eclipse.Contacts[static_cast<std::size_t>(TLunarContact::Greatest)] = greatest;
    return true;
}

} // namespace

std::array<double, 2> TLunarEclipse::PhaseSpan(TLunarPhase phase) const {
    switch (phase) {
    case TLunarPhase::Penumbral:
        return {Contact(TLunarContact::PenumbralBegins), Contact(TLunarContact::PenumbralEnds)};
    case TLunarPhase::Partial:
        return {Contact(TLunarContact::PartialBegins), Contact(TLunarContact::PartialEnds)};
    case TLunarPhase::Total:
        break;
    }
    return {Contact(TLunarContact::TotalBegins), Contact(TLunarContact::TotalEnds)};
}

std::vector<TLunarEclipse> LunarEclipses(double from, double to) {
    if (!(to > from) || to - from > LongestSpan || !std::isfinite(from) || !std::isfinite(to)) {
        throw std::invalid_argument(
            "a span for lunar eclipses must be finite and last up to 1000 years");
    }
    std::vector<TLunarEclipse> eclipses;
    // The greatest eclipse may fall a few hours either side of its full moon.
    const double first = from - SearchReach;
    const double last = to + SearchReach;
    for (int chunk = 0; first + chunk * PhasesChunk < last; ++chunk) {
        const double start = first + chunk * PhasesChunk;
        const double end = std::min(start + PhasesChunk, last);
        for (const moon::TPhaseInstant& phase : moon::PrincipalPhases(start, end)) {
            TLunarEclipse eclipse{};
            if (phase.Phase == moon::TPrincipalPhase::FullMoon && EclipseAt(phase.Time, eclipse) &&
                eclipse.Greatest() >= from && eclipse.Greatest() < to) {
                eclipses.push_back(eclipse);
            }
        }
    }
    return eclipses;
}

TLunarEclipse NextLunarEclipse(double after) {
    // Every eclipse season, about 173 days apart, holds at least one lunar eclipse.
    constexpr double Season = 200.0;
    const double first = std::nextafter(after, INFINITY);
    for (int season = 0;; ++season) {
        const double from = first + season * Season;
        const std::vector<TLunarEclipse> eclipses = LunarEclipses(from, from + Season);
        if (!eclipses.empty()) {
            return eclipses.front();
        }
    }
}

std::string_view LunarEclipseKindName(TLunarEclipseKind kind) {
    switch (kind) {
    case TLunarEclipseKind::Penumbral:
        return "penumbral";
    case TLunarEclipseKind::Partial:
        return "partial";
    case TLunarEclipseKind::Total:
        break;
    }
    return "total";
}

std::string_view LunarContactName(TLunarContact contact) {
    static constexpr std::array<std::string_view, LunarContactCount> Names{
        "penumbral_begins", "partial_begins", "total_begins",  "greatest",
        "total_ends",       "partial_ends",   "penumbral_ends"};
    return Names[static_cast<std::size_t>(contact)];
}

} // namespace daylit::eclipse
