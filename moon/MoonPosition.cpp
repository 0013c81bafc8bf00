/*
 * Sums the periodic terms for the Moon's geocentric ecliptic place, then turns that into apparent
 * equatorial coordinates and an hour angle. Each term's argument is split at compile time into two
 * halves held as indices, so a call computes the halves' sines and cosines first and the term
 * loops only join them by angle addition. ApparentPlace takes the nutation from its caller, which
 * lets one value serve several instants, and it passes on the equation of the equinoxes for
 * HourAngle to use.
 */
#include "MoonPosition.h"

#include "AngleMultiples.h"
#include "Angles.h"
#include "SiderealTime.h"
#include "TimeScales.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace daylit::moon {

namespace {

using sky::Radian;
using sky::TAngleMultiples;
using sky::TDistinctPairs;
using sky::TSinCos;

// One argument serves two series, its sine weighted by Longitude and its cosine by Distance. The
// four multiples are signed: D 2, M 0, MoonAnomaly -1, F 0 stands for 2D - M'.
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

// Terms with the Sun's mean anomaly M shrink with the eccentricity of the Earth's orbit: times
// E for M or -M, E squared for 2M or -2M; kept by the multiple of M from -2 to 2.
struct TEccentricityFactors {
    std::array<double, 5> ByMultiple;
    double Of(int multipleOfM) const {
        // A negative multiple wraps round to a huge unsigned value and adding 2 wraps it back, so
        // -2 gives index 0, 0 gives 2 and 2 gives 4. A multiple outside -2 to 2 would index past
        // the array.
        return ByMultiple[static_cast<std::size_t>(multipleOfM) + 2];
    }
};

constexpr double MeanDistanceKm = 385000.56;

// Each term's argument is the sum of two halves, the multiples of D and M and those of M' and F.
constexpr std::size_t TermCount = LongitudeDistanceTerms.size() + LatitudeTerms.size();

struct THalfIndices {
    std::size_t SolarHalf; // of D and M
    std::size_t LunarHalf; // of M' and F
};

// Sized for the worst case, in which no two terms share a half. The indices have meaning only with
// these two pair tables, which the longitude and latitude terms share.
struct TArgumentHalves {
    TDistinctPairs<TermCount> SolarHalves;
    TDistinctPairs<TermCount> LunarHalves;
    std::array<THalfIndices, LongitudeDistanceTerms.size()> LongitudeDistance{};
    std::array<THalfIndices, LatitudeTerms.size()> Latitude{};
};

constexpr TArgumentHalves SplitArguments() {
    TArgumentHalves halves;
    const auto split = [&](const auto& term) {
        return THalfIndices{halves.SolarHalves.IndexOf({term.D, term.M}),
                            halves.LunarHalves.IndexOf({term.MoonAnomaly, term.F})};
    };
    for (std::size_t i = 0; i < LongitudeDistanceTerms.size(); ++i) {
        halves.LongitudeDistance[i] = split(LongitudeDistanceTerms[i]);
    }
    for (std::size_t i = 0; i < LatitudeTerms.size(); ++i) {
        halves.Latitude[i] = split(LatitudeTerms[i]);
    }
    return halves;
}

constexpr TArgumentHalves ArgumentHalves = SplitArguments();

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
    // At T = 1 this is 0.9974766, so a term with M or -M loses about 0.25 percent and one with 2M
    // or -2M about 0.5 percent.
    const double E = 1.0 - T * (0.002516 + T * 0.0000074);
    const TEccentricityFactors eccentricity{{E * E, E, 1.0, E, E * E}};

    // The sines and cosines take the arguments unreduced: thousands of turns lose less than a
    // millionth of an arcsecond.
    const double lp = meanLongitude * Radian;
    const double mp = moonAnomaly * Radian;
    const double f = F * Radian;
    // The bounds 4, 2, 4 and 3 must cover the largest multiples of D, M, M' and F in the term
    // tables.
    const TAngleMultiples<4> dMultiples(D * Radian);
    const TAngleMultiples<2> mMultiples(M * Radian);
    const TAngleMultiples<4> mpMultiples(mp);
    const TAngleMultiples<3> fMultiples(f);
    const std::array<TSinCos, TermCount> solarHalves =
        ArgumentHalves.SolarHalves.Angles(dMultiples, mMultiples);
    const std::array<TSinCos, TermCount> lunarHalves =
        ArgumentHalves.LunarHalves.Angles(mpMultiples, fMultiples);
    const auto argument = [&](const THalfIndices& halves) {
        return Sum(solarHalves[halves.SolarHalf], lunarHalves[halves.LunarHalf]);
    };

    double sumLongitude = 0.0;
    double sumDistance = 0.0;
    for (std::size_t i = 0; i < LongitudeDistanceTerms.size(); ++i) {
        const TLongitudeDistanceTerm& term = LongitudeDistanceTerms[i];
        const TSinCos a = argument(ArgumentHalves.LongitudeDistance[i]);
        const double factor = eccentricity.Of(term.M);
        sumLongitude += factor * term.Longitude * a.Sin;
        sumDistance += factor * term.Distance * a.Cos;
    }
    double sumLatitude = 0.0;
    for (std::size_t i = 0; i < LatitudeTerms.size(); ++i) {
        const TLatitudeTerm& term = LatitudeTerms[i];
        sumLatitude +=
            eccentricity.Of(term.M) * term.Latitude * argument(ArgumentHalves.Latitude[i]).Sin;
    }
    // Venus (A1), Jupiter (A2) and the flattening of the Earth (L' - F); the sums and differences
    // with F and M' by angle addition.
    const TSinCos a1{std::sin(A1), std::cos(A1)};
    const TSinCos l{std::sin(lp), std::cos(lp)};
    sumLongitude += 3958.0 * a1.Sin + 1962.0 * Sum(l, fMultiples.Of(-1)).Sin + 318.0 * std::sin(A2);
    sumLatitude += -2235.0 * l.Sin + 382.0 * std::sin(A3) + 175.0 * Sum(a1, fMultiples.Of(-1)).Sin +
                   175.0 * Sum(a1, fMultiples.Of(1)).Sin + 127.0 * Sum(l, mpMultiples.Of(-1)).Sin -
                   115.0 * Sum(l, mpMultiples.Of(1)).Sin;

    // The sums are in millionths of a degree and thousandths of a kilometre: a sumLongitude of
    // 5,000,000 adds 5 degrees, a sumDistance of -20,000,000 gives 365000.56 km. The longitude can
    // leave one turn, so it is reduced.
    return {sky::Turn(meanLongitude + sumLongitude / 1e6), sumLatitude / 1e6,
            MeanDistanceKm + sumDistance / 1000.0};
}

TApparentMoon ApparentPlace(const TEclipticMoon& moon, double T, const sky::TNutation& nutation) {
    const double longitude = sky::Turn(moon.Longitude + nutation.Longitude);
    const double epsilon = sky::TrueObliquity(T, nutation) * Radian;
    const double lambda = longitude * Radian;
    const double beta = moon.Latitude * Radian;
    // Both arguments are divided by cos(beta), which is positive, so atan2 still finds the right
    // quadrant. Its result runs from -180 to 180 degrees once converted, and Turn below makes -90
    // into 270.
    const double rightAscension =
        std::atan2(std::sin(lambda) * std::cos(epsilon) - std::tan(beta) * std::sin(epsilon),
                   std::cos(lambda));
    const double declination = std::asin(std::sin(beta) * std::cos(epsilon) +
                                         std::cos(beta) * std::sin(epsilon) * std::sin(lambda));
    return {longitude,
            moon.Latitude,
            sky::Turn(rightAscension / Radian),
            declination / Radian,
            moon.DistanceKm,
            sky::EquationOfEquinoxes(T, nutation)};
}

TApparentMoon ApparentMoonAt(double T) {
    return ApparentPlace(GeocentricMoon(T), T, sky::Nutation(T));
}

TApparentMoon ApparentMoon(double utDays) {
    return ApparentMoonAt(sky::TerrestrialCenturies(utDays));
}

// The sidereal time must be apparent, since the right ascension already contains the nutation; the
// mean one would leave the equation of the equinoxes in the result. utDays has to be the instant
// the place was computed for.
double HourAngle(double utDays, const TApparentMoon& moon, double longitude) {
    return sky::LocalHourAngle(sky::ApparentSiderealTime(utDays, moon.EquationOfEquinoxes),
                               longitude, moon.RightAscension);
}

} // namespace daylit::moon
