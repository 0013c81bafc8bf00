#include "DemHorizon.h"
#include "GdalRaster.h"
#include "Geodesic.h"
#include "HgtTile.h"
#include "SyntheticDem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>
#include <optional>

namespace daylit::terrain {
namespace {

using testing::DemFolder;
using testing::WriteAsciiGrid;
using testing::WriteHgtTile;

constexpr double Degree = std::numbers::pi / 180.0;
constexpr double MeanEarthRadius = 6'371'008.8;
constexpr double Plane = 400.0;
constexpr double ObserverLatitude = 46.5;
constexpr double ObserverLongitude = 7.5;

// Three round hills on a plane at 400 m: 1000 m high 5 km north, 1500 m high 20 km east, 2500 m
// high 45 km south-west, where the Earth's curvature lowers it by a sixth of a degree.
double Hills(double latitude, double longitude) {
    struct THill {
        double Latitude;
        double Longitude;
        double Height;
    };
    constexpr THill HillsAround[] = {
        {46.5449, 7.5, 1000.0}, {46.5, 7.7607, 1500.0}, {46.2127, 7.0818, 2500.0}};
    constexpr double Width = 1500.0; // metres, the hill's standard deviation
    double height = Plane;
    for (const THill& hill : HillsAround) {
        const double north = (latitude - hill.Latitude) * 111'195.0;
        const double east =
            (longitude - hill.Longitude) * 111'195.0 * std::cos(hill.Latitude * Degree);
        height += hill.Height * std::exp(-(north * north + east * east) / (2.0 * Width * Width));
    }
    return height;
}

// The geometric skyline along an azimuth: the highest angle above the eye's horizontal plane of
// the field's ground along the geodesic, metre by metre, on a sphere that the air's bending of
// light makes larger: drop = d² (1 - k) / 2R.
struct TExpected {
    double Altitude;
    double Distance;
};
TExpected GeometricSkyline(const testing::THeightField& field, double azimuth, double eye,
                           double radius) {
    constexpr double Step = 10.0;
    const int segments = static_cast<int>(radius / Step);
    const auto points =
        geo::GeodesicPoints({ObserverLatitude, ObserverLongitude}, azimuth, radius, segments);
    TExpected best{-90.0, 0.0};
    for (int i = 1; i <= segments; ++i) {
        const double d = i * Step;
        const double h = field(points[static_cast<std::size_t>(i)].Latitude,
                               points[static_cast<std::size_t>(i)].Longitude);
        const double slope =
            (h - eye) / d - d * (1.0 - TerrestrialRefraction) / (2.0 * MeanEarthRadius);
        const double altitude = std::atan(slope) / Degree;
        if (altitude > best.Altitude) {
            best = {altitude, d};
        }
    }
    return best;
}

void ExpectGeometricSkyline(const TElevationModel& model, const THorizonSettings& settings,
                            const std::string& what) {
    const TDemHorizon horizon =
        HorizonFromElevation(model, ObserverLatitude, ObserverLongitude, settings);
    const double ground =
        settings.GroundHeight.value_or(Hills(ObserverLatitude, ObserverLongitude));
    EXPECT_NEAR(horizon.GroundHeight, ground, 0.5) << what;
    for (double azimuth = 0.0; azimuth < 360.0; azimuth += 7.5) {
        const TExpected expected =
            GeometricSkyline(Hills, azimuth, ground + settings.EyeHeight, settings.RadiusMetres);
        const THorizonSample& sample = horizon.Profile.NearestSample(azimuth);
        ASSERT_DOUBLE_EQ(sample.Azimuth, azimuth) << what;
        EXPECT_NEAR(sample.Altitude, expected.Altitude, 0.02) << what << " at " << azimuth;
        // Over flat ground the highest angle is a broad maximum; on a hill's flank a sharp one.
        if (expected.Altitude > 0.5) {
            EXPECT_NEAR(sample.Distance, expected.Distance, 300.0) << what << " at " << azimuth;
        }
    }
}

struct TSettingsCase {
    const char* What;
    std::optional<double> Ground;
    double Eye;
};
const TSettingsCase SettingsCases[] = {
    {"eye 1.7 m above the data's ground", std::nullopt, 1.7},
    {"ground given 100 m above the plane: the horizon dips", Plane + 100.0, 1.7},
    {"eye on a 300 m mast", std::nullopt, 300.0},
};

TEST(DemHorizon, SkylineOfAnHgtTileIsTheGeometricOne) {
    // The radius reaches past the middle tile's west and east edges.
    const auto folder = DemFolder("hills-hgt");
    const std::vector<std::string> tiles = {WriteHgtTile(folder, 46, 6, Hills),
                                            WriteHgtTile(folder, 46, 7, Hills),
                                            WriteHgtTile(folder, 46, 8, Hills)};
    for (const TSettingsCase& c : SettingsCases) {
        THorizonSettings settings;
        settings.GroundHeight = c.Ground;
        settings.EyeHeight = c.Eye;
        const TElevationModel model = LoadElevationModel(
            tiles, WindowAround(ObserverLatitude, ObserverLongitude, settings.RadiusMetres));
        ExpectGeometricSkyline(model, settings, c.What);
    }
}

TEST(DemHorizon, SkylineOfGdalRastersIsTheGeometricOne) {
    if (!GdalAvailable()) {
        GTEST_SKIP() << "this build reads .hgt tiles only";
    }
    const auto folder = DemFolder("hills-gdal");
    const std::string grid =
        WriteAsciiGrid(folder, "hills", 46.0, 6.8, 1.0 / 1200.0, 1200, 1440, Hills);
    const std::string tiff = (folder / "hills.tif").string();
    const std::string translate = "gdal_translate -q -of GTiff '" + grid + "' '" + tiff + "'";
    ASSERT_EQ(std::system(translate.c_str()), 0);
    THorizonSettings settings;
    for (const std::string& file : {grid, tiff}) {
        const TElevationModel model = LoadElevationModel(
            {file}, WindowAround(ObserverLatitude, ObserverLongitude, settings.RadiusMetres));
        ExpectGeometricSkyline(model, settings, file);
    }
}

TEST(DemHorizon, TilesJoinAndThePlaceMustLieWithinThem) {
    const auto folder = DemFolder("joined");
    // The hill 5 km north of a place near the north edge of its tile stands in the next tile.
    const auto field = testing::Cone(47.025, 7.5, 1000.0, 2000.0, Plane);
    const std::string south = WriteHgtTile(folder, 46, 7, field);
    const std::string north = WriteHgtTile(folder, 47, 7, field);
    const TGeoWindow window = WindowAround(46.98, 7.5, 20'000.0);
    THorizonSettings settings;
    settings.RadiusMetres = 20'000.0;

    const TDemHorizon joined =
        HorizonFromElevation(LoadElevationModel({south, north}, window), 46.98, 7.5, settings);
    const double distance = geo::GeodesicBetween({46.98, 7.5}, {47.025, 7.5}).Distance;
    const double expected =
        std::atan((1000.0 - 1.7) / distance -
                  distance * (1.0 - TerrestrialRefraction) / (2.0 * MeanEarthRadius)) /
        Degree;
    EXPECT_NEAR(joined.Profile.AltitudeAt(0.0), expected, 0.02);
    EXPECT_NEAR(joined.Profile.NearestSample(0.0).Distance, distance, 100.0);
    EXPECT_DOUBLE_EQ(joined.ShortestReach, settings.RadiusMetres);

    // Without the northern tile the northward rays end at its edge, 2 km away.
    const TDemHorizon alone =
        HorizonFromElevation(LoadElevationModel({south}, window), 46.98, 7.5, settings);
    EXPECT_LT(alone.Profile.AltitudeAt(0.0), 0.0);
    EXPECT_NEAR(alone.ShortestReach, 2'220.0, 100.0);

    try {
        HorizonFromElevation(LoadElevationModel({north}, window), 46.98, 7.5, settings);
        FAIL() << "a place outside the tiles was taken";
    } catch (const TElevationDataError& error) {
        EXPECT_NE(std::string(error.what()).find("lies outside every elevation file"),
                  std::string::npos)
            << error.what();
    }
}

TEST(DemHorizon, SteepSkylinesGetRaysBetweenTheSteps) {
    // A cliff-sided plateau 1000 m high whose edge runs along the meridian 10 km east: where
    // the rays pass its corners to open ground the skyline drops by degrees.
    const auto plateau = [](double latitude, double longitude) {
        return longitude > 7.6307 && latitude > 46.48 && latitude < 46.52 ? 1400.0 : Plane;
    };
    const std::string tile = WriteHgtTile(DemFolder("plateau"), 46, 7, plateau);
    THorizonSettings settings;
    const TDemHorizon horizon = HorizonFromElevation(
        LoadElevationModel({tile}, WindowAround(ObserverLatitude, ObserverLongitude, 50'000.0)),
        ObserverLatitude, ObserverLongitude, settings);
    const auto& samples = horizon.Profile.Samples();
    EXPECT_GT(samples.size(), 1440U);
    bool between = false;
    for (const THorizonSample& sample : samples) {
        between = between || std::fmod(sample.Azimuth, 0.25) != 0.0;
    }
    EXPECT_TRUE(between);
}

} // namespace
} // namespace daylit::terrain
