#include "Landmark.h"

#include "Angles.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace daylit::align {
namespace {

struct TAltitudeCase {
    double Distance;
    double Eye;
    double Top;
};

// Against the surveyor's approximation: the height difference over the distance, less the drop
// of the curved Earth, less the refraction's share of it ((1 - k) d / 2R).
TEST(Landmark, AltitudeOverTheCurvedEarth) {
    for (const TAltitudeCase& c :
         {TAltitudeCase{10'000.0, 1.7, 0.0}, TAltitudeCase{10'000.0, 1.7, 500.0},
          TAltitudeCase{50'000.0, 300.0, 2'500.0}, TAltitudeCase{200'000.0, 2.0, 4'800.0}}) {
        SCOPED_TRACE(c.Distance);
        const double approximate =
            ((c.Top - c.Eye) / c.Distance -
             (1.0 - TerrestrialRefraction) * c.Distance / (2.0 * MeanEarthRadiusMetres)) /
            sky::Radian;
        EXPECT_NEAR(LandmarkAltitude(c.Distance, c.Eye, c.Top), approximate, 0.005);
    }
    // A landmark level with the eye sinks below it with distance.
    EXPECT_LT(LandmarkAltitude(20'000.0, 100.0, 100.0), LandmarkAltitude(10'000.0, 100.0, 100.0));
}

TEST(Landmark, ViewAlongTheGeodesic) {
    if (!geo::GeodesicsAvailable()) {
        GTEST_SKIP() << "built without geodesics";
    }
    // Due north along a meridian: a degree of latitude near 45 degrees is 111.13 km.
    const TLandmarkView view = LandmarkViewOf({44.5, 7.0}, 1.7, {45.5, 7.0}, 3'000.0);
    EXPECT_NEAR(view.Bearing, 0.0, 1e-9);
    EXPECT_NEAR(view.Distance, 111'131.0, 20.0);
    EXPECT_NEAR(view.ApparentAltitude, LandmarkAltitude(view.Distance, 1.7, 3'000.0), 1e-12);
}

TEST(Landmark, RefusesTheObserversOwnPointAndFarLandmarks) {
    if (!geo::GeodesicsAvailable()) {
        GTEST_SKIP() << "built without geodesics";
    }
    EXPECT_THROW(LandmarkViewOf({60.0, 25.0}, 1.7, {60.0, 25.0}, 0.0), std::invalid_argument);
    EXPECT_THROW(LandmarkViewOf({60.0, 25.0}, 1.7, {70.0, 25.0}, 0.0), std::invalid_argument);
    EXPECT_NO_THROW(LandmarkViewOf({60.0, 25.0}, 1.7, {68.9, 25.0}, 0.0));
}

} // namespace
} // namespace daylit::align
