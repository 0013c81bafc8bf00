/*
 * Fits the Moon's right ascension, declination and distance over a short span as three Chebyshev
 * series. The constructor runs the full theory at the seven nodes and turns the samples into
 * coefficients; At maps a time onto [-1, 1] and only sums the series. The node positions and
 * cosine weights are shared by all instances and built on first use.
 */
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
    // With c[0] = 2, c[1] = 1 and the rest 0, x = 0.5 leaves b1 = 1 and b2 = 0, giving 0.5 + 1 =
    // 1.5.
    double b1 = 0.0;
    double b2 = 0.0;
    for (int j = N - 1; j >= 1; --j) {
        const double b0 = 2.0 * x * b1 - b2 + c[j];
        b2 = b1;
        b1 = b0;
    }
    return x * b1 - b2 + 0.5 * c[0];
}

// Where the nodes lie on [-1, 1] and how each weighs in each coefficient: the same for every
// span, so made once.
struct TNodeWeights {
    std::array<double, N> Position;
    std::array<std::array<double, N>, N> Weight; // [coefficient][node]
};

const TNodeWeights& NodeWeights() {
    static const TNodeWeights weights = [] {
        TNodeWeights made{};
        std::array<double, N> angles{};
        for (int k = 0; k < N; ++k) {
            angles[k] = std::numbers::pi * (k + 0.5) / N;
            made.Position[k] = std::cos(angles[k]);
        }
        for (int j = 0; j < N; ++j) {
            for (int k = 0; k < N; ++k) {
                made.Weight[j][k] = std::cos(j * angles[k]);
            }
        }
        return made;
    }();
    return weights;
}

} // namespace

TMoonSpanSeries::TMoonSpanSeries(double from, double to)
    : middle_(0.5 * (from + to)), halfWidth_(0.5 * (to - from)), equationOfEquinoxes_(0.0) {
    // Negating to > from rejects NaN as well as an empty span, whose zero half-width At would
    // divide by.
    if (!(to > from) || to - from > 2.0 || !std::isfinite(from) || !std::isfinite(to)) {
        throw std::invalid_argument("a span of the Moon's path must last up to two days");
    }
    const double middleT = sky::TerrestrialCenturies(middle_);
    const sky::TNutation nutation = sky::Nutation(middleT);
    equationOfEquinoxes_ = sky::EquationOfEquinoxes(middleT, nutation);

    const TNodeWeights& weights = NodeWeights();
    std::array<TApparentMoon, N> nodes{};
    double previousRightAscension = 0.0;
    for (int k = 0; k < N; ++k) {
        const double t = middle_ + halfWidth_ * weights.Position[k];
        const double T = sky::TerrestrialCenturies(t);
        nodes[k] = ApparentPlace(GeocentricMoon(T), T, nutation);
        // One continuous right ascension across the turn at 0 degrees.
        if (k > 0) {
            // The nodes run from late to early. If one has 2 degrees and the next 358, the signed
            // step is -4 and the next is stored as -2; a jump of 356 would wreck the fit.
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
            const double weight = weights.Weight[j][k];
            ra += weight * nodes[k].RightAscension;
            dec += weight * nodes[k].Declination;
            distance += weight * nodes[k].DistanceKm;
        }
        // The same 2/N serves every coefficient, so the first is twice the mean, which Chebyshev
        // halves.
        rightAscension_[j] = 2.0 * ra / N;
        declination_[j] = 2.0 * dec / N;
        distance_[j] = 2.0 * distance / N;
    }
}

TMoonSpanSeries::TPlace TMoonSpanSeries::At(double utDays) const {
    // Times outside the span put x beyond [-1, 1], where the polynomial is no longer held to the
    // theory.
    const double x = (utDays - middle_) / halfWidth_;
    return {Chebyshev(rightAscension_, x), Chebyshev(declination_, x), Chebyshev(distance_, x)};
}

} // namespace daylit::moon
