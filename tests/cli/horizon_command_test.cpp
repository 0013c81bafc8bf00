// daylit horizon: the skyline of elevation files round a place, as the command writes it and
// refuses what it cannot use. The files are made here (terrain/SyntheticDem.h); the skyline's
// geometry itself is checked in the terrain tests.
#include "CommandTestHelpers.h"
#include "DaylitProcess.h"
#include "terrain/SyntheticDem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace dem = daylit::terrain::testing;

// A cone 1000 m high 5 km north of 46.5, 7.5 on a plane at 400 m, with a void of 3 by 3 samples
// 2 km south of the place.
const std::string& HillTile() {
    // The static is set by a lambda that runs once, on the first call, so the tile is written a
    // single time and later calls in this process return the same path.
    static const std::string path = [] {
        const auto cone = dem::Cone(46.545, 7.5, 1000.0, 3000.0, 400.0);
        return dem::WriteHgtTile(dem::DemFolder("cli-hill"), 46, 7, [&](double lat, double lon) {
            // The samples lie 1/1200 degree apart and 46.4825, 7.5 falls on one of them: 0.4825 *
            // 1200 = 579 rows up and 0.5 * 1200 = 600 columns across. A reach of 1.1 steps takes
            // in that sample and its neighbour on either side, with room for rounding, and stops
            // short of the second. That makes 3 by 3 = 9 voids, the number the tests below expect
            // in the output.
            const bool gap =
                std::abs(lat - 46.4825) < 1.1 / 1200.0 && std::abs(lon - 7.5) < 1.1 / 1200.0;
            // -32768 is the height by which an SRTM tile marks a sample without data.
            return gap ? -32768.0 : cone(lat, lon);
        });
    }();
    return path;
}

// The arguments the tests start from, with further options appended by With. The date and the
// fixed zone keep the Sun's path, and so the clock times of the panorama, the same on every run.
std::vector<std::string> HillPlace() {
    return {"horizon",  "--lat",  "46.5",       "--lon",  "7.5",   "--dem",
            HillTile(), "--date", "2024-12-21", "--zone", "+01:00"};
}

// JSON serves as the reference: its values are checked against the known terrain, then the CSV and
// text rows are rebuilt from them and compared as strings.
TEST(HorizonCommand, FormatsCarryTheSameSkyline) {
    const auto text = RunDaylit(HillPlace());
    const auto csv = RunDaylit(With(HillPlace(), {"--format", "csv"}));
    const auto json = RunDaylit(With(HillPlace(), {"--format", "json"}));
    ASSERT_EQ(text.ExitStatus, 0) << text.Err;
    ASSERT_EQ(csv.ExitStatus, 0) << csv.Err;
    ASSERT_EQ(json.ExitStatus, 0) << json.Err;
    // CSV has only rows of numbers, so the note about the voids goes to standard error. The text
    // format has a line of its own for it, so its standard error must stay empty.
    EXPECT_EQ(csv.Err, "daylit: note: 9 samples of the elevation data had no height and were "
                       "filled from their neighbours\n");
    EXPECT_EQ(text.Err, "");

    const auto parsed = nlohmann::json::parse(json.Out);
    EXPECT_EQ(parsed["filled_voids"], 9);
    EXPECT_EQ(parsed["ground_from_data"], true);
    EXPECT_NEAR(parsed["ground_m"].get<double>(), 400.0, 0.5);
    EXPECT_EQ(parsed["radius_km"], 50.0);
    EXPECT_EQ(parsed["eye_height_m"], 1.7);
    const auto& profile = parsed["profile"];
    const std::vector<std::string> rows = Lines(csv.Out);
    // 1440 directions round the circle are one for each quarter of a degree; the profile may hold
    // more but not fewer.
    ASSERT_GE(profile.size(), 1440U);
    ASSERT_EQ(rows.size(), profile.size() + 1);
    EXPECT_EQ(rows[0], "azimuth,altitude,distance_m");
    // The cone's peak due north, 1000 m up 5 km away, a little lowered by the Earth's curvature.
    EXPECT_EQ(profile[0]["azimuth"], 0.0);
    // The slope alone gives atan(1000 / 5005) = 11.30 degrees. The eye's 1.7 m above the ground
    // takes off about 0.02 as well, so the tolerance is as small as the effects it has to show.
    EXPECT_NEAR(profile[0]["altitude"].get<double>(), 11.28, 0.02);
    // One step of the tile's rows is about 93 m, so the tolerance lets the skyline's highest point
    // fall a sample away from the summit.
    EXPECT_NEAR(profile[0]["distance_m"].get<double>(), 5005.0, 100.0);

    // The heading lines are checked by their position. A line added or moved among them shifts
    // these indexes, and also the 9 lines counted before the first row of the profile.
    const std::vector<std::string> lines = Lines(text.Out);
    EXPECT_EQ(lines[2], "Ground     400.0 m above sea level (from the elevation data)");
    EXPECT_EQ(lines[3], "Eye        1.7 m above the ground");
    EXPECT_EQ(lines[5], "Voids      9 samples without a height, filled from their neighbours");
    // The tile ends 0.5 degrees east and west of the place.
    EXPECT_EQ(lines[6].rfind("Reach      the data end 38.35 km out toward azimuth ", 0), 0U)
        << lines[6];
    ASSERT_EQ(lines.size(), profile.size() + 9);
    // Every 97th row is compared, at least 15 of them spread round the circle, instead of the
    // whole profile.
    for (std::size_t i = 0; i < profile.size(); i += 97) {
        char csvRow[80];
        std::snprintf(csvRow, sizeof csvRow, "%.2f,%.2f,%lld", profile[i]["azimuth"].get<double>(),
                      profile[i]["altitude"].get<double>(),
                      profile[i]["distance_m"].get<long long>());
        EXPECT_EQ(rows[i + 1], csvRow);
        char textRow[80];
        // Kilometres here stand for the metres of the other formats: 38350 in JSON reads " 38.35
        // km". The widths of 6 hold both "359.75" and a negative altitude.
        std::snprintf(textRow, sizeof textRow, "%6.2f\u00b0  %6.2f\u00b0  %6.2f km",
                      profile[i]["azimuth"].get<double>(), profile[i]["altitude"].get<double>(),
                      profile[i]["distance_m"].get<double>() / 1000.0);
        EXPECT_EQ(lines[i + 9], textRow);
    }
}

TEST(HorizonCommand, GroundAndEyeHeightsLowerAndRaiseTheSkyline) {
    struct Case {
        std::vector<std::string> More;
        const char* Ground;
        // Degrees above the horizontal at the eye; negative when the eye stands higher than the
        // summit.
        double North; // the cone's altitude due north
    };
    // The summit is at 1400 m. With the ground given as 900 m the eye is at 901.7 m, and the
    // remaining 498 m over 5 km make about 5.7 degrees; raising the eye by 500 m instead comes to
    // nearly the same. From 1501.7 m the summit lies about 102 m below the eye, so the altitude
    // must come out negative and not stop at 0. The radius of 10 km still takes in the cone.
    const Case cases[] = {
        {{}, "400.0 m above sea level (from the elevation data)", 11.28},
        {{"--elevation", "900"}, "900.0 m above sea level (as given)", 5.67},
        {{"--eye-height", "500"}, "400.0 m above sea level (from the elevation data)", 5.69},
        {{"--elevation", "1500", "--dem-radius", "10"},
         "1500.0 m above sea level (as given)",
         -1.18},
    };
    for (const Case& c : cases) {
        const auto run = RunDaylit(With(HillPlace(), c.More));
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        const std::vector<std::string> lines = Lines(run.Out);
        EXPECT_EQ(lines[2], std::string("Ground     ") + c.Ground);
        // The first row is found from the column heading, so this loop does not rely on how many
        // lines stand above it. If the heading is missing, find gives the end and first becomes
        // size + 1, which the assertion below stops before the line is read.
        const std::size_t first =
            std::find(lines.begin(), lines.end(), "azimuth  altitude  distance") - lines.begin() +
            1;
        ASSERT_LT(first, lines.size());
        // The altitude starts at byte 10: six for the azimuth, two for the degree sign in UTF-8
        // and two spaces. It is six wide, as in the row format of the test above.
        EXPECT_NEAR(std::stod(lines[first].substr(10, 6)), c.North, 0.02) << lines[first];
    }
}

TEST(HorizonCommand, PanoramaDrawsTheSunOverTheSkyline) {
    const auto run = RunDaylit(With(HillPlace(), {"--format", "svg", "--moon"}));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto svg = ParsedSvg(run.Out);
    for (const char* line : {"ground", "sun", "ref", "moon"}) {
        EXPECT_TRUE(svg["paths"].contains(line)) << line;
    }
    // Only titles that begin with "the Sun" count, so marks of anything else drawn are passed
    // over. The cone stands due north while the December Sun keeps to the south, so it adds no
    // crossing of its own.
    std::vector<std::string> crossings;
    for (const auto& mark : svg["marks"]) {
        const std::string title = mark;
        if (title.find("the Sun") == 0) {
            crossings.push_back(title);
        }
    }
    // On the flat plane the Sun rises and sets through the skyline once each, a few minutes
    // after and before the almanac's sunrise and sunset at the astronomical horizon.
    ASSERT_EQ(crossings.size(), 2U);
    // The prefix accepts any minute from 08:10 to 08:19, and the next one from 16:40 to 16:49, on
    // the +01:00 clock.
    EXPECT_EQ(crossings[0].rfind("the Sun comes out at 08:1", 0), 0U) << crossings[0];
    EXPECT_EQ(crossings[1].rfind("the Sun goes behind at 16:4", 0), 0U) << crossings[1];
    const std::string texts = svg["texts"].dump();
    EXPECT_NE(texts.find("9 void samples filled"), std::string::npos);
    EXPECT_NE(texts.find("altitudes stretched"), std::string::npos);
}

TEST(HorizonCommand, RefusesWhatItCannotUse) {
    const auto folder = dem::DemFolder("cli-hostile");
    // The name is that of the tile that covers the place, so the size is the only thing wrong with
    // it: a tile of 1201 by 1201 samples of two bytes has 2884802 bytes, and this one is two
    // short.
    const std::string truncated = (folder / "N46E007.hgt").string();
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before the command reads it.
    std::ofstream(truncated, std::ios::binary) << std::string(2884800, '\0');
    const std::string notRaster = (folder / "notes.tif").string();
    std::ofstream(notRaster) << "not a raster\n";
    // Unlike HillPlace, this has no --dem, so each row below supplies its own or shows what
    // happens without it.
    const std::vector<std::string> place = {"horizon", "--lat", "46.5", "--lon", "7.5"};
    // Err is the start of the message after "daylit: ". Rows that stop at "expected" or at a colon
    // leave the rest of the wording free.
    const struct {
        std::vector<std::string> More;
        std::string Err;
    } cases[] = {
        {{}, "--dem is missing: expected comma-separated elevation files"},
        {{"--dem", HillTile() + ",,x"}, "--dem \"" + HillTile() + ",,x\": expected"},
        {{"--dem", HillTile(), "--dem-radius", "0"},
         "--dem-radius \"0\": expected kilometres "
         "more than 0, up to 200"},
        {{"--dem", HillTile(), "--dem-radius", "1000"}, "--dem-radius \"1000\": expected"},
        {{"--dem", HillTile(), "--dem-radius", "ten"}, "--dem-radius \"ten\": expected"},
        {{"--dem", HillTile(), "--eye-height", "-1"}, "--eye-height \"-1\": expected metres"},
        {{"--dem", HillTile(), "--elevation", "12000"}, "--elevation \"12000\": expected"},
        {{"--dem", HillTile(), "--format", "ics"},
         "--format \"ics\": expected text, csv, json, svg or png for daylit horizon"},
        {{"--dem", HillTile(), "--model", "window"}, "--model: daylit horizon does not take it"},
        {{"--dem", HillTile(), "--dry-run"}, "--dry-run: daylit horizon does not take it"},
        {{"--dem", HillTile(), "--lunar"}, "--lunar: daylit horizon does not take it"},
        {{"--dem", truncated}, truncated + ": 2884800 bytes is not an SRTM tile's size"},
        {{"--dem", notRaster}, notRaster + ": not a raster GDAL reads"},
        {{"--dem", (folder / "missing.hgt").string()}, (folder / "missing.hgt").string() + ": "},
        {{"--dem", HillTile(), "--lat", "45.5"}, "--lat is given more than once"},
    };
    for (const auto& c : cases) {
        const auto run = RunDaylit(With(place, c.More));
        EXPECT_EQ(run.ExitStatus, 2) << c.Err;
        EXPECT_EQ(run.Out, "") << c.Err;
        EXPECT_EQ(run.Err.rfind("daylit: " + c.Err, 0), 0U) << run.Err;
    }
    // This cannot be a row of the table, since a second --lat is refused as a repeat. The tile
    // covers latitudes 46 to 47, so 45.5 lies south of it.
    const auto outside = RunDaylit(
        {"horizon", "--lat", "45.5", "--lon", "7.5", "--dem", HillTile(), "--zone", "+01:00"});
    EXPECT_EQ(outside.ExitStatus, 2);
    EXPECT_EQ(outside.Err, "daylit: the place 45.50000, 7.50000 lies outside every elevation "
                           "file given: expected --dem files that cover it\n");
    // Without the word horizon the same option is refused, and the message has to name the command
    // it belongs to.
    const auto elsewhere = RunDaylit({"--lat", "60", "--lon", "25", "--dem", HillTile()});
    EXPECT_EQ(elsewhere.ExitStatus, 2);
    EXPECT_EQ(elsewhere.Err.rfind("daylit: --dem sets the elevation data of horizon: expected it "
                                  "with daylit horizon",
                                  0),
              0U)
        << elsewhere.Err;
}

} // namespace
