/*
 * Checks distances, azimuths and destinations on the ellipsoid, first against published figures,
 * then against each other by measuring generated points back with GeodesicBetween.
 */
#include "Geodesic.h"

#include <gtest/gtest.h>

using daylit::geo::GeodesicBetween;
using daylit::geo::GeodesicDestination;
using daylit::geo::GeodesicPoints;
using daylit::geo::TGeoPoint;

// GeographicLib's own worked examples (its documentation's JFK to LHR): the ellipsoid's figures,
// which a sphere would miss by kilometres.
TEST(Geodesic, AgreesWithTheLibrarysWorkedExamples) {
    const TGeoPoint jfk{40.6, -73.8};
    EXPECT_NEAR(GeodesicBetween(jfk, {51.6, -0.5}).Distance, 5551759.4, 1.0);
    const TGeoPoint reached = GeodesicDestination(jfk, 51.0, 5.5e6);
    EXPECT_NEAR(reached.Latitude, 51.884565, 1e-6);
    EXPECT_NEAR(reached.Longitude, -1.141173, 1e-6);
}

TEST(Geodesic, ALineLeavesAtItsAzimuthAndEndsAtItsDistance) {
    struct Case {
        TGeoPoint From;
        double Azimuth;
    };
    // Both hemispheres, an eastward and a westward line, and one almost due north at high
    // latitude.
    const Case cases[] = {{{60.0, 10.0}, 95.0}, {{-33.9, 151.2}, 300.0}, {{78.2, 15.6}, 0.5}};
    for (const Case& c : cases) {
        const auto points = GeodesicPoints(c.From, c.Azimuth, 10000.0, 8);
        // Eight steps make nine points, as both ends are included.
        ASSERT_EQ(points.size(), 9u);
        EXPECT_DOUBLE_EQ(points.front().Latitude, c.From.Latitude);
        const auto whole = GeodesicBetween(points.front(), points.back());
        EXPECT_NEAR(whole.Distance, 10000.0, 1e-6);
        EXPECT_NEAR(whole.StartAzimuth, c.Azimuth, 1e-9);
        // The first 1250 m step must leave at the same azimuth as the whole line; later steps need
        // not, since a geodesic's azimuth changes along its way.
        EXPECT_NEAR(GeodesicBetween(points.front(), points[1]).StartAzimuth, c.Azimuth, 1e-9);
    }
}
