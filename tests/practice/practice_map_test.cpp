/*
 * Checks the practice map from the click to the final message: pixels to coordinates and back, the
 * land outlines, the report made for a position, and the text and exit code of a send. The
 * outlines are tested with a point-in-polygon helper defined here, which asks whether known cities
 * and oceans fall on the right side. The report tests start from MapClickReport, whose result
 * DescribeReport then puts into words.
 */
#include "MapGrid.h"
#include "PracticeReport.h"
#include "SendOutcome.h"
#include "WorldOutline.h"

#include <gtest/gtest.h>

using namespace daylit;

TEST(MapGrid, PixelCentresSpanTheWorld) {
    // At 720 by 360 a pixel is half a degree wide, so its centre lies 0.25 degrees inside its
    // edge: 90 - 0.25 = 89.75. Rows count southwards from the north pole.
    const TGeoPoint topLeft = PixelToGeo({0, 0}, 720, 360);
    EXPECT_DOUBLE_EQ(topLeft.Latitude, 89.75);
    EXPECT_DOUBLE_EQ(topLeft.Longitude, -179.75);
    const TGeoPoint bottomRight = PixelToGeo({719, 359}, 720, 360);
    EXPECT_DOUBLE_EQ(bottomRight.Latitude, -89.75);
    EXPECT_DOUBLE_EQ(bottomRight.Longitude, 179.75);
}

TEST(MapGrid, APointFallsInThePixelWhoseCentreIsNearest) {
    for (const TGeoPoint point : {TGeoPoint{-33.9, 151.0}, TGeoPoint{51.5, -0.1},
                                  TGeoPoint{0.0, 0.0}, TGeoPoint{-89.9, 179.9}}) {
        const TGeoPoint centre = PixelToGeo(GeoToPixel(point, 720, 360), 720, 360);
        // The bound is half a pixel and includes equality: latitude 0 and longitude 151 lie on
        // pixel edges, exactly 0.25 from the centres on either side.
        EXPECT_LE(std::abs(centre.Latitude - point.Latitude), 0.25);
        EXPECT_LE(std::abs(centre.Longitude - point.Longitude), 0.25);
    }
    // The right and bottom edges belong to the last pixel, not one outside the map.
    EXPECT_EQ(GeoToPixel({-90.0, 180.0}, 720, 360).X, 719);
    // Latitude -90 scales to row 360, one past the last, so it has to be held back to 359.
    EXPECT_EQ(GeoToPixel({-90.0, 180.0}, 720, 360).Y, 359);
}

namespace {

// Ray casting: whether the point lies inside the closed outline.
bool Inside(std::span<const TOutlinePoint> outline, double latitude, double longitude) {
    bool inside = false;
    // j trails i by one and starts at the last point, which adds the edge that closes the outline.
    // An empty outline never enters the loop and gives false.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const TOutlinePoint& a = outline[i];
        const TOutlinePoint& b = outline[j];
        // Counts the edges crossed by a ray towards greater longitudes; an odd count means inside.
        // In a square from 0 to 10, the point 5, 5 crosses only the edge at longitude 10, while 5,
        // -5 crosses two and is outside. Using > at both ends stops a shared corner from being
        // counted twice as the outline passes through it, and skips edges of constant latitude,
        // which would divide by zero.
        if ((a.Latitude > latitude) != (b.Latitude > latitude) &&
            longitude <
                (b.Longitude - a.Longitude) * (latitude - a.Latitude) / (b.Latitude - a.Latitude) +
                    a.Longitude) {
            inside = !inside;
        }
    }
    return inside;
}

bool OnLand(double latitude, double longitude) {
    // One outline around the point is enough, so an outline can only add land and never cut a lake
    // out of it.
    for (const auto outline : WorldOutlines()) {
        if (Inside(outline, latitude, longitude)) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(WorldOutline, CitiesLieOnLandAndOceansDoNot) {
    // Guards the hand-traced data against swapped or mistyped coordinates.
    for (const auto outline : WorldOutlines()) {
        EXPECT_GE(outline.size(), 4u);
        for (const TOutlinePoint& p : outline) {
            // A swapped pair such as 139.7, 35.7 breaks the latitude bound, but -74.0, 40.7 stays
            // within range, and only the city checks below can reveal it.
            EXPECT_TRUE(p.Latitude >= -90 && p.Latitude <= 90 && p.Longitude >= -180 &&
                        p.Longitude <= 180);
        }
    }
    const TGeoPoint cities[] = {{-33.9, 151.0}, {51.5, -0.1},  {40.7, -74.0},  {-22.9, -43.2},
                                {30.0, 31.2},   {35.7, 139.7}, {28.6, 77.2},   {55.8, 37.6},
                                {-33.9, 18.4},  {64.1, -21.9}, {-41.3, 174.8}, {39.9, 116.4}};
    for (const TGeoPoint& city : cities) {
        EXPECT_TRUE(OnLand(city.Latitude, city.Longitude))
            << city.Latitude << " " << city.Longitude;
    }
    // Open water catches the opposite mistake, an outline that reaches too far.
    const TGeoPoint oceans[] = {{0.0, -30.0}, {-30.0, 80.0}, {20.0, -150.0}, {-50.0, -120.0}};
    for (const TGeoPoint& ocean : oceans) {
        EXPECT_FALSE(OnLand(ocean.Latitude, ocean.Longitude))
            << ocean.Latitude << " " << ocean.Longitude;
    }
}

TEST(MapClickReport, ReportsTheGridPositionOrANullZoneInThePolarCaps) {
    const TPracticeReport sydney = MapClickReport(-33.9, 151.0);
    EXPECT_EQ(sydney.EventName.Text, "map_dblclick");
    EXPECT_EQ(sydney.GridZone.Text, "56H");
    EXPECT_NEAR(sydney.Easting, 315073.884, 0.001);
    EXPECT_NEAR(sydney.Northing, 6247131.134, 0.001);

    // UTM zones end at 84 degrees north, so latitude 85 has no grid position. The report is still
    // made, with a null zone and zero easting and northing.
    const TPracticeReport pole = MapClickReport(85.0, 10.0);
    EXPECT_EQ(pole.EventName.Text, "map_dblclick");
    EXPECT_EQ(pole.GridZone.Address, TTextAddress::NullAddress);
    EXPECT_EQ(pole.Easting, 0.0);
    EXPECT_EQ(pole.Northing, 0.0);
}

TEST(DescribeReport, ShowsEachTextsFormOfAddress) {
    TPracticeReport report = MapClickReport(-33.9, 151.0);
    EXPECT_EQ(DescribeReport(report), "\"map_dblclick\" lat -33.900000 lon 151.000000 zone \"56H\" "
                                      "E 315073.9 N 6247131.1");
    // Only the form of address and the text are replaced; the position stays. The null forms print
    // without quotes, which keeps them distinct from a real text with the same words.
    report.EventName = {TTextAddress::NullAddress, {}};
    report.GridZone = {TTextAddress::NullText, {}};
    EXPECT_EQ(DescribeReport(report), "(null address) lat -33.900000 lon 151.000000 zone "
                                      "(null text) E 315073.9 N 6247131.1");
}

TEST(SendOutcome, SucceedsOnlyWhenEveryRegisteredDaylitTookTheReport) {
    // The outcome holds the number registered, the number that took the report, and an error text.
    // Equal counts are not enough for success: 0 of 0 still exits with 1, and an error text takes
    // the place of the message about no Daylit being registered.
    const struct {
        TSendOutcome outcome;
        int exitCode;
        const char* text;
    } cases[] = {
        {{1, 1, ""}, 0, "delivered to 1 Daylit"},
        {{2, 2, ""}, 0, "delivered to 2 Daylits"},
        {{0, 0, ""},
         1,
         "not delivered: no Daylit is registered with the practice host's library (start "
         "Daylit while the practice host runs)"},
        {{2, 1, ""}, 1, "not taken by every Daylit: 1 of 2 took it"},
        {{0, 0, "event name: holds a NUL character"},
         1,
         "not sent: event name: holds a NUL character"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExitCode(c.outcome), c.exitCode) << c.text;
        EXPECT_EQ(DescribeOutcome(c.outcome), c.text);
    }
}
