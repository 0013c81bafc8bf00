// What the bounds search proves with: on a curve that moves as fast as the motion bounds
// allow, every bound must hold at every time of its stretch, and stay close enough to the curve
// to prove what the search needs.
#include "CurveBounds.h"
#include "DS03SUN.h"
#include "SunMotionBounds.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace daylit;
using namespace daylit::bounds_search;

namespace {

constexpr double TwoPi = 2.0 * 3.141592653589793;

// A day curve of sin(altitude) at the equator with 90% of the largest amplitude: its first three
// derivatives (5.7, 35.5 and 223 per day^n) sit just inside the equator's motion bounds.
double Curve(double t) {
    return 0.05 + 0.9 * std::cos(TwoPi * (t - 0.5));
}

TSample At(double t, int index = 0) {
    return TSample{index, t, 0.0, Curve(t)};
}

const TSunMotionBounds Equator = SunMotionBoundsAt(0.0);

} // namespace

TEST(CurveBounds, QuadraticMaxFindsTheLargestValueAndWhere) {
    struct TCase {
        double c0, c1, c2, xa, xb, max, at;
    };
    const TCase cases[] = {
        {0.0, 2.0, -1.0, 0.0, 3.0, 1.0, 1.0},  // concave, vertex inside
        {0.0, 2.0, -1.0, 2.0, 3.0, 0.0, 2.0},  // concave, vertex before the interval
        {0.0, -2.0, 1.0, 0.0, 3.0, 3.0, 3.0},  // convex: the larger end
        {5.0, -1.0, 0.0, 1.0, 2.0, 4.0, 1.0},  // a falling line
        {1.0, 0.0, -1.0, 0.5, 0.5, 0.75, 0.5}, // a single point
    };
    for (const TCase& c : cases) {
        double at = -1.0;
        EXPECT_DOUBLE_EQ(QuadraticMax(c.c0, c.c1, c.c2, c.xa, c.xb, at), c.max) << c.c1 << c.xa;
        EXPECT_DOUBLE_EQ(at, c.at) << c.c1 << " " << c.xa;
    }
}

TEST(CurveBounds, UpperAndLowerBoundsHoldOverTheirStretchAndStayClose) {
    struct TCase {
        const char* name;
        double t1, t2; // the evaluated samples
    };
    const TCase cases[] = {
        {"across the peak", 0.5 - 5 * SampleStepDays, 0.5 + 7 * SampleStepDays},
        {"across the trough", -3 * SampleStepDays, 9 * SampleStepDays},
        {"on the steepest flank", 0.25 - 20 * SampleStepDays, 0.25 + 20 * SampleStepDays},
        {"two samples apart", 0.37, 0.37 + 2 * SampleStepDays},
        {"a third of a day", 0.1, 0.43},
    };
    for (const TCase& c : cases) {
        const TSample p = At(c.t1);
        const TSample q = At(c.t2);
        const double a = c.t1 + SampleStepDays;
        const double b = c.t2 - SampleStepDays;
        double upperAt = 0.0;
        double lowerAt = 0.0;
        // Either order of the samples gives the same stretch.
        const double upper = UpperBound(StretchBetween(q, p, b, a), Equator, upperAt);
        const double lower = LowerBound(StretchBetween(p, q, a, b), Equator, lowerAt);
        EXPECT_GE(upperAt, a) << c.name;
        EXPECT_LE(upperAt, b) << c.name;
        EXPECT_GE(lowerAt, a) << c.name;
        EXPECT_LE(lowerAt, b) << c.name;
        double highest = -2.0;
        double lowest = 2.0;
        for (int i = 0; i <= 1000; ++i) {
            const double g = Curve(a + (b - a) * i / 1000.0);
            highest = std::max(highest, g);
            lowest = std::min(lowest, g);
        }
        EXPECT_GE(upper, highest + Es) << c.name;
        EXPECT_LE(lower, lowest - Es) << c.name;
        // No looser than the higher sample plus the curvature bound's bulge at mid-stretch.
        const double w = c.t2 - c.t1;
        const double slack = Equator.curvature * w * w / 8.0 + 2.0 * Es;
        EXPECT_LT(upper - std::max(p.sine, q.sine), slack) << c.name;
        EXPECT_LT(std::min(p.sine, q.sine) - lower, slack) << c.name;
    }
}

TEST(CurveBounds, ConcaveTopProvesTheFlanksLowerThanThePeak) {
    TConcaveTop top;
    top.Derive(At(0.5 - SampleStepDays, 9), At(0.5, 10), At(0.5 + SampleStepDays, 11), Equator);
    ASSERT_TRUE(top.valid);
    EXPECT_GT(top.kappa, 0.0);
    EXPECT_GT(top.radiusDays, 10 * SampleStepDays);
    EXPECT_TRUE(top.Covers(0.5 - top.radiusDays, 0.5 + top.radiusDays));
    EXPECT_FALSE(top.Covers(0.5, 0.5 + 1.01 * top.radiusDays));

    for (const TSample& outer : {top.left, top.right}) {
        const double side = outer.time > 0.5 ? 1.0 : -1.0;
        const double a = outer.time + side * SampleStepDays;
        const double b = 0.5 + side * top.radiusDays;
        double at = 0.0;
        const double upper = top.UpperBeyond(outer, a, b, at);
        EXPECT_LT(upper, top.mid.sine - ProofMargin);
        EXPECT_GE(std::abs(at - 0.5), std::abs(a - 0.5) - 1e-12);
        for (int i = 0; i <= 1000; ++i) {
            EXPECT_GE(upper, Curve(a + (b - a) * i / 1000.0) + Es);
        }
    }

    // Around the trough the curve bends the other way: nothing to conclude.
    TConcaveTop trough;
    trough.Derive(At(-SampleStepDays), At(0.0), At(SampleStepDays), Equator);
    EXPECT_FALSE(trough.valid);
    EXPECT_FALSE(trough.Covers(0.0, 0.0));
}
