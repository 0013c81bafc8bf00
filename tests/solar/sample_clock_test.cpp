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
    const TSampleGrid grid(origin, step);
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
    // In [8192, 16384) doubles lie 2^-39 apart, so every sum with a step of 1 + 2^-40 is a
    // rounding tie. From an odd multiple of 2^-39 the first tie goes to even upward (adding
    // 1 + 2^-39), every later one downward (adding 1): no single increment fits all steps.
    const double spacing = std::ldexp(1.0, -39);
    const double tieStep = 1.0 + spacing / 2;
    const struct {
        double origin;
        double step;
    } cases[] = {
        {1000.0 - 2 * SampleStepDays, SampleStepDays},    // an ordinary noon scan
        {2922000.0, SampleStepDays},                      // 9999-12-31
        {-109571.0 - 2 * SampleStepDays, SampleStepDays}, // 1601
        {-0.5, SampleStepDays}, // walks through zero, where the binades shrink to nothing
        {-2 * SampleStepDays, SampleStepDays}, // day 0's noon scan
        {1.0 / 4096, SampleStepDays},          // next to zero, where t is under four steps
        {1024.0 - 0.6, SampleStepDays},        // crosses 1024 upward
        {-1024.4, SampleStepDays},             // crosses 1024 in magnitude, toward zero
        {65535.7, SampleStepDays},
        {-1048576.3, SampleStepDays},
        {9.99e6, SampleStepDays},
        {1234.5678, SampleStepDays},
        {8192.5 + spacing, tieStep},
    };
    for (const auto& c : cases) {
        ExpectSameAsRepeatedAddition(c.origin, c.step, 2 * 2881);
        ExpectSameAsRepeatedAddition(c.origin, -c.step, 2 * 2881);
    }
}

TEST(SampleClock, AddsOneIncrementPerStepWithinABinade) {
    double increment = 0.0;
    const int steps = UniformSteps(1500.0, SampleStepDays, increment);
    // [1024, 2048) holds about 1.5 million steps from 1500 on; each adds the same rounded step.
    EXPECT_GT(steps, 1000000);
    EXPECT_EQ(increment, (1500.0 + SampleStepDays) - 1500.0);
    EXPECT_NE(increment, SampleStepDays);
    // Right below a power of two, or next to zero, there is nothing to skip.
    EXPECT_EQ(UniformSteps(2048.0 - SampleStepDays / 2, SampleStepDays, increment), 0);
    EXPECT_EQ(UniformSteps(SampleStepDays, SampleStepDays, increment), 0);
}
