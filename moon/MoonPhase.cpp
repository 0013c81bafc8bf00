#include "MoonPhase.h"

#include "Angles.h"
#include "MoonPosition.h"
#include "SunLongitude.h"
#include "TimeScales.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace daylit::moon {

namespace {

using sky::Radian;

// The Moon gains on the Sun by this many degrees a day on average.
constexpr double MeanElongationRate = 360.0 / 29.530588853;
constexpr double TimeTolerance = 1e-7; // days: under a hundredth of a second

// The Moon's ecliptic longitude less the Sun's geometric one, degrees, 0 to 360. The nutation in
// longitude shifts both alike and cancels.
double Elongation(const TEclipticMoon& moon, const TEclipticSun& sun) {
    return sky::Turn(moon.Longitude - sun.Longitude);
}

double ElongationAt(double utDays) {
    const double T = sky::TerrestrialCenturies(utDays);
    return Elongation(GeocentricMoon(T), SunEcliptic(T));
}

// The time near an estimate at which the elongation reaches a target: secant steps.
double ElongationTime(double target, double estimate) {
    double t0 = estimate;
    double f0 = sky::SignedTurn(ElongationAt(t0) - target);
    double t1 = t0 - f0 / MeanElongationRate;
    for (int i = 0; i < 20; ++i) {
        const double f1 = sky::SignedTurn(ElongationAt(t1) - target);
        const double rate = f1 == f0 ? MeanElongationRate : (f1 - f0) / (t1 - t0);
        const double next = t1 - f1 / rate;
        t0 = t1;
        f0 = f1;
        t1 = next;
        if (std::abs(t1 - t0) < TimeTolerance) {
            break;
        }
    }
    return t1;
}

} // namespace

TMoonIllumination MoonIllumination(double utDays) {
    const double T = sky::TerrestrialCenturies(utDays);
    const TEclipticMoon moon = GeocentricMoon(T);
    const TEclipticSun sun = SunEcliptic(T);
    const double elongation = Elongation(moon, sun);
    const double cosPsi = std::cos(moon.Latitude * Radian) * std::cos(elongation * Radian);
    const double psi = std::acos(cosPsi);
    const double sunKm = sun.DistanceAu * KmPerAu;
    const double phaseAngle = std::atan2(sunKm * std::sin(psi), moon.DistanceKm - sunKm * cosPsi);
    return {(1.0 + std::cos(phaseAngle)) / 2.0, elongation / 360.0, phaseAngle / Radian};
}

std::string_view MoonPhaseName(double phase) {
    static constexpr std::array<std::string_view, 8> Names{
        "New Moon",  "Waxing Crescent", "First Quarter", "Waxing Gibbous",
        "Full Moon", "Waning Gibbous",  "Last Quarter",  "Waning Crescent"};
    const double turns = phase - std::floor(phase);
    return Names[static_cast<std::size_t>(std::floor(turns * 8.0 + 0.5)) % Names.size()];
}

std::vector<TPhaseInstant> PrincipalPhases(double from, double to) {
    if (!(to > from) || to - from > 36525.0 || !std::isfinite(from) || !std::isfinite(to)) {
        throw std::invalid_argument(
            "a span for the Moon's phases must be finite and last up to 100 years");
    }
    std::vector<TPhaseInstant> phases;
    // The first quarter-turn mark after the start, then each next one.
    const double start = ElongationAt(from);
    int quarter = static_cast<int>(std::floor(start / 90.0)) + 1;
    double estimate = from + (quarter * 90.0 - start) / MeanElongationRate;
    for (;;) {
        const double target = (quarter % 4) * 90.0;
        const double t = ElongationTime(target, estimate);
        if (t >= to) {
            break;
        }
        if (t >= from) {
            phases.push_back({static_cast<TPrincipalPhase>(quarter % 4), t});
        }
        ++quarter;
        estimate = t + 90.0 / MeanElongationRate;
    }
    return phases;
}

} // namespace daylit::moon
