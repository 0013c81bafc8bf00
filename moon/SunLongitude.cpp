/*
 * Sums cosine series for the Earth's longitude about the Sun and for the distance of the
 * Earth-Moon barycentre from it. SunEcliptic turns the longitude half a circle and takes its
 * distance from an ellipse instead of the series; ApparentSunLongitude builds on it by adding
 * aberration and nutation.
 */
#include "SunLongitude.h"

#include "Angles.h"
#include "Nutation.h"

#include <array>
#include <cmath>
#include <span>

namespace daylit::moon {

namespace {

struct TVsopTerm {
    double Amplitude;
    double Phase;
    double Frequency;
};

#include "EarthLongitudeTerms.inc"
#include "EarthRadiusTerms.inc"

double Series(std::span<const TVsopTerm> terms, double tau) {
    double sum = 0.0;
    for (const TVsopTerm& term : terms) {
        sum += term.Amplitude * std::cos(term.Phase + term.Frequency * tau);
    }
    return sum;
}

constexpr double Arcsecond = 1.0 / 3600.0;

} // namespace

TEclipticSun SunEcliptic(double T) {
    using sky::Radian;
    const double tau = T / 10.0; // Julian millennia
    // Nested in powers of tau, the table sums are in 1e-8 radian: a total of 1e8 is one radian,
    // about 57.3 degrees.
    const double earth =
        (Series(L0, tau) +
         tau *
             (Series(L1, tau) +
              tau * (Series(L2, tau) +
                     tau * (Series(L3, tau) + tau * (Series(L4, tau) + tau * Series(L5, tau)))))) /
        1e8 / Radian;
    const double geometric = earth + 180.0 - 0.09033 * Arcsecond;

    // The Kepler ellipse's radius at this longitude: the eccentricity (25.4) and the longitude
    // of the Earth's perihelion (table 31.A), turned half a circle for the Sun's perigee.
    const double e = 0.016708634 - T * (0.000042037 + T * 0.0000001267);
    const double perigee = 282.93735 + T * (1.71946 + T * 0.00046);
    const double trueAnomaly = (geometric - perigee) * Radian;
    // At T = 0 the distance is about 0.98329 at the perigee, where the cosine is 1, and about
    // 1.01671 half a turn away.
    const double distance = 1.000001018 * (1.0 - e * e) / (1.0 + e * std::cos(trueAnomaly));

    return {sky::Turn(geometric), distance};
}

double ApparentSunLongitude(double T) {
    const TEclipticSun sun = SunEcliptic(T);
    // The aberration needs the distance, hence the whole place first; the sum may fall below 0 or
    // pass 360, so it is reduced again.
    return sky::Turn(sun.Longitude + SunAberration(sun.DistanceAu) + sky::Nutation(T).Longitude);
}

double BarycentreSunDistance(double T) {
    const double tau = T / 10.0;
    return (Series(R0, tau) +
            tau * (Series(R1, tau) +
                   tau * (Series(R2, tau) + tau * (Series(R3, tau) + tau * Series(R4, tau))))) /
           1e8;
}

double SunAberration(double distanceAu) {
    return -20.4898 * Arcsecond / distanceAu;
}

} // namespace daylit::moon
