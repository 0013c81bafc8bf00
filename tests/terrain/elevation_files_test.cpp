/*
 * Checks how elevation files become grids and which files are refused. The reading tests write
 * made-up terrain to disk, read it back through a latitude and longitude window, and compare the
 * grid, or the heights a TElevationModel gives from it, with the formula behind the terrain.
 * Refusals go through ErrorOf, which turns the thrown error into text that must begin with the
 * file's path and contain the reason.
 */
#include "DemHorizon.h"
#include "ElevationModel.h"
#include "GdalRaster.h"
#include "HgtTile.h"
#include "SyntheticDem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace daylit::terrain {
namespace {

using testing::DemFolder;
using testing::WriteAsciiGrid;
using testing::WriteHgtTile;

// South, north, west and east in degrees, well inside the tile whose south-west corner is 46, 7.
const TGeoWindow Around{46.4, 46.6, 7.4, 7.6};

double Plane(double /*latitude*/, double /*longitude*/) {
    return 400.0;
}

// The message of the error the call throws, or "" when it throws none.
template <typename Call> std::string ErrorOf(Call call) {
    // Only TElevationDataError is caught, so an exception of another type fails the test instead
    // of passing for a refusal.
    try {
        call();
    } catch (const TElevationDataError& error) {
        return error.what();
    }
    return "";
}

TEST(HgtTile, NamesGiveTheSouthWestCorner) {
    struct Case {
        const char* Path;
        bool Valid;
        int Latitude;
        int Longitude;
    };
    // A tile spans one degree from its south-west corner, so 90 south is a valid corner while 90
    // north and 180 east are not. The equator is taken as N00 and refused as S00.
    const Case cases[] = {
        {"N46E007.hgt", true, 46, 7},   {"/data/srtm/s34w071.HGT", true, -34, -71},
        {"N00W180.hgt", true, 0, -180}, {"S90E179.hgt", true, -90, 179},
        {"N90E000.hgt", false, 0, 0},   {"N46E180.hgt", false, 0, 0},
        {"S00E007.hgt", false, 0, 0},   {"N46E07.hgt", false, 0, 0},
        {"X46E007.hgt", false, 0, 0},   {"N46E007.tif", false, 0, 0},
        {"alps.hgt", false, 0, 0},      {"N4xE007.hgt", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto corner = HgtTileCorner(c.Path);
        ASSERT_EQ(corner.has_value(), c.Valid) << c.Path;
        if (c.Valid) {
            EXPECT_EQ(corner->Latitude, c.Latitude) << c.Path;
            EXPECT_EQ(corner->Longitude, c.Longitude) << c.Path;
        }
    }
}

TEST(HgtTile, RefusesFilesThatAreNoTileNamingThem) {
    const auto folder = DemFolder("hostile-hgt");
    const auto sized = [&](const char* name, std::size_t bytes) {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << std::string(bytes, '\0');
        return path;
    };
    // The impossible height starts at 46.5 north so that it falls in the upper half of the window
    // being read.
    const auto absurd = [](double latitude, double /*longitude*/) {
        return latitude > 46.5 ? 20000.0 : 400.0;
    };
    struct Case {
        std::string Path;
        const char* Said;
    };
    // Building this table writes the files. 25934402 bytes are 3601 by 3601 samples of two bytes,
    // so the second file is one sample too long. alps.hgt has the right size for 1201 by 1201
    // samples, which leaves only its name to refuse, and N43E007.hgt is never created.
    const Case cases[] = {
        {sized("N46E007.hgt", 1000), "1000 bytes is not an SRTM tile's size"},
        {sized("N45E007.hgt", 25934402 + 2), "25934404 bytes is not an SRTM tile's size"},
        {sized("N44E007.hgt", 0), "0 bytes is not an SRTM tile's size"},
        {sized("alps.hgt", 2884802), "not an SRTM tile's name"},
        {(folder / "N43E007.hgt").string(), "cannot open it"},
        {WriteHgtTile(DemFolder("absurd-hgt"), 46, 7, absurd), "is not terrain"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf([&] { ReadHgtTile(c.Path, Around); });
        EXPECT_NE(message.find(c.Said), std::string::npos) << message;
        // Searching backwards from position 0 can match only at the very start of the message.
        EXPECT_EQ(message.rfind(c.Path, 0), 0U) << message;
    }
}

TEST(HgtTile, ReadsTheWindowOnlyAndFillsVoidsFromNeighbours) {
    // A void of 5 by 5 samples round 46.5, 7.5 in ground that rises eastward.
    const auto field = [](double latitude, double longitude) {
        // 2.1 steps instead of 2 keeps the samples exactly two steps away inside the gap despite
        // rounding: offsets -2 to 2 each way make 25 voids.
        const bool gap =
            std::abs(latitude - 46.5) < 2.1 / 1200.0 && std::abs(longitude - 7.5) < 2.1 / 1200.0;
        return gap ? -32768.0 : 400.0 + (longitude - 7.0) * 1000.0;
    };
    const std::string path = WriteHgtTile(DemFolder("voids"), 46, 7, field);
    const TElevationGrid grid = ReadHgtTile(path, Around);
    EXPECT_EQ(grid.FilledVoids, 25U);
    // The window's 0.2 degrees are 240 steps of 1/1200 degree, against 1201 samples across the
    // whole tile.
    EXPECT_LT(grid.Rows, 300);
    EXPECT_LT(grid.Columns, 300);
    EXPECT_NEAR(grid.North, 46.6, 3.0 / 1200.0);
    const TElevationModel model({grid});
    // This is the middle of the void: 400 + 0.5 * 1000 = 900. The ground rises evenly, so
    // neighbours on both sides balance out to that height.
    EXPECT_NEAR(*model.HeightAt(46.5, 7.5), 900.0, 1.0);
    EXPECT_NEAR(*model.HeightAt(46.45, 7.45), 850.0, 0.5);
    EXPECT_FALSE(model.HeightAt(46.7, 7.5).has_value());

    // A tile beyond the window reads as nothing.
    EXPECT_TRUE(ReadHgtTile(path, {40.0, 40.5, 7.4, 7.6}).Empty());
}

TEST(HgtTile, WideWindowsAreReadEveryFewSamples) {
    // However many tiles a window spans, it holds about 6000 samples each way at most: 200 km
    // round 46.5 N spans 5.2 degrees of longitude.
    struct Case {
        double RadiusKm;
        double Step; // degrees between the file's samples
        int Stride;
    };
    // The stride rounds up: 5.2 degrees at 1/3600 are 18720 samples, 3.12 times 6000, so every
    // fourth is read; at 1/1200 they are 6240, so every second.
    const Case cases[] = {
        {50.0, 1.0 / 3600.0, 1},  {50.0, 1.0 / 1200.0, 1},  {200.0, 1.0 / 3600.0, 4},
        {200.0, 1.0 / 1200.0, 2}, {120.0, 1.0 / 3600.0, 2},
    };
    for (const Case& c : cases) {
        const TGeoWindow window = WindowAround(46.5, 7.5, c.RadiusKm * 1000.0);
        EXPECT_EQ(ReadStride(WindowSamples(window, c.Step)), c.Stride) << c.RadiusKm;
    }
    const std::string path = WriteHgtTile(DemFolder("stride"), 46, 7, Plane);
    const TElevationGrid grid = ReadHgtTile(path, WindowAround(46.5, 7.5, 200'000.0));
    // Every second of 1201 samples keeps both edges of the tile: 1200 / 2 + 1 = 601.
    EXPECT_NEAR(grid.LatitudeStep, 2.0 / 1200.0, 1e-12);
    EXPECT_EQ(grid.Rows, 601);
    EXPECT_EQ(grid.Columns, 601);
}

TEST(GdalRaster, ReadsAGridInLatitudeAndLongitude) {
    if (!GdalAvailable()) {
        GTEST_SKIP() << "this build reads .hgt tiles only";
    }
    const auto rising = [](double /*latitude*/, double longitude) {
        return 400.0 + (longitude - 7.0) * 1000.0;
    };
    const std::string path =
        WriteAsciiGrid(DemFolder("gdal-grid"), "rising", 46.0, 7.0, 0.01, 100, 100, rising);
    const TElevationGrid grid = ReadGdalRaster(path, Around);
    EXPECT_LT(grid.Rows, 40);
    EXPECT_NEAR(grid.LatitudeStep, 0.01, 1e-12);
    const TElevationModel model({grid});
    // A cell of 0.01 degrees is 10 m of height here, so a grid placed half a cell off would be 5 m
    // wrong and miss this tolerance.
    EXPECT_NEAR(*model.HeightAt(46.5, 7.5), 900.0, 1.0);
}

TEST(GdalRaster, RefusesWhatItCannotPlaceNamingTheFile) {
    if (!GdalAvailable()) {
        GTEST_SKIP() << "this build reads .hgt tiles only";
    }
    const auto folder = DemFolder("gdal-hostile");
    const std::string text = (folder / "notes.tif").string();
    std::ofstream(text) << "not a raster\n";
    const char* utm = "PROJCS[\"WGS 84 / UTM zone 32N\",GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\","
                      "SPHEROID[\"WGS 84\",6378137,298.257223563]],PRIMEM[\"Greenwich\",0],"
                      "UNIT[\"degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
                      "PARAMETER[\"latitude_of_origin\",0],PARAMETER[\"central_meridian\",9],"
                      "PARAMETER[\"scale_factor\",0.9996],PARAMETER[\"false_easting\",500000],"
                      "PARAMETER[\"false_northing\",0],UNIT[\"metre\",1]]";
    struct Case {
        std::string Path;
        const char* Said;
    };
    // The utm grid has the same corner and step as the bare one, so only its declared system sets
    // it apart.
    const Case cases[] = {
        {text, "not a raster GDAL reads"},
        {(folder / "missing.tif").string(), "not a raster GDAL reads"},
        {WriteAsciiGrid(folder, "bare", 46.0, 7.0, 0.01, 10, 10, Plane, nullptr),
         "has no coordinate system"},
        {WriteAsciiGrid(folder, "utm", 46.0, 7.0, 0.01, 10, 10, Plane, utm),
         "in projected coordinates"},
        {WriteAsciiGrid(folder, "deep", 46.0, 7.0, 0.01, 100, 100,
                        [](double, double) { return -5000.0; }),
         "is not terrain"},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf([&] { ReadGdalRaster(c.Path, Around); });
        EXPECT_NE(message.find(c.Said), std::string::npos) << message;
        EXPECT_EQ(message.rfind(c.Path, 0), 0U) << message;
    }
}

} // namespace
} // namespace daylit::terrain
