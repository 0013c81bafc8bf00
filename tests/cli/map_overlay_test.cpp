// The map overlays (GeoJSON, GPX, KML), read back by GDAL's ogrinfo as a map program would read
// them: each opens without a warning, and each line leaves its place along the geodesic at its
// event's azimuth.
#include "CommandLine.h"
#include "CommandTestHelpers.h"
#include "DaylitProcess.h"
#include "Geodesic.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using daylit::geo::TGeoPoint;

// A feature as ogrinfo lists it: its fields and geometry as text.
struct TReadFeature {
    std::string Text;
    std::vector<TGeoPoint> Line; // the vertices of a line, empty for a point
};

// The features of the file as ogrinfo reads them with the driver it picks by the file's name;
// fails the test where it warns or errs.
std::vector<TReadFeature> ReadBack(const std::string& format, const std::string& content) {
    TTempFile file("overlay." + format, content);
    const TDaylitRun run = RunProgram(DAYLIT_OGRINFO, {"-ro", "-al", file.Path()});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "") << format;
    std::vector<TReadFeature> features;
    std::istringstream lines(run.Out);
    std::string line;
    const std::regex vertex(R"((-?[0-9.]+) (-?[0-9.]+))");
    while (std::getline(lines, line)) {
        if (line.rfind("OGRFeature(", 0) == 0) {
            features.emplace_back();
        } else if (!features.empty()) {
            features.back().Text += line + "\n";
            const std::size_t geometry = line.find("LINESTRING (");
            if (geometry == std::string::npos) {
                continue;
            }
            const std::string coordinates = line.substr(geometry);
            for (std::sregex_iterator it(coordinates.begin(), coordinates.end(), vertex), end;
                 it != end; ++it) {
                features.back().Line.push_back({std::stod((*it)[2]), std::stod((*it)[1])});
            }
        }
    }
    return features;
}

std::vector<TReadFeature> LinesOf(const std::vector<TReadFeature>& features) {
    std::vector<TReadFeature> lines;
    for (const TReadFeature& feature : features) {
        if (!feature.Line.empty()) {
            lines.push_back(feature);
        }
    }
    return lines;
}

// The azimuth a line's fields carry: "azimuth (Real) = 34.41" or in a description
// "azimuth: 34.41".
double AzimuthField(const std::string& text) {
    std::smatch match;
    EXPECT_TRUE(std::regex_search(text, match, std::regex(R"(azimuth\D*([0-9]+(\.[0-9]+)?))")))
        << text;
    return match.empty() ? NAN : std::stod(match[1]);
}

double AngleApart(double a, double b) {
    const double apart = std::fmod(std::abs(a - b), 360.0);
    return std::min(apart, 360.0 - apart);
}

const std::vector<std::string> OverlayFormats = {"geojson", "gpx", "kml"};

// Each line starts at its place, leaves it at its azimuth and runs the length asked for.
void ExpectRays(const std::vector<TReadFeature>& lines, const std::vector<TGeoPoint>& places,
                double metres) {
    for (const TReadFeature& line : lines) {
        ASSERT_GE(line.Line.size(), 2u) << line.Text;
        const TGeoPoint from = line.Line.front();
        const bool atAPlace = std::any_of(places.begin(), places.end(), [&](TGeoPoint place) {
            return std::abs(place.Latitude - from.Latitude) < 1e-7 &&
                   std::abs(place.Longitude - from.Longitude) < 1e-7;
        });
        EXPECT_TRUE(atAPlace) << line.Text;
        const double azimuth = AzimuthField(line.Text);
        const auto first = daylit::geo::GeodesicBetween(from, line.Line[1]);
        EXPECT_LT(AngleApart(first.StartAzimuth, azimuth), 0.01) << line.Text;
        // A vertex a kilometre, the last one on the geodesic too: a rhumb line of 25 km at 60
        // degrees north would leave a tenth of a degree off it.
        EXPECT_EQ(line.Line.size(), static_cast<std::size_t>(std::ceil(metres / 1000.0)) + 1);
        const auto whole = daylit::geo::GeodesicBetween(from, line.Line.back());
        EXPECT_LT(AngleApart(whole.StartAzimuth, azimuth), 0.01) << line.Text;
        EXPECT_NEAR(whole.Distance, metres, 1.0);
    }
}

struct TOverlayCase {
    std::string What;
    std::vector<std::string> Arguments;
    std::size_t Lines;
    double Metres;
};

TEST(DaylitMapOverlay, EveryFormatOpensAndItsLinesLeaveAtTheEventsAzimuths) {
    const std::string places = "name,lat,lon,tz\nHelsinki,60.17,24.94,Europe/Helsinki\n"
                               "Quito,-0.18,-78.47,America/Guayaquil\n";
    TTempFile placesFile("places.csv", places);
    const std::vector<TGeoPoint> helsinki = {{60.17, 24.94}};
    const std::vector<TOverlayCase> cases = {
        {"a date with the Moon",
         {"--lat", "60.17", "--lon", "24.94", "--date", "2024-06-21", "--moon"},
         4,
         10'000.0},
        {"a range, longer lines",
         {"--lat", "60.17", "--lon", "24.94", "--from", "2024-03-19", "--days", "3", "--ray-length",
          "25"},
         6,
         25'000.0},
        {"twilight and an altitude",
         {"--lat", "60.17", "--lon", "24.94", "--date", "2024-12-21", "--events",
          "civil_dawn,nautical_dusk", "--altitude", "3"},
         4,
         10'000.0},
        {"a places file", {"--places", placesFile.Path(), "--date", "2024-09-01"}, 4, 10'000.0},
    };
    for (const TOverlayCase& overlay : cases) {
        for (const std::string& format : OverlayFormats) {
            SCOPED_TRACE(overlay.What + ", " + format);
            const auto run = RunDaylit(With(overlay.Arguments, {"--format", format}));
            ASSERT_EQ(run.ExitStatus, 0) << run.Err;
            const auto lines = LinesOf(ReadBack(format, run.Out));
            EXPECT_EQ(lines.size(), overlay.Lines);
            ExpectRays(lines, {{60.17, 24.94}, {-0.18, -78.47}}, overlay.Metres);
        }
    }
}

// The point carries the times and each line the event as the JSON format writes them.
TEST(DaylitMapOverlay, CarriesTheTimesAndAzimuthsTheJsonFormatWrites) {
    const std::vector<std::string> place = {"--lat",  "-33.9",      "--lon", "151",
                                            "--date", "2002-10-04", "--moon"};
    const auto json = nlohmann::json::parse(RunDaylit(With(place, {"--format", "json"})).Out);
    const auto run = RunDaylit(With(place, {"--format", "geojson"}));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto overlay = nlohmann::json::parse(run.Out);
    ASSERT_EQ(overlay["type"], "FeatureCollection");
    const auto& features = overlay["features"];
    ASSERT_EQ(features.size(), 5u);
    EXPECT_EQ(features[0]["geometry"]["type"], "Point");
    for (std::size_t i = 1; i < features.size(); ++i) {
        const auto& properties = features[i]["properties"];
        const std::string event = properties["event"];
        SCOPED_TRACE(event);
        EXPECT_EQ(properties["body"], event.rfind("moon", 0) == 0 ? "moon" : "sun");
        EXPECT_EQ(properties["datetime"], json[event]["datetime"]);
        EXPECT_EQ(properties["azimuth"], json[event]["azimuth"]);
        EXPECT_EQ(features[0]["properties"][event], json[event]["datetime"]);
    }
}

// A polar date has no sunrise or sunset to draw: its place alone, and in a range the other
// dates' lines, each named with its date.
TEST(DaylitMapOverlay, APolarDateDrawsNoLine) {
    for (const std::string& format : OverlayFormats) {
        SCOPED_TRACE(format);
        const auto polar = RunDaylit(
            {"--lat", "78.2", "--lon", "15.6", "--date", "2024-06-21", "--format", format});
        ASSERT_EQ(polar.ExitStatus, 0) << polar.Err;
        const auto features = ReadBack(format, polar.Out);
        EXPECT_TRUE(LinesOf(features).empty());
        EXPECT_NE(polar.Out.find("78.2000000"), std::string::npos);
    }
    // Longyearbyen's last sunrise and sunset before the midnight sun, on 2024-04-18.
    const auto range = RunDaylit({"--lat", "78.2", "--lon", "15.6", "--from", "2024-04-18",
                                  "--days", "4", "--format", "geojson"});
    const auto features = nlohmann::json::parse(range.Out)["features"];
    std::vector<std::string> names;
    for (const auto& feature : features) {
        if (feature["geometry"]["type"] == "LineString") {
            names.push_back(feature["properties"]["name"]);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Sunrise 2024-04-18", "Sunset 2024-04-18"}));
}

// Names that XML and JSON must escape read back as they were given.
TEST(DaylitMapOverlay, EscapesPlaceNames) {
    const std::string name = "Caf\u00E9 \"A&B\" <north>";
    for (const std::string& format : OverlayFormats) {
        SCOPED_TRACE(format);
        const auto run = RunDaylit({"--lat", "60.17", "--lon", "24.94", "--date", "2024-06-21",
                                    "--name", name, "--format", format});
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        const auto features = ReadBack(format, run.Out);
        ASSERT_FALSE(features.empty());
        EXPECT_NE(features[0].Text.find("= " + name + "\n"), std::string::npos) << features[0].Text;
    }
}

TEST(DaylitMapOverlay, RefusesWhatItCannotDraw) {
    const std::vector<std::string> place = {"--lat", "60.17",  "--lon",
                                            "24.94", "--date", "2024-06-21"};
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
        {{"--format", "geojson", "--ray-length", "0"}, "--ray-length \"0\": expected a length"},
        {{"--format", "gpx", "--ray-length", "1000.5"}, "--ray-length \"1000.5\": expected"},
        {{"--format", "kml", "--ray-length", "-3"}, "--ray-length \"-3\": expected"},
        {{"--format", "kml", "--ray-length", "ten"}, "--ray-length \"ten\": expected"},
        {{"--format", "csv", "--ray-length", "5"}, "expected it with those formats only"},
        {{"--format", "geojson", "--model", "window"}, "the window model's events carry no"},
        {{"--format", "kml", "--events", "sunrise,noon"}, "\"noon\" has no azimuth"},
        {{"--format", "gpx", "--events", "evening_golden_hour"}, "has no azimuth"},
        {{"--format", "geojson", "--events", "moonrise"}, "needs --moon"},
    };
    for (const auto& [arguments, message] : refused) {
        const auto run = RunDaylit(With(place, arguments));
        EXPECT_EQ(run.ExitStatus, 2) << arguments.back();
        EXPECT_NE(run.Err.find(message), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
    // The longest line allowed is drawn.
    EXPECT_EQ(RunDaylit(With(place, {"--format", "kml", "--ray-length", "1000"})).ExitStatus, 0);
}

// A build without geodesics says so, as one without PNG does.
TEST(DaylitMapOverlay, ABuildWithoutGeodesicsRefusesTheFormats) {
    daylit::TCommandDefaults defaults{std::chrono::year{2024} / 6 / 15, {}, true};
    defaults.GeodesicsAvailable = false;
    std::vector<const char*> arguments = {"daylit", "--lat",    "60.17", "--lon",
                                          "24.94",  "--format", "gpx"};
    try {
        daylit::ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), defaults);
        FAIL() << "gpx accepted";
    } catch (const daylit::TUsageError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "--format \"gpx\": this build cannot write map overlays (it has no "
                  "GeographicLib); expected one of text, csv, json, ics, svg, png");
    }
}

} // namespace
