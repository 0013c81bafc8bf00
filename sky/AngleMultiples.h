// The sines and cosines of whole multiples of an angle by angle addition: the lunar and the
// nutation series take hundreds of arguments that are small integer combinations of five
// angles, so one sine and cosine of each angle and a few products replace a sine per term.
// Their terms share far fewer pairs of multiples (of D and M, of M' and F) than there are terms,
// so each distinct pair's sum is made once and shared by the terms that hold it.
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

// Multiples of two angles, as one half of a term's argument.
struct TMultiplePair {
    int First;
    int Second;
};

// The distinct pairs of a series' terms, gathered at compile time, up to Capacity of them.
template <std::size_t Capacity> class TDistinctPairs {
  public:
    // The pair's index, added if new.
    constexpr std::size_t IndexOf(TMultiplePair pair) {
        for (std::size_t i = 0; i < count_; ++i) {
            if (pairs_[i].First == pair.First && pairs_[i].Second == pair.Second) {
                return i;
            }
        }
        pairs_[count_] = pair;
        return count_++;
    }

    // The sine and cosine of each pair's sum of multiples, in the order of the indices.
    template <int FirstLargest, int SecondLargest>
    std::array<TSinCos, Capacity> Angles(const TAngleMultiples<FirstLargest>& first,
                                         const TAngleMultiples<SecondLargest>& second) const {
        std::array<TSinCos, Capacity> angles;
        for (std::size_t i = 0; i < count_; ++i) {
            angles[i] = Sum(first.Of(pairs_[i].First), second.Of(pairs_[i].Second));
        }
        return angles;
    }

  private:
    std::array<TMultiplePair, Capacity> pairs_{};
    std::size_t count_ = 0;
};

} // namespace daylit::sky
