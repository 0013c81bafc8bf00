// daylit path: the Sun's (and the Moon's) direction through a date at a step, checked against
// Astronomy Engine (sky-path-reference.csv, made by tests/daytimes/generate-sky-path.js), and as
// the command writes and refuses it.
#include "CommandTestHelpers.h"
#include "CsvCells.h"
#include "DateText.h"
#include "DayModel.h"
#include "DaylitProcess.h"
#include "SkyPath.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

// One line of the reference file. The members stand in the order of its ten columns, because
// ReadReference fills them by position; moving one here without the file would put a value in the
// wrong member.
struct TReferenceRow {
    std::string Name;
    double Latitude = 0.0;
    double Longitude = 0.0;
    std::string Date;
    int ZoneMinutes = 0;
    std::string Instant;
    std::string Body;
    double Azimuth = 0.0;
    double Altitude = 0.0;
    double ApparentAltitude = 0.0;
};

// Reads the rows after the header line. A file that cannot be opened is not reported here: it
// yields an empty list, which the test's count of 80 rows then catches.
std::vector<TReferenceRow> ReadReference() {
    std::ifstream file(DAYLIT_SKY_PATH_REFERENCE);
    std::string line;
    std::getline(file, line);
    std::vector<TReferenceRow> rows;
    while (std::getline(file, line)) {
        const std::vector<std::string> fields = daylit::testing::CsvCells(line);
        // The count is checked before the fields are indexed, so a short or damaged row stops the
        // test with its own text in the message. A field that should be a number and is not throws
        // from stod or stoi.
        if (fields.size() != 10) {
            throw std::runtime_error("sky path reference: expected 10 fields in " + line);
        }
        rows.push_back({fields[0], std::stod(fields[1]), std::stod(fields[2]), fields[3],
                        std::stoi(fields[4]), fields[5], fields[6], std::stod(fields[7]),
                        std::stod(fields[8]), std::stod(fields[9])});
    }
    return rows;
}

// The instant as the reference writes it, "2024-06-20T23:00:00Z".
std::string UtcText(sys_seconds instant) {
    // Splits the instant into midnight UTC of its day and the time since then. floor rounds
    // towards the past, so the time of day stays non-negative for instants before 1970 too.
    const sys_days day = floor<days>(instant);
    const hh_mm_ss clock{instant - day};
    char text[32];
    std::snprintf(
        text, sizeof text, "%sT%02d:%02d:%02dZ", daylit::DateText(year_month_day{day}).c_str(),
        static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
        static_cast<int>(clock.seconds().count()));
    return text;
}

// Goes through the reference in blocks of one place and date, computes that path afresh and
// compares it row by row. A block is 16 lines: 8 instants three hours apart, each with the Sun and
// then the Moon, so 80 lines make 5 blocks.
TEST(SkyPath, AgreesWithAstronomyEngineWithinAHundredthOfADegree) {
    const auto model = daylit::WithMoon(daylit::AlmanacModel(), 0.0);
    const std::vector<TReferenceRow> reference = ReadReference();
    ASSERT_EQ(reference.size(), 80U);
    double worstGeometric = 0.0;
    double worstApparent = 0.0;
    // The loop header has no increment because the inner loops advance i, by 16 for each block.
    // That stays within the list as long as the row count is a multiple of 16, which the checks
    // for 80 lines and 8 rows ensure.
    for (std::size_t i = 0; i < reference.size();) {
        const TReferenceRow& first = reference[i];
        daylit::TPlace place;
        place.Latitude = first.Latitude;
        place.Longitude = first.Longitude;
        // The zone is a fixed offset, so the date lasts 24 hours and a step of three hours gives
        // exactly 8 rows, with no clock change to add or drop one.
        place.Zone = daylit::TZone{first.ZoneMinutes};
        const daylit::TSkyPath path =
            daylit::SkyPathOf(place, *model, *daylit::ParseDate(first.Date), hours{3});
        ASSERT_EQ(path.Rows.size(), 8U) << first.Name;
        for (const daylit::TPathRow& row : path.Rows) {
            // The Sun comes before the Moon, as in the reference. The ASSERTs on instant and body
            // below end the test at the first line out of step, since later comparisons would pair
            // unrelated rows.
            for (const bool moon : {false, true}) {
                const TReferenceRow& expected = reference[i++];
                const std::string where =
                    expected.Name + " " + expected.Instant + " " + expected.Body;
                ASSERT_EQ(UtcText(row.Instant), expected.Instant) << where;
                ASSERT_EQ(expected.Body, moon ? "moon" : "sun") << where;
                ASSERT_TRUE(row.Moon.has_value()) << where;
                const daylit::TSkyDirection& found = moon ? *row.Moon : row.Sun;
                // remainder takes the short way round north: 359.995 against 0.005 differs by 0.01
                // degrees, not 359.99. The cosine turns a difference in azimuth into an angle on
                // the sky, since azimuth circles shrink towards the zenith: at altitude 60, 0.018
                // degrees of azimuth count as 0.009.
                const double azimuthError =
                    std::abs(std::remainder(found.Azimuth - expected.Azimuth, 360.0)) *
                    std::cos(expected.Altitude * 3.14159265358979323846 / 180.0);
                const double geometricError =
                    std::max(azimuthError, std::abs(found.Altitude - expected.Altitude));
                const double apparentError =
                    std::abs(found.ApparentAltitude - expected.ApparentAltitude);
                EXPECT_LT(geometricError, 0.01) << where;
                EXPECT_LT(apparentError, 0.01) << where;
                worstGeometric = std::max(worstGeometric, geometricError);
                worstApparent = std::max(worstApparent, apparentError);
            }
        }
    }
    // Printed on success as well, so that a change which loses accuracy but stays under the limit
    // can still be seen.
    std::printf("worst difference from Astronomy Engine: %.5f degrees geometric, %.5f apparent\n",
                worstGeometric, worstApparent);
}

// The local clock times of the rows of a text table, "00:00" or "03:00+02:00".
std::vector<std::string> RowClocks(const std::string& text) {
    std::vector<std::string> clocks;
    for (const std::string& line : Lines(text)) {
        // The two spaces before the word pick out the table's rows from the heading lines. The
        // Moon's column reads "moon azimuth" with one space, so it does not match by itself. The
        // clock is what stands before the row's first double space.
        if (line.find("  azimuth ") != std::string::npos) {
            clocks.push_back(line.substr(0, line.find("  ")));
        }
    }
    return clocks;
}

// Steps are counted in elapsed time while the rows show local time, so a clock change alters both
// the number of rows and the times they carry. On such a date the clock is followed by its offset,
// which tells the two 03:00 rows of the autumn change apart.
TEST(SkyPath, RowsFollowTheLocalClockThroughTheDate) {
    const std::vector<std::string> helsinki = {
        "path", "--lat", "60.17", "--lon", "24.94", "--tz", "Europe/Helsinki", "--step", "30"};
    const struct {
        std::string Name;
        std::vector<std::string> Arguments;
        // The length of the local date divided by the step, rounded up. London at the default 10
        // minutes: 1440 / 10 = 144. Helsinki at 30 minutes: 23 hours give 46 and 25 hours give 50.
        // A step of 7: 1440 / 7 is 205.7, so 206 rows, the last at 205 * 7 = 1435 minutes, which
        // is 23:55.
        std::size_t Rows;
        std::vector<std::string> Clocks; // a run of consecutive rows
        std::string Zone;
    } cases[] = {
        {"mid-latitude",
         {"path", "--lat", "51.5", "--lon", "-0.13", "--tz", "Europe/London", "--date",
          "2024-06-21"},
         144,
         {"00:00", "00:10", "00:20"},
         "Europe/London (+01:00)"},
        {"spring forward",
         With(helsinki, {"--date", "2024-03-31"}),
         46,
         {"02:00+02:00", "02:30+02:00", "04:00+03:00", "04:30+03:00"},
         "Europe/Helsinki (+02:00, +03:00)"},
        {"fall back",
         With(helsinki, {"--date", "2024-10-27"}),
         50,
         {"03:00+03:00", "03:30+03:00", "03:00+02:00", "03:30+02:00", "04:00+02:00"},
         "Europe/Helsinki (+03:00, +02:00)"},
        {"fixed zone at a step that does not divide the day",
         {"path", "--lat", "0", "--lon", "0", "--zone", "+00:00", "--date", "2024-03-20", "--step",
          "7"},
         206,
         {"23:48", "23:55"},
         "+00:00"},
    };
    for (const auto& c : cases) {
        const auto run = RunDaylit(c.Arguments);
        ASSERT_EQ(run.ExitStatus, 0) << c.Name << ": " << run.Err;
        EXPECT_NE(run.Out.find("Zone       " + c.Zone + "\n"), std::string::npos) << c.Name << "\n"
                                                                                  << run.Out;
        const std::vector<std::string> clocks = RowClocks(run.Out);
        EXPECT_EQ(clocks.size(), c.Rows) << c.Name;
        // Looks for the expected times as an unbroken run, so a row too many or too few at the
        // clock change fails even if the total is right.
        const auto at = std::search(clocks.begin(), clocks.end(), c.Clocks.begin(), c.Clocks.end());
        EXPECT_NE(at, clocks.end()) << c.Name << "\n" << run.Out;
    }
}

// The Sun's altitudes through a date: never up in the polar night, never down in the midnight
// Sun, up at noon and down at midnight in between; at the solstices the highest and the lowest
// 90 degrees less the latitude, plus and minus the obliquity (23.44 degrees).
TEST(SkyPath, AltitudesFollowTheLightOfTheDate) {
    // Worked for latitude 78.2: 90 - 78.2 = 11.8. In June the highest is 11.8 + 23.44 = 35.24 and
    // the lowest -11.8 + 23.44 = 11.64; in December the signs of the obliquity turn round, giving
    // -11.64 and -35.24. At 51.5 in June, 38.5 gives 61.94 and -15.06.
    const struct {
        std::string Name;
        std::vector<std::string> Place;
        std::string Date;
        double Lowest;
        double Highest;
    } cases[] = {
        {"polar night",
         {"--lat", "78.2", "--lon", "15.6", "--zone", "+01:00"},
         "2024-12-21",
         -35.24,
         -11.64},
        {"midnight sun",
         {"--lat", "78.2", "--lon", "15.6", "--zone", "+02:00"},
         "2024-06-21",
         11.64,
         35.24},
        {"mid-latitude",
         {"--lat", "51.5", "--lon", "-0.13", "--zone", "+01:00"},
         "2024-06-21",
         -15.06,
         61.94},
    };
    for (const auto& c : cases) {
        // Rows five minutes apart miss the Sun's highest and lowest points by at most two and a
        // half minutes. The altitude hardly changes there, so the loss is far below the 0.1
        // degrees allowed.
        const auto run = RunDaylit(
            With(With({"path"}, c.Place), {"--date", c.Date, "--format", "json", "--step", "5"}));
        ASSERT_EQ(run.ExitStatus, 0) << c.Name << ": " << run.Err;
        const auto json = nlohmann::json::parse(run.Out);
        // Both start at the far end of the possible range, so the first row replaces them.
        double lowest = 90.0;
        double highest = -90.0;
        for (const auto& row : json["path"]) {
            const double altitude = row["sun"]["altitude"];
            lowest = std::min(lowest, altitude);
            highest = std::max(highest, altitude);
            // Refraction lifts the Sun or leaves it where it is, so the apparent altitude may
            // equal the geometric one but not fall below it.
            EXPECT_GE(row["sun"]["apparent_altitude"].get<double>(), altitude) << c.Name;
            EXPECT_FALSE(row.contains("moon")) << c.Name;
        }
        EXPECT_EQ(json["path"].size(), 288U) << c.Name;
        EXPECT_NEAR(lowest, c.Lowest, 0.1) << c.Name;
        EXPECT_NEAR(highest, c.Highest, 0.1) << c.Name;
    }
}

// Text, CSV and JSON carry the same rows, with the Moon's columns when --moon asks for them.
TEST(SkyPath, FormatsCarryTheSameRows) {
    // A step of 240 minutes makes six rows, at 00:00, 04:00 and so on to 20:00: few enough to
    // compare in full.
    const std::vector<std::string> command = {"path",       "--lat",  "-33.9",  "--lon",
                                              "151",        "--zone", "+10:00", "--date",
                                              "2002-10-04", "--step", "240",    "--moon"};
    const auto csv = RunDaylit(With(command, {"--format", "csv"}));
    const auto json = RunDaylit(With(command, {"--format", "json"}));
    const auto text = RunDaylit(command);
    ASSERT_EQ(csv.ExitStatus, 0) << csv.Err;
    const std::vector<std::string> lines = Lines(csv.Out);
    ASSERT_EQ(lines.size(), 7U);
    EXPECT_EQ(lines[0], "datetime,sun_azimuth,sun_altitude,sun_apparent_altitude,moon_azimuth,"
                        "moon_altitude,moon_apparent_altitude");
    const auto parsed = nlohmann::json::parse(json.Out);
    EXPECT_EQ(parsed["zone"], "+10:00");
    EXPECT_EQ(parsed["latitude"], -33.9);
    ASSERT_EQ(parsed["path"].size(), 6U);
    const std::vector<std::string> textLines = Lines(text.Out);
    // The JSON row is the source here: its numbers are formatted once as a CSV line and once as a
    // text line, and both must match to the character. The CSV has one header line before its
    // rows, the text table five lines.
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& row = parsed["path"][i];
        char expected[200];
        std::snprintf(expected, sizeof expected, "%s,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f",
                      row["datetime"].get<std::string>().c_str(),
                      row["sun"]["azimuth"].get<double>(), row["sun"]["altitude"].get<double>(),
                      row["sun"]["apparent_altitude"].get<double>(),
                      row["moon"]["azimuth"].get<double>(), row["moon"]["altitude"].get<double>(),
                      row["moon"]["apparent_altitude"].get<double>());
        EXPECT_EQ(lines[i + 1], expected);
        char columns[200];
        // The text shows the clock alone, characters 11 to 15 of the JSON datetime, because a
        // fixed zone has no offset change to mark. Numbers are padded to six characters so that
        // the columns line up.
        std::snprintf(columns, sizeof columns,
                      "%s  azimuth %6.2f\u00b0  altitude %6.2f\u00b0  apparent %6.2f\u00b0  "
                      "moon azimuth %6.2f\u00b0  altitude %6.2f\u00b0  apparent %6.2f\u00b0",
                      row["datetime"].get<std::string>().substr(11, 5).c_str(),
                      row["sun"]["azimuth"].get<double>(), row["sun"]["altitude"].get<double>(),
                      row["sun"]["apparent_altitude"].get<double>(),
                      row["moon"]["azimuth"].get<double>(), row["moon"]["altitude"].get<double>(),
                      row["moon"]["apparent_altitude"].get<double>());
        EXPECT_EQ(textLines[5 + i], columns);
    }
}

// A refused command ends with status 2 and writes nothing to standard output. The values 0 and 241
// lie just outside the range of --step, and -5 must be read as its value, not as another option.
TEST(SkyPath, RefusesWhatItCannotUse) {
    const std::vector<std::string> place = {"path", "--lat",  "60",        "--lon",
                                            "25",   "--date", "2024-06-21"};
    const struct {
        std::vector<std::string> More;
        std::string Err;
    } cases[] = {
        {{"--step", "0"}, "--step \"0\": expected a whole number of minutes from 1 to 240"},
        {{"--step", "241"}, "--step \"241\": expected a whole number of minutes from 1 to 240"},
        {{"--step", "-5"}, "--step \"-5\": expected a whole number of minutes from 1 to 240"},
        {{"--format", "ics"},
         "--format \"ics\": expected text, csv, json, svg or png for daylit path"},
        {{"--model", "window"}, "--model window: daylit path follows the almanac model's Sun"},
        {{"--days", "2"}, "--days: daylit path does not take it; expected daylit path --lat"},
        {{"--dry-run"}, "--dry-run: daylit path does not take it"},
    };
    for (const auto& c : cases) {
        const auto run = RunDaylit(With(place, c.More));
        EXPECT_EQ(run.ExitStatus, 2) << c.More.front();
        EXPECT_EQ(run.Out, "") << c.More.front();
        // Compares the start of the message, so a case may leave out the ending, such as the usage
        // that follows a refused option.
        EXPECT_EQ(run.Err.rfind("daylit: " + c.Err, 0), 0U) << run.Err;
    }
    const auto elsewhere = RunDaylit({"--lat", "60", "--lon", "25", "--step", "5"});
    EXPECT_EQ(elsewhere.ExitStatus, 2);
    EXPECT_EQ(elsewhere.Err,
              "daylit: --step sets the step of path: expected it with daylit path\n");
}

// Holds no subcommand, so the same arguments serve both daylit path and the plain run for a date
// whose sunrise and sunset the diagram is checked against.
const std::vector<std::string> BerlinMay = {"--lat", "52.52",         "--lon",  "13.4",
                                            "--tz",  "Europe/Berlin", "--date", "2024-05-10"};

// The azimuth of a ray drawn from the zenith to the horizon ("M<x> <y>L<x> <y>"): north up,
// east right.
double RayAzimuth(const std::string& d) {
    std::istringstream in(d);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    char move = 0, line = 0;
    in >> move >> x0 >> y0 >> line >> x1 >> y1;
    EXPECT_TRUE(move == 'M' && line == 'L' && in.eof()) << d;
    // SVG's y grows downwards, so y0 - y1 is the way north. With east as the first argument, atan2
    // measures clockwise from north: a ray from 100,100 to 200,100 gives 90, and one to 0,100
    // gives -90, which the next line turns into 270.
    const double degrees = std::atan2(x1 - x0, y0 - y1) * 180.0 / std::numbers::pi;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// Writes an azimuth as the diagram's labels do, so that a label can be looked up by its exact
// text.
std::string TwoDecimals(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

TEST(SunPathDiagram, DrawsTheDatesPathHoursAndRaysOverTheReferencePaths) {
    const auto run = RunDaylit(With({"path"}, With(BerlinMay, {"--format", "svg"})));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto svg = ParsedSvg(run.Out);
    const auto& texts = svg["texts"];
    // The title gives degrees and decimal minutes: 0.52 * 60 = 31.200 for the latitude and 0.4 *
    // 60 = 24.000 for the longitude.
    EXPECT_EQ(texts[0],
              "Sun path: 52\u00B0 31.200'N 013\u00B0 24.000'E, zone Europe/Berlin (+02:00)");
    EXPECT_EQ(texts[1], "2024-05-10");
    const auto& paths = svg["paths"];
    for (const char* line : {"sun", "june", "march", "december"}) {
        // The empty default makes a missing path and one without data fail alike.
        EXPECT_FALSE(paths.value(line, std::string()).empty()) << line;
    }
    EXPECT_FALSE(paths.contains("moon"));

    // A mark at each whole hour the Sun is above the horizon, and at no other.
    const auto hourly = nlohmann::json::parse(
        RunDaylit(With({"path"}, With(BerlinMay, {"--step", "60", "--format", "json"}))).Out);
    std::vector<std::string> up;
    for (const auto& row : hourly["path"]) {
        if (row["sun"]["altitude"].get<double>() > 0.0) {
            up.push_back(row["datetime"].get<std::string>().substr(11, 5));
        }
    }
    // Fixes the expected list itself, so that the comparison of marks cannot pass with two empty
    // lists.
    EXPECT_EQ(up.size(), 15U); // 06:00 to 20:00
    EXPECT_EQ(svg["marks"], nlohmann::json(up));

    // The rays point where the date's sunrise and sunset are, and say so.
    const auto day = nlohmann::json::parse(RunDaylit(With(BerlinMay, {"--format", "json"})).Out);
    const auto has = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    for (const auto& [event, style] : {std::pair{"sunrise", "rise"}, {"sunset", "set"}}) {
        const double azimuth = day[event]["azimuth"].get<double>();
        // The angle is worked back from the coordinates written in the picture, hence a small
        // tolerance; the label beside it must match exactly.
        EXPECT_NEAR(RayAzimuth(paths[style]), azimuth, 0.05) << event;
        EXPECT_TRUE(has(std::string(event) + " " + TwoDecimals(azimuth) + "\u00B0")) << event;
    }
}

// At latitude 78.2 the December Sun reaches no higher than -11.64 degrees, so the date's own path
// and the December reference both vanish, with the rays and hour marks. The March and June paths
// rise above the horizon and stay.
TEST(SunPathDiagram, DrawsNoPathOnAPolarNightButTheReferencePathsStill) {
    const auto run = RunDaylit({"path", "--lat", "78.2", "--lon", "15.6", "--zone", "+01:00",
                                "--date", "2024-12-21", "--format", "svg"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto svg = ParsedSvg(run.Out);
    const auto& paths = svg["paths"];
    for (const char* absent : {"sun", "december", "rise", "set"}) {
        EXPECT_FALSE(paths.contains(absent)) << absent;
    }
    EXPECT_FALSE(paths.value("june", std::string()).empty());
    EXPECT_FALSE(paths.value("march", std::string()).empty());
    EXPECT_TRUE(svg["marks"].empty());
}

TEST(SunPathDiagram, AddsTheMoonsPathWithMoonAndWritesThePictureAsPng) {
    const auto moon = RunDaylit(With({"path", "--moon"}, With(BerlinMay, {"--format", "svg"})));
    ASSERT_EQ(moon.ExitStatus, 0) << moon.Err;
    const auto svg = ParsedSvg(moon.Out);
    EXPECT_FALSE(svg["paths"].value("moon", std::string()).empty());
    // The Moon's path is added to the Sun's and does not replace it.
    EXPECT_FALSE(svg["paths"].value("sun", std::string()).empty());

    const auto png = RunDaylit(With({"path"}, With(BerlinMay, {"--format", "png"})));
    ASSERT_EQ(png.ExitStatus, 0) << png.Err;
    // The eight bytes that open a PNG file. None of them is zero, so the literal compares in full
    // as a C string.
    EXPECT_EQ(png.Out.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

} // namespace
