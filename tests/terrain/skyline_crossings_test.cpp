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
        sky::TRiseSetTransit Crossings;
        TAboveSkyline Expected;
    };
    const TCase cases[] = {
        {"one day",
         {{0.25, None}, {0.75, None}, {None, None}, false, false},
         {{0.25, None}, {0.75, None}, 0.5}},
        {"a peak at noon",
         {{0.25, 0.55}, {0.45, 0.75}, {None, None}, false, false},
         {{0.25, 0.55}, {0.45, 0.75}, 0.4}},
        {"up across both midnights",
         {{0.7, None}, {0.2, None}, {None, None}, false, false},
         {{None, 0.7}, {0.2, None}, 0.5}},
        {"never up",
         {{None, None}, {None, None}, {None, None}, false, true},
         {{None, None}, {None, None}, 0.0}},
        {"always up",
         {{None, None}, {None, None}, {None, None}, true, false},
         {{None, None}, {None, None}, 1.0}},
    };
    for (const TCase& c : cases) {
        const TAboveSkyline above = AboveSkyline(c.Crossings, 0.0, 1.0);
        EXPECT_TRUE(Same(above.Starts.First, c.Expected.Starts.First)) << c.What;
        EXPECT_TRUE(Same(above.Starts.Second, c.Expected.Starts.Second)) << c.What;
        EXPECT_TRUE(Same(above.Ends.First, c.Expected.Ends.First)) << c.What;
        EXPECT_TRUE(Same(above.Ends.Second, c.Expected.Ends.Second)) << c.What;
        EXPECT_NEAR(above.Total, c.Expected.Total, 1e-12) << c.What;
    }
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
    const sky::TRiseSetTransit crossings = terrain::SkylineCrossings(body, 0.25, skyline, 0.0, 1.0);
    ASSERT_FALSE(std::isnan(crossings.Rise.First));
    const double t = crossings.Rise.First;
    EXPECT_NEAR(terrain::HeightOverSkyline(body(t), 0.25, skyline), 0.0, 1e-6);
    EXPECT_LT(body(t).Altitude, skyline.AltitudeAt(body(t).Azimuth) - 0.25);
    EXPECT_GT(body(t).Altitude, -1.0);
    EXPECT_TRUE(std::isnan(crossings.Set.First));
}
