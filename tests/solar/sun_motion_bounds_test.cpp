/*
 * Tests the limits that SunMotionBoundsAt puts on how fast the sine of the Sun's altitude can
 * change, and the allowance for rounding in the computed altitude. The first test estimates three
 * derivatives from closely spaced samples of the model and divides them by the bounds. The second
 * evaluates the same formulas in long double and takes the difference as the rounding error. Both
 * draw from fixed seeds over the whole span of day numbers, so a change to the model's formulas
 * has to be repeated in the extended version here.
 */
#include "DS03SUN.h"
#include "SunMotionBounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace daylit;

namespace {

// The bounds and the allowance apply to the sine of the altitude, not to the angle, so the model's
// degrees are converted back first.
double AltitudeSine(double t, double zone, double lat, double lon) {
    return std::sin(ToRadians(SunAltitude(t, zone, lat, lon)));
}

// The model of SunAltitude evaluated in extended precision: the yardstick for its rounding.
long double ExtendedAltitudeSine(long double t, long double zone, long double lat,
                                 long double lon) {
    const long double pi = 3.141592653589793238462643383279502884L;
    const auto rad = [&](long double x) { return x * pi / 180; };
    const auto deg = [&](long double x) { return x * 180 / pi; };
    const auto rev = [](long double x) {
        long double r = x - truncl(x / 360) * 360;
        return r < 0 ? r + 360 : r;
    };
    const long double w = 282.9404L + 4.70935e-5L * t;
    const long double e = 0.016709L - 1.151e-9L * t;
    const long double m = rev(356.047L + 0.9856002585L * t);
    const long double ecl = 23.4393L - 3.563e-7L * t;
    const long double l = rev(w + m);
    // One direct correction takes the mean anomaly to the eccentric anomaly, with no iteration. It
    // has to stay this approximation: a more exact solution would make the test measure the
    // formula's error instead of rounding.
    const long double ea = m + 57.29577951308232L * e * sinl(rad(m)) * (1 + e * cosl(rad(m)));
    const long double x = cosl(rad(ea)) - e;
    const long double y = sinl(rad(ea)) * sqrtl(1 - e * e);
    const long double r = sqrtl(x * x + y * y);
    const long double lambda = rev(deg(atan2l(y, x)) + w);
    const long double xe = r * cosl(rad(lambda));
    const long double ye = r * sinl(rad(lambda)) * cosl(rad(ecl));
    const long double ze = r * sinl(rad(lambda)) * sinl(rad(ecl));
    const long double ra = deg(atan2l(ye, xe));
    const long double dec = deg(atan2l(ze, sqrtl(xe * xe + ye * ye)));
    // Only the fractions of the day and the zone count, since whole days turn the hour angle by
    // full circles. For t = 1000.5 and a zone of 10 / 24 this gives (0.5 - 0.4167) * 24, about 2
    // hours.
    const long double ut = ((t - truncl(t)) - (zone - truncl(zone))) * 24;
    // The sum is formed in hours, 15 degrees each, and turned back into degrees. It needs no
    // reduction to one turn because only its cosine is used.
    const long double ha = (l / 15 + 12 + ut + lon / 15 - ra / 15) * 15;
    return cosl(rad(ha)) * cosl(rad(dec)) * cosl(rad(lat)) + sinl(rad(dec)) * sinl(rad(lat));
}

} // namespace

// The bounds search leaves samples out on the strength of these bounds: sample the model over the
// whole range of day numbers they claim and at every latitude, including the poles.
TEST(SunMotionBounds, HoldForTheModelAcrossTheirRange) {
    std::mt19937_64 random(20020621);
    std::uniform_real_distribution<double> latitude(-90, 90), longitude(-180, 180),
        day(-MotionBoundsDayLimit, MotionBoundsDayLimit), zone(-0.5, 0.6);
    const double h = 0.004; // days: small enough for the differences, large against rounding
    double slope = 0, curvature = 0, jerk = 0;
    for (int i = 0; i < 20000; ++i) {
        // Every fourth latitude is 90.0 to 89.4 degrees in steps of 0.1, north or south by the
        // sign of the draw, because a uniform draw would seldom land this close to a pole.
        const double lat =
            i % 4 == 0 ? std::copysign(90.0 - i % 7 * 0.1, latitude(random)) : latitude(random);
        const double lon = longitude(random), t = day(random), z = zone(random);
        double g[5];
        for (int j = 0; j < 5; ++j) {
            // The five samples are centred on t, with g[2] at t itself and the outer ones 0.008
            // days away.
            g[j] = AltitudeSine(t + (j - 2) * h, z, lat, lon);
        }
        const TSunMotionBounds bounds = SunMotionBoundsAt(lat);
        // Dividing by the bound for this latitude puts all places on one scale, where 1 means the
        // bound is reached.
        slope = std::max(slope, std::abs(g[3] - g[1]) / (2 * h) / bounds.slope);
        curvature =
            std::max(curvature, std::abs(g[3] - 2 * g[2] + g[1]) / (h * h) / bounds.curvature);
        // The third difference is the most sensitive to rounding: errors of 1e-11 in the samples,
        // weighted 1, 2, 2 and 1 and divided by 2 * h^3 = 1.28e-7, grow to at most about 0.0005.
        jerk = std::max(jerk, std::abs(g[4] - 2 * g[3] + 2 * g[1] - g[0]) / (2 * h * h * h) /
                                  bounds.jerk);
    }
    // Each quotient is an average of its derivative over the sampled stretch, so it can understate
    // the peak but, rounding aside, not exceed it. The limits therefore sit slightly below 1.
    EXPECT_LT(slope, 0.99);
    EXPECT_LT(curvature, 0.98);
    EXPECT_LT(jerk, 0.97);
}

TEST(SunMotionBounds, RoundingAllowanceCoversTheComputedAltitude) {
    // Where long double is no wider than double, the reference would carry rounding errors of the
    // same size and the difference would prove nothing.
    if (std::numeric_limits<long double>::digits <= std::numeric_limits<double>::digits) {
        GTEST_SKIP() << "needs a long double wider than double";
    }
    std::mt19937_64 random(19991231);
    std::uniform_real_distribution<double> latitude(-90, 90), longitude(-180, 180),
        day(-MotionBoundsDayLimit, MotionBoundsDayLimit), zone(-0.5, 0.6);
    double worst = 0;
    for (int i = 0; i < 20000; ++i) {
        const double lat = latitude(random), lon = longitude(random), t = day(random),
                     z = zone(random);
        const long double exact = ExtendedAltitudeSine(t, z, lat, lon);
        // The sine is taken in long double so that the difference holds the error of SunAltitude
        // and not that of a second rounding here.
        const long double computed =
            sinl(SunAltitude(t, z, lat, lon) * 3.141592653589793238462643383279502884L / 180);
        worst = std::max(worst, static_cast<double>(fabsl(computed - exact)));
    }
    // About 1e-11 at the far ends of the range, a hundred times inside the allowance.
    EXPECT_LT(worst, AltitudeSineRounding / 20);
}
