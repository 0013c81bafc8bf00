#include "AlmanacSunSeries.h"

#include "Angles.h"
#include "TimeScales.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <stdexcept>

namespace daylit::almanac {

namespace {

using sky::DaysPerJulianCentury;
using sky::DeltaTSeconds;
using sky::Radian;

constexpr double SecondsPerDay = 86400.0;

template <int N> TTaylorJet<N> Plus(TTaylorJet<N> a, double value) {
    a.c[0] += value;
    return a;
}

// A time's polynomial (coefficients from the lowest power) as a series, for the time
// value + rate (t - t0), by Horner's rule: each multiplication by a straight line costs a pass.
template <int N>
TTaylorJet<N> Polynomial(double value, double rate, std::initializer_list<double> coefficients) {
    const double* top = std::data(coefficients) + coefficients.size() - 1;
    TTaylorJet<N> sum = TTaylorJet<N>::Constant(*top);
    for (const double* c = top - 1; c >= std::data(coefficients); --c) {
        for (int k = N; k >= 1; --k) {
            sum.c[k] = sum.c[k] * value + sum.c[k - 1] * rate;
        }
        sum.c[0] = sum.c[0] * value + *c;
    }
    return sum;
}

// A value in degrees that may be millions of degrees, within a turn of zero before it meets the
// sines (the conversion truncates: the values stay far within its range).
double WithinATurn(double degrees) {
    return degrees - 360.0 * static_cast<double>(static_cast<long long>(degrees / 360.0));
}

template <int N> TTaylorJet<N> ReducedRadians(TTaylorJet<N> degrees) {
    degrees.c[0] = WithinATurn(degrees.c[0]);
    return Radian * degrees;
}

} // namespace

// ApparentSun (AlmanacSun.cpp) term by term, each quantity a series in (t - center).
template <int N> TAlmanacSunJets<N> AlmanacSunJetsAt(double center) {
    using Jet = TTaylorJet<N>;
    // Terrestrial time moves with universal time and Delta T's slow drift (central differences
    // over a day of the polynomial in force).
    const double year = 2000.0 + center / 365.25;
    const double yearStep = 1.0 / 365.25;
    const double deltaT = DeltaTSeconds(year);
    const double deltaTPerDay =
        (DeltaTSeconds(year + yearStep) - DeltaTSeconds(year - yearStep)) / 2.0;
    const double T = (center + deltaT / SecondsPerDay) / DaysPerJulianCentury;
    const double TRate = (1.0 + deltaTPerDay / SecondsPerDay) / DaysPerJulianCentury;
    const auto polynomial = [&](std::initializer_list<double> coefficients) {
        return Polynomial<N>(T, TRate, coefficients);
    };

    const Jet meanLongitude = polynomial({280.46646, 36000.76983, 0.0003032});
    const Jet meanAnomaly = ReducedRadians(polynomial({357.52911, 35999.05029, -0.0001537}));
    const auto [sinM, cosM] = SinCos(meanAnomaly);
    const Jet sin2M = 2.0 * (sinM * cosM);
    const Jet cos2M = Plus(-2.0 * Square(sinM), 1.0);
    const Jet sin3M = sin2M * cosM + cos2M * sinM;
    const Jet centre = polynomial({1.914602, -0.004817, -0.000014}) * sinM +
                       polynomial({0.019993, -0.000101}) * sin2M + 0.000289 * sin3M;
    const Jet node = ReducedRadians(polynomial({125.04, -1934.136}));
    const auto [sinNode, cosNode] = SinCosOfLinear<N>(node.c[0], node.c[1]);
    const Jet nutationInLongitude = -0.00478 * sinNode;
    const Jet longitude =
        ReducedRadians(Plus(meanLongitude + centre + nutationInLongitude, -0.00569));

    const Jet meanObliquity = Plus(
        (1.0 / 3600.0) * polynomial({21.448, -46.8150, -0.00059, 0.001813}), 23.0 + 26.0 / 60.0);
    const Jet obliquity = Radian * (meanObliquity + 0.00256 * cosNode);
    const auto [sinObliquity, cosObliquity] = SinCos(obliquity);
    const auto [sinLongitude, cosLongitude] = SinCos(longitude);
    const Jet rightAscension = Atan2(cosObliquity * sinLongitude, cosLongitude);

    TAlmanacSunJets<N> jets;
    jets.Center = center;
    jets.SinDeclination = sinObliquity * sinLongitude;
    jets.CosDeclination = Sqrt(Plus(-1.0 * Square(jets.SinDeclination), 1.0));

    // The mean sidereal time's turn a day is kept out of the series' value, which would lose
    // its fraction of a degree in millions of degrees.
    Jet sidereal = Polynomial<N>(center / DaysPerJulianCentury, 1.0 / DaysPerJulianCentury,
                                 {0.0, 0.0, 0.000387933, -1.0 / 38710000.0}) +
                   nutationInLongitude * cosObliquity;
    sidereal.c[0] += WithinATurn(280.46061837 + 360.98564736629 * center);
    if constexpr (N >= 1) {
        sidereal.c[1] += 360.98564736629;
    }
    jets.GreenwichHourAngle = ReducedRadians(sidereal) - rightAscension;
    jets.GreenwichHourAngle.c[0] = Radian * WithinATurn(jets.GreenwichHourAngle.c[0] / Radian);
    return jets;
}

template TAlmanacSunJets<AlmanacSeriesOrder> AlmanacSunJetsAt(double);
template TAlmanacSunJets<AlmanacSeriesOrder + 1> AlmanacSunJetsAt(double);

TAlmanacSunSeries::TAlmanacSunSeries(double from, double to) : from_(from), to_(to) {
    if (!(to > from) || to - from > AlmanacSeriesLongestSpan + 1e-9 || !std::isfinite(from) ||
        !std::isfinite(to)) {
        throw std::invalid_argument("the Sun's series are built for a span of up to 2.2 days");
    }
    jets_ = AlmanacSunJetsAt<AlmanacSeriesOrder>(0.5 * (from + to));
}

} // namespace daylit::almanac
