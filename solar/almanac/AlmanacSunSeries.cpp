#include "AlmanacSunSeries.h"

#include "AlmanacSun.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <stdexcept>

namespace daylit::almanac {

namespace {

constexpr double DaysPerJulianCentury = 36525.0;
constexpr double SecondsPerDay = 86400.0;

template <int N> TaylorJet<N> Plus(TaylorJet<N> a, double value) {
    a.c[0] += value;
    return a;
}

// The polynomial with these coefficients (lowest power first) of a series, by Horner's rule.
template <int N>
TaylorJet<N> Polynomial(const TaylorJet<N>& x, std::initializer_list<double> coefficients) {
    const double* top = std::data(coefficients) + coefficients.size() - 1;
    TaylorJet<N> sum = TaylorJet<N>::Constant(*top);
    for (const double* c = top - 1; c >= std::data(coefficients); --c) {
        sum = Plus(sum * x, *c);
    }
    return sum;
}

// A value in degrees that may be millions of degrees, reduced to a turn before it meets the
// sines, as the model's own arguments are.
template <int N> TaylorJet<N> ReducedRadians(TaylorJet<N> degrees) {
    degrees.c[0] = std::remainder(degrees.c[0], 360.0);
    return Radian * degrees;
}

} // namespace

// ApparentSun (AlmanacSun.cpp) term by term, each quantity a series in (t - center).
template <int N> TAlmanacSunJets<N> AlmanacSunJetsAt(double center) {
    using Jet = TaylorJet<N>;
    // Terrestrial time moves with universal time and Delta T's slow drift (central differences
    // over a day of the polynomial in force).
    const double year = 2000.0 + center / 365.25;
    const double yearStep = 1.0 / 365.25;
    const double deltaT = DeltaTSeconds(year);
    const double deltaTPerDay =
        (DeltaTSeconds(year + yearStep) - DeltaTSeconds(year - yearStep)) / 2.0;
    const Jet T = Jet::Linear((center + deltaT / SecondsPerDay) / DaysPerJulianCentury,
                              (1.0 + deltaTPerDay / SecondsPerDay) / DaysPerJulianCentury);

    const Jet meanLongitude = Polynomial(T, {280.46646, 36000.76983, 0.0003032});
    const Jet meanAnomaly = ReducedRadians(Polynomial(T, {357.52911, 35999.05029, -0.0001537}));
    const auto [sinM, cosM] = SinCos(meanAnomaly);
    const Jet sin2M = 2.0 * (sinM * cosM);
    const Jet cos2M = Plus(-2.0 * Square(sinM), 1.0);
    const Jet sin3M = sin2M * cosM + cos2M * sinM;
    const Jet centre = Polynomial(T, {1.914602, -0.004817, -0.000014}) * sinM +
                       Polynomial(T, {0.019993, -0.000101}) * sin2M + 0.000289 * sin3M;
    const Jet node = ReducedRadians(Polynomial(T, {125.04, -1934.136}));
    const auto [sinNode, cosNode] = SinCosOfLinear<N>(node.c[0], node.c[1]);
    const Jet nutationInLongitude = -0.00478 * sinNode;
    const Jet longitude =
        ReducedRadians(Plus(meanLongitude + centre + nutationInLongitude, -0.00569));

    const Jet meanObliquity = Plus(
        (1.0 / 3600.0) * Polynomial(T, {21.448, -46.8150, -0.00059, 0.001813}), 23.0 + 26.0 / 60.0);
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
    const Jet Tu = Jet::Linear(center / DaysPerJulianCentury, 1.0 / DaysPerJulianCentury);
    Jet sidereal = Square(Tu) * Polynomial(Tu, {0.000387933, -1.0 / 38710000.0}) +
                   nutationInLongitude * cosObliquity;
    sidereal.c[0] += std::fmod(280.46061837 + 360.98564736629 * center, 360.0);
    if constexpr (N >= 1) {
        sidereal.c[1] += 360.98564736629;
    }
    jets.GreenwichHourAngle = ReducedRadians(sidereal) - rightAscension;
    jets.GreenwichHourAngle.c[0] =
        std::remainder(jets.GreenwichHourAngle.c[0], 2.0 * std::numbers::pi);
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
