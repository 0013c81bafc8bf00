/*
 * Sums a table of periodic terms into the nutation in longitude and obliquity. Many terms share
 * parts of their arguments, so at compile time each argument is split into a solar half, a lunar
 * half and a node multiple, with the distinct halves gathered once. At run time Nutation evaluates
 * the five fundamental angles, then the distinct halves, and joins them term by term through
 * stored indices. TrueObliquity adds the result to the mean obliquity.
 */
#include "Nutation.h"

#include "AngleMultiples.h"
#include "Angles.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace daylit::sky {

namespace {

struct TNutationTerm {
    // Multiples of D, M, M', F and Omega.
    int D;
    int M;
    int MoonAnomaly;
    int F;
    int Node;
    // Units of 0.0001 arcsecond, and their change per Julian century.
    double Sine;
    double SinePerCentury;
    double Cosine;
    double CosinePerCentury;
};

#include "NutationTerms.inc"

// Each term's argument: the multiples of D and M, of M' and F, then of the node.
struct THalfIndices {
    std::size_t SolarHalf; // of D and M
    std::size_t LunarHalf; // of M' and F
};

struct TArgumentHalves {
    TDistinctPairs<NutationTerms.size()> SolarHalves;
    TDistinctPairs<NutationTerms.size()> LunarHalves;
    std::array<THalfIndices, NutationTerms.size()> Terms{};
};

constexpr TArgumentHalves SplitArguments() {
    TArgumentHalves halves;
    for (std::size_t i = 0; i < NutationTerms.size(); ++i) {
        const TNutationTerm& term = NutationTerms[i];
        // Entry i holds the indices for term i, so Terms must stay in the order of NutationTerms:
        // the summing loop walks both with one index.
        halves.Terms[i] = {halves.SolarHalves.IndexOf({term.D, term.M}),
                           halves.LunarHalves.IndexOf({term.MoonAnomaly, term.F})};
    }
    return halves;
}

constexpr TArgumentHalves ArgumentHalves = SplitArguments();

} // namespace

TNutation Nutation(double T) {
    // The five polynomials are nested in T and yield degrees, turned to radians only at the end;
    // at T = 0 this one is 297.85036 degrees.
    const double D = (297.85036 + T * (445267.111480 + T * (-0.0019142 + T / 189474.0))) * Radian;
    const double M = (357.52772 + T * (35999.050340 + T * (-0.0001603 - T / 300000.0))) * Radian;
    const double moonAnomaly =
        (134.96298 + T * (477198.867398 + T * (0.0086972 + T / 56250.0))) * Radian;
    const double F = (93.27191 + T * (483202.017538 + T * (-0.0036825 + T / 327270.0))) * Radian;
    const double node = (125.04452 + T * (-1934.136261 + T * (0.0020708 + T / 450000.0))) * Radian;
    const TAngleMultiples<2> dMultiples(D);
    const TAngleMultiples<2> mMultiples(M);
    const TAngleMultiples<3> mpMultiples(moonAnomaly);
    const TAngleMultiples<2> fMultiples(F);
    const TAngleMultiples<2> nodeMultiples(node);
    double longitude = 0.0;
    double obliquity = 0.0;
    const auto solarHalves = ArgumentHalves.SolarHalves.Angles(dMultiples, mMultiples);
    const auto lunarHalves = ArgumentHalves.LunarHalves.Angles(mpMultiples, fMultiples);
    for (std::size_t i = 0; i < NutationTerms.size(); ++i) {
        const TNutationTerm& term = NutationTerms[i];
        const THalfIndices& halves = ArgumentHalves.Terms[i];
        const TSinCos argument =
            Sum(Sum(solarHalves[halves.SolarHalf], lunarHalves[halves.LunarHalf]),
                nodeMultiples.Of(term.Node));
        // Each amplitude drifts linearly with T. Longitude takes the sine and obliquity the cosine
        // of the same argument.
        longitude += (term.Sine + term.SinePerCentury * T) * argument.Sin;
        obliquity += (term.Cosine + term.CosinePerCentury * T) * argument.Cos;
    }
    // A degree has 3600 arcseconds of 10000 units each, so a sum of 36000 units becomes 0.001
    // degrees.
    constexpr double TenThousandthArcsecond = 1.0 / 36000000.0;
    return {longitude * TenThousandthArcsecond, obliquity * TenThousandthArcsecond};
}

double TrueObliquity(double T, const TNutation& nutation) {
    // The nutation must have been computed for the same T, as nothing here checks it.
    return MeanObliquity(T) + nutation.Obliquity;
}

} // namespace daylit::sky
