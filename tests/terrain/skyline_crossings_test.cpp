#include "SkylineCrossings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace daylit;
using daylit::terrain::AboveSkyline;
using daylit::terrain::TAboveSkyline;

namespace {

const double None = std::nan("");

bool Same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::abs(a - b) < 1e-12;
}

} // namespace

// The intervals above the skyline from a span's crossings, the span running from 0 to 1.
TEST(SkylineCrossings, IntervalsFromTheCrossings) {
    struct TCase {
        std::string What;
        terrain::TSkylineCrossings Crossings;
        TAboveSkyline Expected;
    };
    const TCase cases[] = {
        {"one day", {{0.25}, {0.75}, false}, {{0.25}, {0.75}, 0.5}},
        {"a peak at noon", {{0.25, 0.55}, {0.45, 0.75}, false}, {{0.25, 0.55}, {0.45, 0.75}, 0.4}},
        {"three peaks",
         {{0.25, 0.4, 0.6}, {0.3, 0.5, 0.75}, false},
         {{0.25, 0.4, 0.6}, {0.3, 0.5, 0.75}, 0.3}},
        {"up across both midnights", {{0.7}, {0.2}, true}, {{None, 0.7}, {0.2, None}, 0.5}},
        {"never up", {{}, {}, false}, {{}, {}, 0.0}},
        {"always up", {{}, {}, true}, {{None}, {None}, 1.0}},
    };
    for (const TCase& c : cases) {
        const TAboveSkyline above = AboveSkyline(c.Crossings, 0.0, 1.0);
        ASSERT_EQ(above.Starts.size(), c.Expected.Starts.size()) << c.What;
        ASSERT_EQ(above.Ends.size(), c.Expected.Ends.size()) << c.What;
        for (std::size_t i = 0; i < above.Starts.size(); ++i) {
            EXPECT_TRUE(Same(above.Starts[i], c.Expected.Starts[i])) << c.What << " " << i;
            EXPECT_TRUE(Same(above.Ends[i], c.Expected.Ends[i])) << c.What << " " << i;
        }
        EXPECT_NEAR(above.Total, c.Expected.Total, 1e-12) << c.What;
    }
}

// A body that climbs steadily along the horizon past three narrow peaks, each reaching a degree
// higher than the body stands as it passes: every one of the three risings and settings is found
// and the time above the skyline adds up over all four intervals.
TEST(SkylineCrossings, ThreePeaksKeepEveryCrossing) {
    // The body: altitude 2 degrees all day, azimuth from 60 to 300 over the span.
    const terrain::TBodyPlaceAt body = [](double t) {
        return terrain::TBodyPlace{2.0, 60.0 + 240.0 * t};
    };
    // Peaks of 6 degrees, 20 degrees wide at the foot, at azimuths 120, 180 and 240 (times 0.25,
    // 0.5 and 0.75); 0 between them.
    const terrain::THorizonProfile skyline({{0.0, 0.0, 0.0},
                                            {110.0, 0.0, 0.0},
                                            {120.0, 6.0, 0.0},
                                            {130.0, 0.0, 0.0},
                                            {170.0, 0.0, 0.0},
                                            {180.0, 6.0, 0.0},
                                            {190.0, 0.0, 0.0},
                                            {230.0, 0.0, 0.0},
                                            {240.0, 6.0, 0.0},
                                            {250.0, 0.0, 0.0}});
    const terrain::TSkylineCrossings crossings =
        terrain::SkylineCrossings(body, 0.0, skyline, 0.0, 1.0);
    ASSERT_EQ(crossings.Sets.size(), 3u);
    ASSERT_EQ(crossings.Rises.size(), 3u);
    EXPECT_TRUE(crossings.UpAtStart);
    const double peaks[] = {0.25, 0.5, 0.75};
    double behind = 0.0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(crossings.Sets[i], peaks[i]) << i;
        EXPECT_GT(crossings.Rises[i], peaks[i]) << i;
        EXPECT_NEAR(crossings.Rises[i] - peaks[i], peaks[i] - crossings.Sets[i], 1e-6) << i;
        behind += crossings.Rises[i] - crossings.Sets[i];
    }
    const TAboveSkyline above = AboveSkyline(crossings, 0.0, 1.0);
    ASSERT_EQ(above.Starts.size(), 4u);
    EXPECT_TRUE(std::isnan(above.Starts[0]));
    EXPECT_TRUE(std::isnan(above.Ends[3]));
    EXPECT_NEAR(above.Total, 1.0 - behind, 1e-9);
}

// A body whose altitude climbs a degree an hour from -5 at the span's start while its azimuth
// turns 15 degrees an hour from 90, against a skyline that climbs from 0 in the east to 4 in the
// south: it clears the skyline where its lifted, refracted altitude meets it, with its geometric
// altitude still below the skyline's.
TEST(SkylineCrossings, FindsTheCrossingOnTheSkyline) {
    const terrain::THorizonProfile skyline(
        {{0.0, 0.0, 0.0}, {90.0, 0.0, 0.0}, {180.0, 4.0, 0.0}, {270.0, 0.0, 0.0}});
    const terrain::TBodyPlaceAt body = [](double t) {
        return terrain::TBodyPlace{-5.0 + 24.0 * t, 90.0 + 360.0 * t};
    };
    const terrain::TSkylineCrossings crossings =
        terrain::SkylineCrossings(body, 0.25, skyline, 0.0, 1.0);
    ASSERT_EQ(crossings.Rises.size(), 1u);
    const double t = crossings.Rises[0];
    EXPECT_NEAR(terrain::HeightOverSkyline(body(t), 0.25, skyline), 0.0, 1e-6);
    EXPECT_LT(body(t).Altitude, skyline.AltitudeAt(body(t).Azimuth) - 0.25);
    EXPECT_GT(body(t).Altitude, -1.0);
    EXPECT_TRUE(crossings.Sets.empty());
}

// A body at 5 degrees turning a degree of azimuth in six minutes past a feature a degree wide
// that lies whole between two ten-minute samples: a notch in a 10-degree ridge it shines through,
// and a 10-degree peak on a flat skyline it passes behind. Each crossing is found, on the skyline.
TEST(SkylineCrossings, FindsAFeatureNarrowerThanTheStep) {
    struct TCase {
        std::string What;
        double Around;  // the skyline's altitude away from the feature
        double Feature; // its altitude at its middle, 180.85
        bool RisesFirst;
    };
    const terrain::TBodyPlaceAt body = [](double t) {
        return terrain::TBodyPlace{5.0, 60.0 + 240.0 * t};
    };
    for (const TCase& c : {TCase{"notch", 10.0, 0.0, true}, TCase{"peak", 0.0, 10.0, false}}) {
        const terrain::THorizonProfile skyline({{0.0, c.Around, 0.0},
                                                {90.0, c.Around, 0.0},
                                                {180.35, c.Around, 0.0},
                                                {180.85, c.Feature, 0.0},
                                                {181.35, c.Around, 0.0},
                                                {270.0, c.Around, 0.0}});
        const terrain::TSkylineCrossings crossings =
            terrain::SkylineCrossings(body, 0.0, skyline, 0.0, 1.0);
        ASSERT_EQ(crossings.Rises.size(), 1u) << c.What;
        ASSERT_EQ(crossings.Sets.size(), 1u) << c.What;
        EXPECT_EQ(crossings.Rises[0] < crossings.Sets[0], c.RisesFirst) << c.What;
        for (const double t : {crossings.Rises[0], crossings.Sets[0]}) {
            EXPECT_NEAR(terrain::HeightOverSkyline(body(t), 0.0, skyline), 0.0, 1e-6) << c.What;
            EXPECT_NEAR(body(t).Azimuth, 180.85, 0.5) << c.What;
        }
    }
}
