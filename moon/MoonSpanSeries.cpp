#include "MoonSpanSeries.h"

#include "Angles.h"
#include "MoonPosition.h"
#include "SiderealTime.h"
#include "TimeScales.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace daylit::moon {

namespace {

constexpr int N = TMoonSpanSeries::NodeCount;

// Clenshaw's sum of c[0]/2 + c[1] T1(x) + ... for x in [-1, 1].
double Chebyshev(const std::array<double, N>& c, double x) {
    double b1 = 0.0;
    double b2 = 0.0;
    for (int j = N - 1; j >= 1; --j) {
        const double b0 = 2.0 * x * b1 - b2 + c[j];
        b2 = b1;
        b1 = b0;
    }
    return x * b1 - b2 + 0.5 * c[0];
}

} // namespace

TMoonSpanSeries::TMoonSpanSeries(double from, double to)
    : middle_(0.5 * (from + to)), halfWidth_(0.5 * (to - from)), equationOfEquinoxes_(0.0) {
    if (!(to > from) || to - from > 2.0 || !std::isfinite(from) || !std::isfinite(to)) {
        throw std::invalid_argument("a span of the Moon's path must last up to two days");
    }
    const double middleT = sky::TerrestrialCenturies(middle_);
    const sky::TNutation nutation = sky::Nutation(middleT);
    equationOfEquinoxes_ = sky::EquationOfEquinoxes(middleT, nutation);

    std::array<TApparentMoon, N> nodes{};
    std::array<double, N> angles{};
    double previousRightAscension = 0.0;
    for (int k = 0; k < N; ++k) {
        angles[k] = std::numbers::pi * (k + 0.5) / N;
        const double t = middle_ + halfWidth_ * std::cos(angles[k]);
        const double T = sky::TerrestrialCenturies(t);
        nodes[k] = ApparentPlace(GeocentricMoon(T), T, nutation);
        // One continuous right ascension across the turn at 0 degrees.
        if (k > 0) {
            nodes[k].RightAscension =
                previousRightAscension +
                sky::SignedTurn(nodes[k].RightAscension - previousRightAscension);
        }
        previousRightAscension = nodes[k].RightAscension;
    }
    for (int j = 0; j < N; ++j) {
        double ra = 0.0;
        double dec = 0.0;
        double distance = 0.0;
        for (int k = 0; k < N; ++k) {
            const double weight = std::cos(j * angles[k]);
            ra += weight * nodes[k].RightAscension;
            dec += weight * nodes[k].Declination;
            distance += weight * nodes[k].DistanceKm;
        }
        rightAscension_[j] = 2.0 * ra / N;
        declination_[j] = 2.0 * dec / N;
        distance_[j] = 2.0 * distance / N;
    }
}

TMoonSpanSeries::TPlace TMoonSpanSeries::At(double utDays) const {
    const double x = (utDays - middle_) / halfWidth_;
    return {Chebyshev(rightAscension_, x), Chebyshev(declination_, x), Chebyshev(distance_, x)};
}

} // namespace daylit::moon
