// The sines and cosines of whole multiples of an angle by angle addition: the lunar and the
// nutation series take hundreds of arguments that are small integer combinations of five
// angles, so one sine and cosine of each angle and a few products replace a sine per term.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace daylit::sky {

struct TSinCos {
    double Sin;
    double Cos;
};

// The sine and cosine of the sum of two angles.
inline TSinCos Sum(const TSinCos& a, const TSinCos& b) {
    return {a.Sin * b.Cos + a.Cos * b.Sin, a.Cos * b.Cos - a.Sin * b.Sin};
}

// Multiples -Largest to Largest of an angle in radians.
template <int Largest> class TAngleMultiples {
  public:
    explicit TAngleMultiples(double angle) {
        const TSinCos once{std::sin(angle), std::cos(angle)};
        TSinCos multiple{0.0, 1.0};
        multiples_[Largest] = multiple;
        for (int k = 1; k <= Largest; ++k) {
            multiple = Sum(multiple, once);
            multiples_[Largest + k] = multiple;
            multiples_[Largest - k] = {-multiple.Sin, multiple.Cos};
        }
    }

    // For -Largest <= multiple <= Largest.
    const TSinCos& Of(int multiple) const {
        return multiples_[static_cast<std::size_t>(multiple) + Largest];
    }

  private:
    std::array<TSinCos, 2 * Largest + 1> multiples_{};
};

} // namespace daylit::sky
