// Random terrestrial-time Julian days for the tests that sweep the theories over centuries.
#pragma once

#include <algorithm>
#include <random>
#include <vector>

namespace daylit::testing {

// Julian days from 1800 to 2200, the same for the same seed.
inline std::vector<double> RandomDays(unsigned seed, int count) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> day(2378496.5, 2524593.5);
    std::vector<double> days(static_cast<std::size_t>(count));
    std::generate(days.begin(), days.end(), [&] { return day(random); });
    return days;
}

} // namespace daylit::testing
