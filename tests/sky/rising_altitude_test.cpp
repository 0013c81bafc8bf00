// Where a body rises for an observer: the dip of the horizon and the rising altitude.
#include "RisingAltitude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using namespace daylit::sky;

TEST(RisingAltitude, HorizonDipGrowsWithTheRootOfTheHeight) {
    EXPECT_EQ(HorizonDip(0.0), 0.0);
    EXPECT_NEAR(HorizonDip(100.0), 0.353, 1e-12);
    EXPECT_THROW(HorizonDip(-1.0), std::invalid_argument);
    EXPECT_THROW(HorizonDip(NAN), std::invalid_argument);
    EXPECT_THROW(HorizonDip(INFINITY), std::invalid_argument);
}

TEST(RisingAltitude, TheDepressionAndTheDipBelowTheLevel) {
    EXPECT_EQ(RisingAltitude(StandardRefraction, 0.0), -34.0 / 60.0);
    EXPECT_NEAR(RisingAltitude(0.833, 100.0), -0.833 - 0.353, 1e-12);
    EXPECT_THROW(RisingAltitude(0.833, -1.0), std::invalid_argument);
}

} // namespace
