#include "Utm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace daylit;

namespace {

// Reference positions from GeographicLib's GeoConvert 2.1.2 (Karney's series, accurate to
// nanometres): `echo LAT LON | GeoConvert -u -p 4` for the grid position and `-m` for the
// band letter. The CN Tower's is also the worked example usually published for the grid:
// 17T 630084 4833438.
struct TReferencePoint {
    double latitude;
    double longitude;
    const char* zone;
    double easting;
    double northing;
};

constexpr TReferencePoint ReferencePoints[] = {
    {-33.9, 151.0, "56H", 315073.8836, 6247131.1339},          // Sydney
    {43.642567, -79.387139, "17T", 630084.3008, 4833438.5857}, // CN Tower, Toronto
    {51.4778, -0.0015, "30U", 708213.9506, 5707224.5426},      // Greenwich, east edge of 30
    {-12.3456, -45.6789, "23L", 426189.4670, 8635136.6183},
    {0.0, 3.0, "31N", 500000.0, 0.0},                    // origin of zone 31
    {-0.000001, 3.0, "31M", 500000.0, 9999999.8895},     // just south: false northing
    {-45.0, 170.9999, "59G", 499992.1185, 5017049.5998}, // west of 171: zone 59
    {45.0, -180.0, "1T", 263553.9739, 4987329.5047},
    {-80.0, 179.999, "60C", 558112.8544, 1116916.0431}, // southern edge of the grid
    {72.0, -75.0, "18X", 500000.0, 7988932.5032},       // band X begins
    {31.9, 6.0, "32R", 216269.1858, 3533279.0174},      // zone boundary: 6 E is 32
    {60.0, -0.1, "30V", 661720.7509, 6654956.7199},
    {60.0, 4.0, "32V", 221288.7702, 6661953.0405}, // Norway: 32, not 31
    {56.0, 3.5, "32V", 157174.7309, 6219738.0222},
    {64.0, 3.0, "31W", 500000.0, 7097014.1626},     // north of the exception
    {78.0, 10.0, "33X", 384085.4751, 8663320.2014}, // Svalbard: 33, not 32
};

} // namespace

TEST(ToUtm, MatchesReferencePositionsToAMillimetre) {
    for (const auto& p : ReferencePoints) {
        const auto utm = ToUtm(p.latitude, p.longitude);
        ASSERT_TRUE(utm.has_value()) << p.latitude << " " << p.longitude;
        EXPECT_EQ(UtmZoneText(*utm), p.zone) << p.latitude << " " << p.longitude;
        EXPECT_NEAR(utm->Easting, p.easting, 0.001) << p.latitude << " " << p.longitude;
        EXPECT_NEAR(utm->Northing, p.northing, 0.001) << p.latitude << " " << p.longitude;
    }
}

TEST(ToUtm, WrapsLongitudesSoThat180IsZoneOne) {
    const auto west = ToUtm(45.0, -180.0);
    for (double longitude : {180.0, 540.0, -540.0}) {
        const auto utm = ToUtm(45.0, longitude);
        ASSERT_TRUE(utm.has_value());
        EXPECT_EQ(utm->Zone, 1) << longitude;
        EXPECT_DOUBLE_EQ(utm->Easting, west->Easting) << longitude;
    }
    EXPECT_EQ(ToUtm(45.0, 179.9999)->Zone, 60);
}

TEST(ToUtm, CoversEightySouthToJustBelowEightyFourNorth) {
    EXPECT_EQ(ToUtm(-80.0, 0.0)->Band, 'C');
    EXPECT_EQ(ToUtm(83.9999, 0.0)->Band, 'X');
    EXPECT_FALSE(ToUtm(84.0, 0.0).has_value());
    EXPECT_FALSE(ToUtm(-80.0001, 0.0).has_value());
    EXPECT_FALSE(ToUtm(90.0, 0.0).has_value());
    EXPECT_FALSE(ToUtm(-90.0, 0.0).has_value());
}

TEST(ToUtm, RejectsImpossibleLatitudesAndValuesThatAreNotFinite) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_THROW(ToUtm(90.5, 0.0), std::invalid_argument);
    EXPECT_THROW(ToUtm(-91.0, 0.0), std::invalid_argument);
    EXPECT_THROW(ToUtm(nan, 0.0), std::invalid_argument);
    EXPECT_THROW(ToUtm(0.0, inf), std::invalid_argument);
}

TEST(UtmZoneText, WritesTheZoneNumberWithoutPaddingAndTheBand) {
    EXPECT_EQ(UtmZoneText({1, 'T', 0.0, 0.0}), "1T");
    EXPECT_EQ(UtmZoneText({56, 'H', 0.0, 0.0}), "56H");
}
