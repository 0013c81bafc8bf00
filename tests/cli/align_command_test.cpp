// daylit align as the command writes and refuses it: the rows of its formats, a landmark's view,
// rises and sets on a bearing, the calendar read back by a real parser, and bad input.
#include "CommandTestHelpers.h"
#include "DaylitProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The 366 days cover the whole of leap year 2024. No format is given, so tests append one, and run
// as it stands the command writes text.
const std::vector<std::string> LondonEast = {
    "align", "--lat",  "51.5",       "--lon",  "-0.13", "--azimuth", "120",          "--altitude",
    "10",    "--from", "2024-01-01", "--days", "366",   "--tz",      "Europe/London"};

// Text, CSV and JSON carry the same rows, on the clocks in force; the Sun's first passage is
// Astronomy Engine's, from the brute-force reference (2024-02-23T08:13:56.470Z).
TEST(AlignCommand, FormatsCarryTheSameRows) {
    const auto csv = RunDaylit(With(LondonEast, {"--format", "csv"}));
    const auto json = RunDaylit(With(LondonEast, {"--format", "json"}));
    const auto text = RunDaylit(LondonEast);
    ASSERT_EQ(csv.ExitStatus, 0) << csv.Err;
    const std::vector<std::string> lines = Lines(csv.Out);
    ASSERT_EQ(lines[0], "datetime,body,kind,azimuth,altitude,miss,illumination,target_azimuth,"
                        "target_altitude,target_on_horizon,target_distance_km");
    const auto parsed = nlohmann::json::parse(json.Out);
    EXPECT_EQ(parsed["target"]["azimuth"], 120.0);
    EXPECT_EQ(parsed["target"]["apparent_altitude"], 10.0);
    EXPECT_EQ(parsed["target"]["on_horizon"], false);
    const auto& rows = parsed["alignments"];
    // The CSV has one line more than JSON has rows, its header.
    ASSERT_EQ(rows.size() + 1, lines.size());
    // Stops here if the search finds too little: the loop would check next to nothing, and the
    // checks after it read rows 0 and 1.
    ASSERT_GE(rows.size(), 4U);
    const std::vector<std::string> textLines = Lines(text.Out);
    ASSERT_EQ(textLines.size(), 6 + rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const bool moon = row["body"] == "moon";
        EXPECT_EQ(row.contains("illumination"), moon);
        char expected[300];
        // Rebuilds the CSV line from the JSON values, so the two formats must agree field by
        // field. The last field, the distance, is empty because a bare bearing has no landmark. A
        // Sun row has an empty illumination; for the Moon, std::to_string writes six decimals and
        // the first four characters are kept, so 0.53 goes from "0.530000" to "0.53".
        std::snprintf(
            expected, sizeof expected, "%s,%s,passage,%.2f,%.2f,%.2f,%s,120.00,10.00,false,",
            row["datetime"].get<std::string>().c_str(), row["body"].get<std::string>().c_str(),
            row["azimuth"].get<double>(), row["altitude"].get<double>(), row["miss"].get<double>(),
            moon ? (std::to_string(row["illumination"].get<double>()).substr(0, 4)).c_str() : "");
        EXPECT_EQ(lines[i + 1], expected);
        // The first 41 characters are the 25 of the date-time with its offset, two spaces, the
        // body padded to six, and "passage " with eight.
        EXPECT_EQ(textLines[6 + i].substr(0, 41), row["datetime"].get<std::string>() + "  " +
                                                      row["body"].get<std::string>() +
                                                      (moon ? "  " : "   ") + "passage ");
        EXPECT_LE(row["miss"].get<double>(), 0.28);
    }
    EXPECT_EQ(rows[0]["body"], "sun");
    // Two seconds of slack absorb the reference's fraction of a second, which the output does not
    // carry, and small differences in the search.
    EXPECT_NEAR(InstantOf(rows[0]["datetime"]), InstantOf("2024-02-23T08:13:56+00:00"), 2);
    // Summer time from March to October.
    EXPECT_EQ(rows[1]["datetime"].get<std::string>().substr(19), "+01:00");
}

// A landmark's bearing, distance and apparent altitude come from the geodesic and its height,
// and the output says which were used.
TEST(AlignCommand, TowardALandmarkSaysWhatItUsed) {
    // The eye is at 1000 + 2 = 1002 m and the landmark at 4158 m, which leaves 3156 m between
    // them. Over 13.48 km that is atan(3156 / 13480), about 13.18 degrees, before the curve of the
    // Earth lowers it to the value expected below.
    const auto run = RunDaylit({"align",
                                "--lat",
                                "46.6",
                                "--lon",
                                "8.0",
                                "--toward",
                                "46.558,7.835,4158",
                                "--elevation",
                                "1000",
                                "--eye-height",
                                "2",
                                "--name",
                                "Eiger",
                                "--from",
                                "2025-03-01",
                                "--days",
                                "60",
                                "--zone",
                                "+01:00",
                                "--format",
                                "json"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto json = nlohmann::json::parse(run.Out);
    const auto& target = json["target"];
    EXPECT_EQ(target["name"], "Eiger");
    EXPECT_EQ(target["toward"], "46.558,7.835,4158");
    EXPECT_NEAR(target["distance_km"].get<double>(), 13.48, 0.02);
    EXPECT_NEAR(target["azimuth"].get<double>(), 249.8, 0.1);
    // 3156 m above the eye over 13.5 km, less a few hundredths for the curve.
    EXPECT_NEAR(target["apparent_altitude"].get<double>(), 13.12, 0.05);
    EXPECT_EQ(target["on_horizon"], false);
    // This run gives no elevation, so the landmark stands far higher above the eye: 4158 m over
    // 13.48 km is about 17.1 degrees, where the run above had 13.12. The later check therefore
    // expects an altitude that begins with "17." and leaves its decimals open.
    const auto text = RunDaylit({"align", "--lat", "46.6", "--lon", "8.0", "--toward",
                                 "46.558,7.835,4158", "--name", "Eiger", "--days", "1"});
    ASSERT_EQ(text.ExitStatus, 0) << text.Err;
    EXPECT_EQ(Lines(text.Out)[0], "Landmark   Eiger");
    EXPECT_EQ(Lines(text.Out)[1].rfind("Target     bearing 249.80\u00b0, 13.482 km, apparent "
                                       "altitude 17.",
                                       0),
              0U);
}

// A low landmark 20 km off sits on the horizon: the Sun rises behind it at the equinoxes.
TEST(AlignCommand, ALandmarkOnTheHorizonGivesRises) {
    const auto run =
        RunDaylit({"align", "--lat", "50", "--lon", "0", "--toward", "50.0,0.28,20", "--from",
                   "2025-01-01", "--days", "365", "--zone", "+00:00", "--format", "json"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto json = nlohmann::json::parse(run.Out);
    EXPECT_EQ(json["target"]["on_horizon"], true);
    // At latitude 50 a degree of longitude is about 71.7 km, so 0.28 degrees makes about 20.08 km.
    // The exact comparison works because the output is rounded to the metre.
    EXPECT_EQ(json["target"]["distance_km"], 20.075);
    const auto& rows = json["alignments"];
    // Both bodies are searched when no --body is given, so two rows also mean that no moonrise
    // matched the bearing all year.
    ASSERT_EQ(rows.size(), 2U);
    for (const auto& row : rows) {
        EXPECT_EQ(row["kind"], "rise");
        EXPECT_EQ(row["body"], "sun");
    }
    // Compares the date alone, the first ten characters, so the time of the rise is left open.
    EXPECT_EQ(rows[0]["datetime"].get<std::string>().substr(0, 10), "2025-03-19");
    EXPECT_EQ(rows[1]["datetime"].get<std::string>().substr(0, 10), "2025-09-24");
}

// On the horizon, the rows are rises and sets on the bearing: the equator's sets near 265
// degrees in early 2025 are the brute-force reference's seven of the Sun and four of the Moon.
TEST(AlignCommand, SetsOnABearingOfTheHorizon) {
    const auto run = RunDaylit({"align", "--lat", "0", "--lon", "0", "--azimuth", "265",
                                "--eye-height", "0", "--tolerance", "1.5", "--from", "2025-01-01",
                                "--days", "120", "--zone", "+00:00", "--format", "json"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto json = nlohmann::json::parse(run.Out);
    EXPECT_EQ(json["target"]["on_horizon"], true);
    int sun = 0;
    int moon = 0;
    for (const auto& row : json["alignments"]) {
        EXPECT_EQ(row["kind"], "set");
        EXPECT_LE(row["miss"].get<double>(), 1.5);
        (row["body"] == "sun" ? sun : moon) += 1;
    }
    // Seen from the equator, the Sun sets at an azimuth of about 270 degrees plus its declination,
    // so 265 needs a declination near -5, reached in early March. It changes by about 0.39 degrees
    // a day then, and the 3 degrees from 263.5 to 266.5 last about 7.7 days, which gives seven
    // sunsets. The next such passage is in October, outside the 120 days.
    EXPECT_EQ(sun, 7);
    EXPECT_EQ(moon, 4);
}

TEST(AlignCommand, CalendarImportsEachAlignment) {
    const auto run = RunDaylit({"align", "--lat", "0", "--lon", "0", "--azimuth", "265",
                                "--tolerance", "1.5", "--from", "2025-01-01", "--days", "120",
                                "--zone", "+00:00", "--name", "the mast", "--format", "ics"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    // The checker takes a path, so the calendar is written to a temporary file that lives until
    // the end of the test.
    TTempFile file("align.ics", run.Out);
    const auto read =
        RunProgram(DAYLIT_SYSTEM_PYTHON, {DAYLIT_TEST_TOOLS "/check_ics.py", file.Path()});
    ASSERT_EQ(read.ExitStatus, 0) << read.Err;
    const auto events = nlohmann::json::parse(read.Out);
    // Seven sets of the Sun and four of the Moon, as in SetsOnABearing. The search is the same
    // except for the eye height, which is left at its default here.
    ASSERT_EQ(events.size(), 11U);
    int moonSets = 0;
    for (const auto& event : events) {
        const std::string summary = event["summary"];
        // The Sun's title is fixed and can be compared whole. The Moon's begins with its phase,
        // which differs from event to event, so the checks below look for its parts.
        if (summary == "Sun sets behind the mast") {
            continue;
        }
        EXPECT_NE(summary.find(" sets behind the mast"), std::string::npos) << summary;
        EXPECT_NE(summary.find("Moon"), std::string::npos) << summary; // "Waxing Crescent Moon"
        ++moonSets;
    }
    // With eleven events in all, four of the Moon leave exactly seven that had the Sun's title.
    EXPECT_EQ(moonSets, 4);
    // Without --name the title falls back to the bearing, written with two decimals. No zone is
    // given either, so the run depends on the TZ of UTC0 that RunProgram sets by default.
    const auto unnamed =
        RunDaylit({"align", "--lat", "0", "--lon", "0", "--azimuth", "265", "--tolerance", "1.5",
                   "--body", "sun", "--from", "2025-01-01", "--days", "120", "--format", "ics"});
    // The raw output can be searched for the whole title because the line is shorter than the 75
    // octets at which iCalendar lines are folded.
    EXPECT_NE(unnamed.Out.find("SUMMARY:Sun sets on the bearing 265.00\u00b0"), std::string::npos);
    // From the equator neither body rises or sets due north, so nothing can match.
    const auto none = RunDaylit(
        {"align", "--lat", "0", "--lon", "0", "--azimuth", "0", "--days", "3", "--format", "ics"});
    // Finding nothing has its own status, 1, apart from the 2 of a refused command line, and
    // writes no calendar at all, not even an empty one.
    EXPECT_EQ(none.ExitStatus, 1);
    EXPECT_EQ(none.Out, "");
}

TEST(AlignCommand, RefusesWhatItCannotUse) {
    // The place is complete and valid, so each case fails because of the options it adds, or the
    // target it lacks.
    const std::vector<std::string> place = {"align", "--lat", "60", "--lon", "25"};
    // Err holds the start of the message, without the "daylit: " prefix that the loop adds. Two
    // cases rest on distance: 60,25 is the observer's own point, from which no bearing can be
    // taken, and 70,25 lies ten degrees of latitude to the north, about 1110 km and so past the
    // limit of 1000.
    const struct {
        std::vector<std::string> More;
        std::string Err;
    } cases[] = {
        {{}, "daylit align needs a target: expected --toward LAT,LON[,M] or --azimuth DEG"},
        {{"--toward", "60.1,25", "--azimuth", "90"},
         "--toward and --azimuth both give the target: expected one of them"},
        {{"--toward", "60.1"}, "--toward \"60.1\": expected a landmark's latitude"},
        {{"--toward", "60.1,25,3,4"}, "--toward \"60.1,25,3,4\": expected a landmark's"},
        {{"--toward", "north,25"}, "--toward \"north,25\": expected a landmark's"},
        {{"--toward", "60,25"},
         "--toward \"60,25\": the landmark lies at the observer's own point"},
        {{"--toward", "70,25"}, "--toward \"70,25\": the landmark lies beyond 1000 km"},
        {{"--toward", "60.1,25", "--altitude", "3"},
         "--altitude \"3\": the landmark of --toward gives the altitude"},
        {{"--azimuth", "90", "--tolerance", "0"}, "--tolerance \"0\": expected degrees above 0"},
        {{"--azimuth", "90", "--tolerance", "10.5"},
         "--tolerance \"10.5\": expected degrees above 0"},
        {{"--azimuth", "361"}, "--azimuth \"361\": expected an azimuth"},
        {{"--azimuth", "90", "--altitude", "5,6"}, "--altitude \"5,6\": expected one apparent"},
        {{"--azimuth", "90", "--body", "mars"}, "--body \"mars\": expected sun, moon or both"},
        {{"--azimuth", "90", "--format", "svg"},
         "--format \"svg\": expected text, csv, json or ics for daylit align"},
        {{"--azimuth", "90", "--date", "2024-01-01"}, "--date: daylit align does not take it"},
        {{"--azimuth", "90", "--moon"}, "--moon: daylit align does not take it"},
        // Flags of other commands, once let through without a word.
        {{"--azimuth", "90", "--seasons"}, "--seasons: daylit align does not take it"},
        {{"--azimuth", "90", "--solar"}, "--solar: daylit align does not take it"},
    };
    for (const auto& c : cases) {
        const auto run = RunDaylit(With(place, c.More));
        EXPECT_EQ(run.ExitStatus, 2) << run.Err;
        // A refusal leaves standard output empty, so a script that reads it never takes an error
        // for results.
        EXPECT_EQ(run.Out, "");
        // rfind with position 0 matches at the start of the text or not at all, which lets a case
        // give the opening of a long message.
        EXPECT_EQ(run.Err.rfind("daylit: " + c.Err, 0), 0U) << run.Err;
    }
    // The same option without the align action is refused too, and here the whole message is
    // compared, line end included.
    const auto elsewhere = RunDaylit({"--lat", "60", "--lon", "25", "--azimuth", "5"});
    EXPECT_EQ(elsewhere.ExitStatus, 2);
    EXPECT_EQ(elsewhere.Err,
              "daylit: --azimuth sets the target of align: expected it with daylit align\n");
}

} // namespace
