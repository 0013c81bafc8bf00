#include "SampleClock.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace daylit {

// Within one binade [2^e, 2^(e+1)) every double is a multiple of the spacing u = 2^(e-52). When t
// is such a multiple and the exact sum t + step stays inside the binade, rounding it to nearest
// gives t + round_u(step): the rounded step depends on t only through a tie (step's remainder
// modulo u exactly u/2, where ties-to-even looks at t's parity). So, short of a tie, every
// addition that stays inside the binade adds the same increment, n of them add n * increment,
// and that product and the final sum are exact: both are multiples of u below 2^(e+1).
int UniformSteps(double t, double step, double& increment) {
    const double magnitude = std::abs(t);
    const double stepMagnitude = std::abs(step);
    increment = 0.0;
    // Near zero the binades are narrower than a few steps: nothing to gain, walk one by one.
    if (!std::isfinite(t) || !std::isfinite(step) || stepMagnitude == 0.0 ||
        magnitude < 4.0 * stepMagnitude) {
        return 0;
    }
    // |t| >= 4 |step| keeps t normal: its binade and spacing come from its exponent bits.
    const std::uint64_t exponentBits = std::bit_cast<std::uint64_t>(t) & 0x7ff0000000000000ULL;
    const double low = std::bit_cast<double>(exponentBits);
    const double high = 2.0 * low;
    const double spacing = low * 0x1p-52;
    // |t| >= 4 |step|: t and t + step lie within a factor of two, so the difference is exact
    // (Sterbenz), and so is increment - step.
    const double first = (t + step) - t;
    if (first == 0.0 || std::abs(first - step) == 0.5 * spacing) {
        return 0;
    }
    const bool outward = (t > 0.0) == (step > 0.0);
    const double room = outward ? high - magnitude : magnitude - low;
    // Keep every exact sum a full step and two spacings inside the binade: then each of the n
    // additions rounds on the same grid, and none lands on or past the binade's edge.
    const double fit = (room - 2.0 * stepMagnitude - 2.0 * spacing) / std::abs(first);
    if (!(fit >= 1.0)) {
        return 0;
    }
    increment = first;
    // Whole steps only: the conversion truncates, which for a positive fit is its floor.
    return fit > 1e9 ? 1000000000 : static_cast<int>(fit);
}

double AdvanceBySteps(double start, double step, int count) {
    double t = start;
    while (count > 0) {
        double increment = 0.0;
        const int uniform = UniformSteps(t, step, increment);
        if (uniform > 0) {
            const int n = uniform < count ? uniform : count;
            t += n * increment;
            count -= n;
        } else {
            t += step;
            --count;
        }
    }
    return t;
}

TSampleGrid::TSampleGrid(double origin, double step) : origin_(origin), step_(step) {
    uniformEnd_ = UniformSteps(origin, step, increment_);
}

double TSampleGrid::TimeBeyondUniformRun(int k) const {
    return AdvanceBySteps(origin_ + uniformEnd_ * increment_, step_, k - uniformEnd_);
}

int TSampleGrid::FirstIndexReaching(double limit, int guess) const {
    const auto reached = [&](int k) {
        const double t = TimeAt(k);
        return step_ > 0.0 ? t >= limit : t <= limit;
    };
    int k = guess;
    while (k > 1 && reached(k - 1)) {
        --k;
    }
    while (!reached(k)) {
        ++k;
    }
    return k;
}

} // namespace daylit
