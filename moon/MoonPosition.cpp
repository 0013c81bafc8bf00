#include "MoonPosition.h"

#include "AlmanacSun.h"

#include <array>
#include <cmath>

namespace daylit::moon {

namespace {

using almanac::Radian;

struct TLongitudeDistanceTerm {
    int D;
    int M;
    int MoonAnomaly;
    int F;
    int Longitude; // 0.000001 degree, of the sine
    int Distance;  // 0.001 km, of the cosine
};

struct TLatitudeTerm {
    int D;
    int M;
    int MoonAnomaly;
    int F;
    int Latitude; // 0.000001 degree, of the sine
};

#include "MoonTerms.inc"

// Terms with the Sun's mean anomaly M shrink with the eccentricity of the Earth's orbit:
// times E for M or -M, E squared for 2M or -2M.
double EccentricityFactor(int multipleOfM, double E) {
    return multipleOfM == 0 ? 1.0 : (multipleOfM == 1 || multipleOfM == -1) ? E : E * E;
}

constexpr double MeanDistanceKm = 385000.56;

} // namespace

TEclipticMoon GeocentricMoon(double T) {
    const double meanLongitude =
        218.3164477 +
        T * (481267.88123421 + T * (-0.0015786 + T * (1.0 / 538841.0 - T / 65194000.0)));
    const double D = 297.8501921 + T * (445267.1114034 +
                                        T * (-0.0018819 + T * (1.0 / 545868.0 - T / 113065000.0)));
    const double M = 357.5291092 + T * (35999.0502909 + T * (-0.0001536 + T / 24490000.0));
    const double moonAnomaly =
        134.9633964 + T * (477198.8675055 + T * (0.0087414 + T * (1.0 / 69699.0 - T / 14712000.0)));
    const double F = 93.2720950 + T * (483202.0175233 +
                                       T * (-0.0036539 + T * (-1.0 / 3526000.0 + T / 863310000.0)));
    const double A1 = (119.75 + 131.849 * T) * Radian;
    const double A2 = (53.09 + 479264.290 * T) * Radian;
    const double A3 = (313.45 + 481266.484 * T) * Radian;
    const double E = 1.0 - T * (0.002516 + T * 0.0000074);

    // The arguments reduced to one turn first, so that their multiples stay small.
    const double d = almanac::Turn(D) * Radian;
    const double m = almanac::Turn(M) * Radian;
    const double mp = almanac::Turn(moonAnomaly) * Radian;
    const double f = almanac::Turn(F) * Radian;
    const double lp = almanac::Turn(meanLongitude) * Radian;

    double sumLongitude = 0.0;
    double sumDistance = 0.0;
    for (const TLongitudeDistanceTerm& term : LongitudeDistanceTerms) {
        const double argument = term.D * d + term.M * m + term.MoonAnomaly * mp + term.F * f;
        const double factor = EccentricityFactor(term.M, E);
        sumLongitude += factor * term.Longitude * std::sin(argument);
        sumDistance += factor * term.Distance * std::cos(argument);
    }
    double sumLatitude = 0.0;
    for (const TLatitudeTerm& term : LatitudeTerms) {
        const double argument = term.D * d + term.M * m + term.MoonAnomaly * mp + term.F * f;
        sumLatitude += EccentricityFactor(term.M, E) * term.Latitude * std::sin(argument);
    }
    // Venus (A1), Jupiter (A2) and the flattening of the Earth (L' - F).
    sumLongitude += 3958.0 * std::sin(A1) + 1962.0 * std::sin(lp - f) + 318.0 * std::sin(A2);
    sumLatitude += -2235.0 * std::sin(lp) + 382.0 * std::sin(A3) + 175.0 * std::sin(A1 - f) +
                   175.0 * std::sin(A1 + f) + 127.0 * std::sin(lp - mp) - 115.0 * std::sin(lp + mp);

    return {almanac::Turn(meanLongitude + sumLongitude / 1e6), sumLatitude / 1e6,
            MeanDistanceKm + sumDistance / 1000.0};
}

TApparentMoon ApparentPlace(const TEclipticMoon& moon, double T, const TNutation& nutation) {
    const double longitude = almanac::Turn(moon.Longitude + nutation.Longitude);
    const double epsilon = TrueObliquity(T, nutation) * Radian;
    const double lambda = longitude * Radian;
    const double beta = moon.Latitude * Radian;
    const double rightAscension =
        std::atan2(std::sin(lambda) * std::cos(epsilon) - std::tan(beta) * std::sin(epsilon),
                   std::cos(lambda));
    const double declination = std::asin(std::sin(beta) * std::cos(epsilon) +
                                         std::cos(beta) * std::sin(epsilon) * std::sin(lambda));
    return {longitude,
            moon.Latitude,
            almanac::Turn(rightAscension / Radian),
            declination / Radian,
            moon.DistanceKm,
            nutation.Longitude * std::cos(epsilon)};
}

TApparentMoon ApparentMoonAt(double T) {
    return ApparentPlace(GeocentricMoon(T), T, Nutation(T));
}

TApparentMoon ApparentMoon(double utDays) {
    return ApparentMoonAt(almanac::TerrestrialCenturies(utDays));
}

double ApparentSiderealTime(double utDays, const TApparentMoon& moon) {
    return almanac::Turn(almanac::MeanSiderealTime(utDays) + moon.EquationOfEquinoxes);
}

} // namespace daylit::moon
