// The standard refraction: Bennett's formula against Meeus' worked value, solved for the
// geometric altitude, and the taper below the horizon.
#include "Refraction.h"

#include <gtest/gtest.h>

namespace {

using daylit::sky::ApparentAltitude;
using daylit::sky::BennettRefraction;

// Meeus, Astronomical Algorithms, example 16.a: at an apparent altitude of 0.5 degrees the
// refraction is 28.754 arcminutes.
TEST(Refraction, BennettsFormulaGivesMeeusWorkedValue) {
    EXPECT_NEAR(BennettRefraction(0.5) * 60.0, 28.754, 0.001);
}

// Where the formula is read, the apparent altitude less its refraction is the geometric one.
TEST(Refraction, ApparentAltitudeInvertsBennettsFormula) {
    for (const double geometric : {-1.0, -0.5, 0.0, 0.5, 5.0, 30.0, 89.0}) {
        const double apparent = ApparentAltitude(geometric);
        EXPECT_NEAR(apparent - BennettRefraction(apparent), geometric, 1e-8) << geometric;
        EXPECT_GT(apparent, geometric) << geometric;
    }
}

// Below -1 degree the refraction is held and tapers to nothing at the nadir: the apparent
// altitude runs on without a jump and never goes back, from -90 to 90.
TEST(Refraction, TapersToNothingAtTheNadirWithoutAJump) {
    EXPECT_DOUBLE_EQ(ApparentAltitude(-90.0), -90.0);
    EXPECT_NEAR(ApparentAltitude(-1.0 - 1e-9), ApparentAltitude(-1.0), 1e-8);
    double previous = -90.0;
    for (double geometric = -90.0; geometric <= 90.0; geometric += 0.01) {
        const double apparent = ApparentAltitude(geometric);
        EXPECT_GE(apparent, previous) << geometric;
        previous = apparent;
    }
}

} // namespace
