#include "DS03SUN.h"
#include "SampleClock.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

using namespace daylit;

namespace {

// Compares every time from the origin up to `count` steps with plain repeated addition.
void ExpectSameAsRepeatedAddition(double origin, double step, int count) {
    const SampleGrid grid(origin, step);
    double t = origin;
    for (int k = 0; k <= count; ++k) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(grid.TimeAt(k)), std::bit_cast<std::uint64_t>(t))
            << "origin " << origin << " step " << step << " k " << k;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(AdvanceBySteps(origin, step, k)),
                  std::bit_cast<std::uint64_t>(t))
            << "origin " << origin << " step " << step << " k " << k;
        t += step;
    }
}

} // namespace

TEST(SampleClock, ReachesTheTimesThatRepeatedAdditionReaches) {
    const double origins[] = {
        1000.0 - 2 * SampleStep,    // an ordinary noon scan
        2922000.0,                  // 9999-12-31
        -109571.0 - 2 * SampleStep, // 1601
        -0.5,                       // walks through zero, where the binades shrink to nothing
        -2 * SampleStep,            // day 0's noon scan
        1.0 / 4096,                 // the binade in which the step's last bit makes ties
        1024.0 - 0.6,               // crosses 1024 upward
        -1024.4,                    // crosses 1024 in magnitude, toward zero
        65535.7,
        -1048576.3,
        9.99e6,
        1234.5678,
    };
    for (double origin : origins) {
        ExpectSameAsRepeatedAddition(origin, SampleStep, 2 * 2881);
        ExpectSameAsRepeatedAddition(origin, -SampleStep, 2 * 2881);
    }
}

TEST(SampleClock, AddsOneIncrementPerStepWithinABinade) {
    double increment = 0.0;
    const int steps = UniformSteps(1500.0, SampleStep, increment);
    // [1024, 2048) holds about 1.5 million steps from 1500 on; each adds the same rounded step.
    EXPECT_GT(steps, 1000000);
    EXPECT_EQ(increment, (1500.0 + SampleStep) - 1500.0);
    EXPECT_NE(increment, SampleStep);
    // Right below a power of two, or next to zero, there is nothing to skip.
    EXPECT_EQ(UniformSteps(2048.0 - SampleStep / 2, SampleStep, increment), 0);
    EXPECT_EQ(UniformSteps(SampleStep, SampleStep, increment), 0);
}
