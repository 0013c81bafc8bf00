/*
 * Checks that a profile accepts bearings in any order, interpolates altitude linearly round the
 * full circle, and throws on samples that form no skyline.
 */
#include "HorizonProfile.h"

#include <gtest/gtest.h>

#include <stdexcept>

using daylit::terrain::THorizonProfile;
using daylit::terrain::THorizonSample;

TEST(HorizonProfile, InterpolatesBetweenBearingsAndAcrossNorth) {
    const THorizonProfile profile({{90.0, 4.0, 0.0}, {350.0, 2.0, 0.0}, {10.0, 6.0, 0.0}});
    struct Case {
        double Azimuth;
        double Altitude;
    };
    // North lies halfway from 350 to 10, so its altitude is (2 + 6) / 2 = 4; -10 wraps to 350.
    const Case cases[] = {
        {90.0, 4.0},  {50.0, 5.0},  {0.0, 4.0},   {360.0, 4.0},
        {-10.0, 2.0}, {355.0, 3.0}, {220.0, 3.0}, {10.0, 6.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(profile.AltitudeAt(c.Azimuth), c.Altitude, 1e-12) << c.Azimuth;
    }
    EXPECT_DOUBLE_EQ(profile.HighestAltitude(), 6.0);
    // 358 is 8 degrees from 350 but 12 from 10 across north.
    EXPECT_DOUBLE_EQ(profile.NearestSample(358.0).Azimuth, 350.0);
    EXPECT_DOUBLE_EQ(profile.NearestSample(3.0).Azimuth, 10.0);
}

TEST(HorizonProfile, OneBearingIsLevelAllRound) {
    const THorizonProfile profile({{120.0, 1.5, 0.0}});
    EXPECT_DOUBLE_EQ(profile.AltitudeAt(300.0), 1.5);
}

TEST(HorizonProfile, RefusesWhatCannotBeASkyline) {
    // Azimuth 360 is refused because north is written as 0; a repeated bearing is refused too.
    const std::vector<std::vector<THorizonSample>> bad = {
        {},
        {{360.0, 1.0, 0.0}},
        {{-1.0, 1.0, 0.0}},
        {{10.0, 91.0, 0.0}},
        {{10.0, 1.0, 0.0}, {10.0, 2.0, 0.0}},
    };
    for (const auto& samples : bad) {
        EXPECT_THROW(THorizonProfile{samples}, std::invalid_argument);
    }
}
