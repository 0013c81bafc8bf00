#include "AlignmentSearch.h"

#include "Angles.h"
#include "Refraction.h"
#include "RisingAltitude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace daylit::align {
namespace {

constexpr double Second = 1.0 / 86400.0;

// A body that circles the horizon once a day at a fixed altitude of 10 degrees, due east at a
// quarter past each day's start.
TSight Circling(double t) {
    return {sky::Turn(360.0 * t), 10.0, 0.25};
}

// A body that rises due east and sets due west, 30 degrees at its highest, once a day.
TSight Arching(double t) {
    return {sky::Turn(360.0 * t), -30.0 * std::cos(2.0 * std::numbers::pi * t), 0.25};
}

struct TPassageCase {
    double AltitudeOffset; // of the target above the body's apparent path, degrees
    std::optional<double> Tolerance;
    int Expected; // passages in three days
};

TEST(AlignmentSearch, PassagesWithinTheToleranceOnly) {
    const double pathAltitude = sky::ApparentAltitude(10.0);
    for (const TPassageCase& c :
         {TPassageCase{0.1, std::nullopt, 3}, TPassageCase{-0.2, std::nullopt, 3},
          TPassageCase{0.3, std::nullopt, 0}, TPassageCase{0.3, 0.5, 3},
          TPassageCase{1.2, 1.0, 0}}) {
        SCOPED_TRACE(c.AltitudeOffset);
        const TAlignmentRules rules{
            {90.0, pathAltitude + c.AltitudeOffset, false}, c.Tolerance, 0.0};
        const auto found = FindAlignments(Circling, rules, 0.0, 3.0);
        ASSERT_EQ(found.size(), static_cast<std::size_t>(c.Expected));
        for (std::size_t day = 0; day < found.size(); ++day) {
            EXPECT_EQ(found[day].Kind, TAlignmentKind::Passage);
            EXPECT_NEAR(found[day].UtDays, static_cast<double>(day) + 0.25, 0.5 * Second);
            EXPECT_NEAR(found[day].Miss, std::abs(c.AltitudeOffset), 1e-4);
            EXPECT_NEAR(found[day].Azimuth, 90.0, 0.01);
        }
    }
}

TEST(AlignmentSearch, APassageAtTheRangesEndIsNotOne) {
    const TAlignmentRules rules{{90.0, sky::ApparentAltitude(10.0), false}, std::nullopt, 0.0};
    EXPECT_TRUE(FindAlignments(Circling, rules, 0.25, 1.0).empty());
    EXPECT_EQ(FindAlignments(Circling, rules, 0.2, 1.0).size(), 1U);
}

struct TRiseSetCase {
    double Bearing;
    double Dip;
    TAlignmentKind Kind;
};

TEST(AlignmentSearch, RisesAndSetsOnTheBearing) {
    for (const TRiseSetCase& c : {TRiseSetCase{90.0, 0.0, TAlignmentKind::Rise},
                                  TRiseSetCase{270.0, 0.0, TAlignmentKind::Set},
                                  TRiseSetCase{89.0, 0.5, TAlignmentKind::Rise}}) {
        SCOPED_TRACE(c.Bearing);
        const TAlignmentRules rules{{c.Bearing, 0.0, true}, 2.5, c.Dip};
        const auto found = FindAlignments(Arching, rules, 0.0, 2.0);
        ASSERT_EQ(found.size(), 2U);
        // The upper limb at the refraction's altitude below the horizon, lowered by the dip.
        const double centre = -(sky::StandardRefraction + 0.25) - c.Dip;
        const double rise = std::acos(-centre / 30.0) / (2.0 * std::numbers::pi);
        for (std::size_t day = 0; day < 2; ++day) {
            const double expected =
                static_cast<double>(day) + (c.Kind == TAlignmentKind::Rise ? rise : 1.0 - rise);
            EXPECT_EQ(found[day].Kind, c.Kind);
            EXPECT_NEAR(found[day].UtDays, expected, 0.5 * Second);
            EXPECT_NEAR(found[day].Miss,
                        std::abs(sky::SignedTurn(360.0 * (expected - day) - c.Bearing)), 1e-3);
        }
    }
    // Rises 1.56 degrees north of east miss a target within a degree of east.
    const TAlignmentRules narrow{{90.0, 0.0, true}, 1.0, 0.0};
    EXPECT_TRUE(FindAlignments(Arching, narrow, 0.0, 2.0).empty());
}

TEST(AlignmentSearch, RefusesABadToleranceOrSpan) {
    const TTargetDirection target{90.0, 10.0, false};
    for (const double tolerance : {0.0, -1.0, 10.5, std::nan("")}) {
        EXPECT_THROW(FindAlignments(Circling, {target, tolerance, 0.0}, 0.0, 1.0),
                     std::invalid_argument);
    }
    EXPECT_NO_THROW(FindAlignments(Circling, {target, 10.0, 0.0}, 0.0, 1.0));
    EXPECT_THROW(FindAlignments(Circling, {target, std::nullopt, 0.0}, 1.0, 1.0),
                 std::invalid_argument);
    EXPECT_THROW(FindAlignments(Circling, {target, std::nullopt, 0.0}, 0.0, std::nan("")),
                 std::invalid_argument);
}

TEST(AlignmentSearch, AngleBetweenDirections) {
    EXPECT_NEAR(AngleBetween(10.0, 0.0, 20.0, 0.0), 10.0, 1e-12);
    EXPECT_NEAR(AngleBetween(359.5, 5.0, 0.5, 5.0), std::cos(5.0 * sky::Radian), 1e-4);
    EXPECT_NEAR(AngleBetween(0.0, 90.0, 180.0, 80.0), 10.0, 1e-12);
    EXPECT_DOUBLE_EQ(AngleBetween(123.0, 45.0, 123.0, 45.0), 0.0);
}

} // namespace
} // namespace daylit::align
