// The daylit command as a user runs it: its outputs for one place and date.
#include "CommandTestHelpers.h"
#include "DaylitProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A fixed --zone keeps the expected times independent of both the place's own zone and the
// machine's. The text, CSV, JSON and window model tests share this list and add only a format
// through With, so a change here moves every time they pin.
const std::vector<std::string> Sydney = {"--lat",  "-33.9",      "--lon",  "151",
                                         "--date", "2002-10-04", "--zone", "+10:00"};

} // namespace

// The whole output is compared as one string, so a changed label, space or blank line fails here.
// The JSON test below relies on the same layout when it cuts times out by line and column.
TEST(DaylitCommand, PrintsTheSydneyTableAsText) {
    const auto run = RunDaylit(Sydney);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    // Times are rounded to the minute, not cut: sunrise at 05:29:51 in the CSV row shows as 05:30,
    // while astronomical dawn at 04:05:18 stays 04:05. Angles round to whole degrees, so 95.53
    // becomes 96. The day length keeps its seconds: 18:00:29 less 05:29:51 is 12:30:38.
    EXPECT_EQ(run.Out, "Date       2002-10-04\n"
                       "Zone       +10:00\n"
                       "Latitude   33\u00B0 54.000'S\n"
                       "Longitude  151\u00B0 00.000'E\n"
                       "Model      almanac\n"
                       "\n"
                       "Astronomical dawn  04:05  108\u00B0\n"
                       "Nautical dawn      04:35  103\u00B0\n"
                       "Civil dawn         05:05  99\u00B0\n"
                       "Sunrise            05:30  96\u00B0\n"
                       "Noon               11:45  altitude 60\u00B0\n"
                       "Sunset             18:00  264\u00B0\n"
                       "Civil dusk         18:26  261\u00B0\n"
                       "Nautical dusk      18:55  256\u00B0\n"
                       "Astronomical dusk  19:25  252\u00B0\n"
                       "Day length         12:30:38\n");
}

TEST(DaylitCommand, WritesOneCsvRowThatEchoesTheCoordinatesAsGiven) {
    // The coordinates are written in unusual but valid forms, one joined by an equals sign, one
    // with a trailing zero and one with a plus sign, so that an echo rebuilt from the parsed
    // number would differ from the text given.
    const auto run = RunDaylit({"--lat=-33.90", "--lon", "+151", "--date", "2002-10-04", "--zone",
                                "+10:00", "--format", "csv"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    // The raw columns must hold -33.90 and +151 exactly, while the two text columns hold the
    // normalised degrees and minutes. NoAlsoFields stands twice in the row, once after the model
    // and once after the nine angles. The fifth of those angles, 60.32, is the noon altitude; the
    // other eight are azimuths.
    EXPECT_EQ(
        Lines(run.Out),
        (std::vector<std::string>{
            "date,zone,latitude,longitude,latitude_text,longitude_text,astronomical_dawn,"
            "nautical_dawn,civil_dawn,sunrise,noon,sunset,civil_dusk,nautical_dusk,"
            "astronomical_dusk,polar_day,polar_night,astronomical_dawn_datetime,"
            "nautical_dawn_datetime,civil_dawn_datetime,sunrise_datetime,noon_datetime,"
            "sunset_datetime,civil_dusk_datetime,nautical_dusk_datetime,"
            "astronomical_dusk_datetime,utc_offset,day_length,model" +
                AlsoColumns + AngleColumns,
            "2002-10-04,+10:00,-33.90,+151,33\u00B0 54.000'S,151\u00B0 00.000'E,04:05:18,"
            "04:35:19,05:04:46,05:29:51,11:44:54,18:00:29,18:25:37,18:55:09,19:25:15,false,"
            "false,2002-10-04T04:05:18+10:00,2002-10-04T04:35:19+10:00,"
            "2002-10-04T05:04:46+10:00,2002-10-04T05:29:51+10:00,"
            "2002-10-04T11:44:54+10:00,2002-10-04T18:00:29+10:00,"
            "2002-10-04T18:25:37+10:00,2002-10-04T18:55:09+10:00,"
            "2002-10-04T19:25:15+10:00,+10:00,12:30:38,almanac" +
                NoAlsoFields + ",107.99,103.36,99.06,95.53,60.32,264.23,260.67,256.35,251.68" +
                NoAlsoFields}));
}

// The times are pinned once, on the CSV row; JSON must carry the same nine, and the text table
// each of them rounded to the minute.
TEST(DaylitCommand, WritesJsonWithTimesDayOffsetsAndLocalDateTimes) {
    const auto run = RunDaylit(With(Sydney, {"--format", "json"}));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto json = nlohmann::json::parse(run.Out);
    EXPECT_EQ(json["date"], "2002-10-04");
    EXPECT_EQ(json["zone"], "+10:00");
    // JSON carries the coordinates as numbers, unlike the CSV row, which repeats the user's text.
    EXPECT_EQ(json["latitude"], -33.9);
    EXPECT_EQ(json["longitude"], 151.0);
    EXPECT_EQ(json["latitude_text"], "33\u00B0 54.000'S");
    EXPECT_EQ(json["longitude_text"], "151\u00B0 00.000'E");
    EXPECT_EQ(json["model"], "almanac");
    // Comparing the whole object also fixes its set of keys: an added or missing member fails, not
    // just a wrong value.
    EXPECT_EQ(json["sunrise"],
              nlohmann::json::parse(
                  R"({"time":"05:29:51","day_offset":0,"datetime":"2002-10-04T05:29:51+10:00",
                      "azimuth":95.53})"));
    // The same place is run again in the other two formats, so the loop can check the formats
    // against each other instead of repeating nine times here.
    const auto csv = Lines(RunDaylit(With(Sydney, {"--format", "csv"})).Out);
    const auto text = Lines(RunDaylit(Sydney).Out);
    // These sizes must hold before the loop indexes the lines: it reads csv[1] and, with nine
    // events, text[6] to text[14]. The sixteenth line is the day length.
    ASSERT_EQ(csv.size(), 2u);
    ASSERT_EQ(text.size(), 16u);
    for (std::size_t i = 0; i < EventNames.size(); ++i) {
        // EventNames has to list the events in the order of the text table, because the same index
        // picks the JSON key and the table line.
        const auto& event = json[EventNames[i]];
        const std::string time = event["time"];
        // The commas on both sides tie the match to a whole field, so the time inside a date-time
        // such as 2002-10-04T05:29:51+10:00 does not count. The search accepts any column; the CSV
        // test above pins which one it is.
        EXPECT_NE(csv[1].find("," + time + ","), std::string::npos) << EventNames[i];
        // Six lines, five of heading and one blank, come before the events. The label takes 19
        // characters, the longest being "Astronomical dawn" with its 17 and two spaces, and the
        // next five are HH:MM.
        EXPECT_EQ(text[6 + i].substr(19, 5), MinuteText(time)) << EventNames[i];
        EXPECT_EQ(event["day_offset"], 0) << EventNames[i];
        EXPECT_EQ(event["datetime"], "2002-10-04T" + time + "+10:00") << EventNames[i];
    }
    EXPECT_EQ(json["polar_day"], false);
    EXPECT_EQ(json["polar_night"], false);
}

// Midnight sun at Svalbard: nothing rises or sets; every format says so in its own way.
TEST(DaylitCommand, ShowsEventsThatDoNotOccurInEachFormat) {
    // At this latitude in June the Sun stays up all day, so of the nine events only noon has a
    // time.
    const std::vector<std::string> svalbard = {"--lat",  "78.2",       "--lon",  "15.6",
                                               "--date", "2002-06-21", "--zone", "+02:00"};
    const auto text = RunDaylit(svalbard);
    ASSERT_EQ(text.ExitStatus, 0) << text.Err;
    // The newline in the pattern shows that nothing, not even an azimuth, follows the dashes of a
    // missing event.
    EXPECT_NE(text.Out.find("Sunrise            --:--\n"), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find("Noon               12:59  altitude 35\u00B0\n"), std::string::npos)
        << text.Out;
    EXPECT_NE(text.Out.find("Day length         24:00:00\n"), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find("Polar day"), std::string::npos) << text.Out;

    const auto csv = RunDaylit(With(svalbard, {"--format", "csv"}));
    ASSERT_EQ(csv.ExitStatus, 0) << csv.Err;
    // A missing event leaves its field empty but keeps its commas, so later columns do not shift:
    // noon is still fifth among the times, the date-times and the angles. The polar_day flag is
    // true and the day length a full 24 hours. Using at(1) throws if the row is absent, where an
    // index would read past the end.
    EXPECT_EQ(Lines(csv.Out).at(1),
              "2002-06-21,+02:00,78.2,15.6,78\u00B0 12.000'N,015\u00B0 36.000'E,,,,,12:59:19,,,,,"
              "true,false,,,,,2002-06-21T12:59:19+02:00,,,,,+02:00,24:00:00,almanac" +
                  NoAlsoFields + ",,,,,35.24,,,," + NoAlsoFields);

    const auto json = RunDaylit(With(svalbard, {"--format", "json"}));
    ASSERT_EQ(json.ExitStatus, 0) << json.Err;
    const auto parsed = nlohmann::json::parse(json.Out);
    // A missing event must still be written, as a null member. The parsed value is const, and its
    // [] operator requires the key to exist.
    EXPECT_TRUE(parsed["sunrise"].is_null());
    EXPECT_TRUE(parsed["astronomical_dusk"].is_null());
    EXPECT_EQ(parsed["noon"]["time"], "12:59:19");
    EXPECT_EQ(parsed["polar_day"], true);
    EXPECT_EQ(parsed["polar_night"], false);
}

// The window model keeps the layout scripts have always read: times to the minute without the
// model's line or the day length, and the sampled instants in the date-time columns.
TEST(DaylitCommand, KeepsTheWindowModelsTableRowAndRecord) {
    // The expected times differ from the almanac's by up to a minute, such as sunset at 18:01
    // against 18:00, so the two tables cannot be swapped. No line here carries an azimuth or
    // altitude.
    const auto text = RunDaylitWindowModel(Sydney);
    ASSERT_EQ(text.ExitStatus, 0) << text.Err;
    EXPECT_EQ(text.Out, "Date       2002-10-04\n"
                        "Zone       +10:00\n"
                        "Latitude   33\u00B0 54.000'S\n"
                        "Longitude  151\u00B0 00.000'E\n"
                        "\n"
                        "Astronomical dawn  04:04\n"
                        "Nautical dawn      04:34\n"
                        "Civil dawn         05:04\n"
                        "Sunrise            05:29\n"
                        "Noon               11:45\n"
                        "Sunset             18:01\n"
                        "Civil dusk         18:26\n"
                        "Nautical dusk      18:56\n"
                        "Astronomical dusk  19:26\n");

    const auto csv = RunDaylitWindowModel(With(Sydney, {"--format", "csv"}));
    ASSERT_EQ(csv.ExitStatus, 0) << csv.Err;
    // The header ends at utc_offset, with no day length, model or angle columns. The short times
    // drop the seconds rather than round them: the instant 04:04:30 gives 04:04, while the
    // date-time column keeps the half minute.
    EXPECT_EQ(Lines(csv.Out),
              (std::vector<std::string>{
                  "date,zone,latitude,longitude,latitude_text,longitude_text,astronomical_dawn,"
                  "nautical_dawn,civil_dawn,sunrise,noon,sunset,civil_dusk,nautical_dusk,"
                  "astronomical_dusk,polar_day,polar_night,astronomical_dawn_datetime,"
                  "nautical_dawn_datetime,civil_dawn_datetime,sunrise_datetime,noon_datetime,"
                  "sunset_datetime,civil_dusk_datetime,nautical_dusk_datetime,"
                  "astronomical_dusk_datetime,utc_offset",
                  "2002-10-04,+10:00,-33.9,151,33\u00B0 54.000'S,151\u00B0 00.000'E,04:04,04:34,"
                  "05:04,05:29,11:45,18:01,18:26,18:56,19:26,false,false,"
                  "2002-10-04T04:04:30+10:00,2002-10-04T04:34:30+10:00,"
                  "2002-10-04T05:04:00+10:00,2002-10-04T05:29:00+10:00,"
                  "2002-10-04T11:45:00+10:00,2002-10-04T18:01:00+10:00,"
                  "2002-10-04T18:26:00+10:00,2002-10-04T18:56:00+10:00,"
                  "2002-10-04T19:26:00+10:00,+10:00"}));

    const auto json = RunDaylitWindowModel(With(Sydney, {"--format", "json"}));
    ASSERT_EQ(json.ExitStatus, 0) << json.Err;
    const auto record = nlohmann::json::parse(json.Out);
    // The exact comparison also shows that this model's events have no azimuth member.
    EXPECT_EQ(record["sunrise"],
              nlohmann::json::parse(
                  R"({"time":"05:29","day_offset":0,"datetime":"2002-10-04T05:29:00+10:00"})"));
    EXPECT_FALSE(record.contains("model"));
    EXPECT_FALSE(record.contains("day_length"));
}

// The window model shows an event that falls after midnight on the date it belongs to.
TEST(DaylitCommand, MarksAnEventOnTheNextDay) {
    const std::vector<std::string> lateSunset = {"--lat",  "78.2",       "--lon",  "15.6",
                                                 "--date", "2002-08-24", "--zone", "+02:00"};
    const auto text = RunDaylitWindowModel(lateSunset);
    ASSERT_EQ(text.ExitStatus, 0) << text.Err;
    // The date heading stays 2002-08-24; the suffix alone tells the reader that 00:32 belongs to
    // the following calendar day.
    EXPECT_NE(text.Out.find("Sunset             00:32 (+1 day)\n"), std::string::npos) << text.Out;

    // The exit status is not looked at here: if the command printed no JSON, parse would throw and
    // fail the test.
    const auto json =
        nlohmann::json::parse(RunDaylitWindowModel(With(lateSunset, {"--format", "json"})).Out);
    EXPECT_EQ(json["sunset"]["time"], "00:32");
    EXPECT_EQ(json["sunset"]["day_offset"], 1);
    // The date-time carries the real calendar date, the 25th, which agrees with a day_offset of 1.
    // Sixteen characters reach to the minute, so seconds and zone are left open.
    EXPECT_EQ(json["sunset"]["datetime"].get<std::string>().substr(0, 16), "2002-08-25T00:32");
    EXPECT_TRUE(json["sunrise"].is_null());
}

TEST(DaylitCommand, TakesQuarterHourAndNegativeZones) {
    // Kathmandu in its +05:45 zone; Buenos Aires with a negative zone given as the next word.
    const auto nepal = RunDaylit({"--lat", "27.7", "--lon", "85.3", "--date", "2002-10-04",
                                  "--zone", "+05:45", "--format", "json"});
    ASSERT_EQ(nepal.ExitStatus, 0) << nepal.Err;
    const auto json = nlohmann::json::parse(nepal.Out);
    EXPECT_EQ(json["zone"], "+05:45");
    // The date and time to the second take 19 characters, so what remains is the offset alone.
    EXPECT_EQ(json["noon"]["datetime"].get<std::string>().substr(19), "+05:45");
    // The quarter hour is used as it is: a +06:00 zone shows every event 15 minutes later.
    const auto sixHours =
        nlohmann::json::parse(RunDaylit({"--lat", "27.7", "--lon", "85.3", "--date", "2002-10-04",
                                         "--zone", "+06:00", "--format", "json"})
                                  .Out);
    // The instants are the same in both runs and only the clock differs, by 06:00 less 05:45, or
    // 900 seconds. Plain subtraction works because no event here crosses midnight between the two
    // zones; one that did would be off by a day.
    for (const auto& name : EventNames) {
        EXPECT_EQ(ClockSeconds(sixHours[name]["time"]) - ClockSeconds(json[name]["time"]), 15 * 60)
            << name;
    }

    const auto west = RunDaylit({"--lat", "-34.6", "--lon", "-58.4", "--date", "2002-10-04",
                                 "--zone", "-03:00", "--format", "csv"});
    ASSERT_EQ(west.ExitStatus, 0) << west.Err;
    // Latitude, longitude and zone all start with a minus sign and follow their option as separate
    // words, so each must be read as a value and not as another option. The prefix is exactly 30
    // characters, up to the comma after the longitude.
    EXPECT_EQ(Lines(west.Out).at(1).substr(0, 30), "2002-10-04,-03:00,-34.6,-58.4,");
}

TEST(DaylitCommand, DefaultsToThePlacesOwnZoneAndTakesTheMachinesOnRequest) {
    // The machine's zone (Nepal) plays no part by default: Sydney gets its own zone.
    const auto run =
        RunDaylit({"--lat", "-33.9", "--lon", "151", "--date", "2002-12-04"}, "", "NPT-5:45");
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    // The last argument of the run sets the machine's zone. POSIX counts offsets westward, so
    // NPT-5:45 means +05:45, and a wrong use of it would show up here. In December Sydney is on
    // daylight saving time, hence +11:00.
    EXPECT_NE(run.Out.find("Zone       Australia/Sydney (+11:00)\n"), std::string::npos) << run.Out;

    // --tz local: the machine's zone with its daylight saving (December: +11:00).
    const auto local = RunDaylit({"--lat", "-33.9", "--lon", "151", "--date", "2002-12-04", "--tz",
                                  "local", "--format", "csv"},
                                 "", "AEST-10AEDT,M10.1.0,M4.1.0/3");
    ASSERT_EQ(local.ExitStatus, 0) << local.Err;
    // The zone's name contains commas, so the field must be quoted. The date, its comma and the
    // quoted name make up the 41 characters.
    EXPECT_EQ(Lines(local.Out).at(1).substr(0, 41), "2002-12-04,\"AEST-10AEDT,M10.1.0,M4.1.0/3\"");
    // The rule string starts daylight saving on the first Sunday of October and ends it on the
    // first Sunday of April, so 4 December falls inside it and gets +11:00 rather than the
    // standard +10:00.
    EXPECT_NE(Lines(local.Out).at(1).find(",2002-12-04T05:37:51+11:00,"), std::string::npos)
        << local.Out;

    const auto nepal =
        RunDaylit({"--lat", "0", "--lon", "0", "--tz", "local", "--format", "csv"}, "", "NPT-5:45");
    ASSERT_EQ(nepal.ExitStatus, 0) << nepal.Err;
    // Without a --date the row begins with the current day, which cannot be pinned, so the check
    // skips its ten characters. This zone appears as its offset, not as its TZ text.
    EXPECT_EQ(Lines(nepal.Out).at(1).substr(10, 8), ",+05:45,");
}

TEST(DaylitCommand, DefaultsToTodayInTheLocalCalendar) {
    // Formats the current date in this process's zone, in the same YYYY-MM-DD form as the CSV date
    // column.
    const auto today = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
        return std::string(text);
    };
    // POSIX does not oblige localtime_r to read TZ again, so tzset has to follow setenv before the
    // first call of today().
    setenv("TZ", "UTC0", 1);
    tzset();
    // The date is taken on both sides of the run because midnight may pass while the command
    // works. A run begun at 23:59:59 may rightly print either day.
    const std::string before = today();
    const auto run = RunDaylit({"--lat", "0", "--lon", "0", "--format", "csv"});
    const std::string after = today();
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const std::string date = Lines(run.Out).at(1).substr(0, 10);
    EXPECT_TRUE(date == before || date == after) << date;
}

TEST(DaylitCommand, HelpPrintsUsageAndSucceeds) {
    const auto run = RunDaylit({"--help"});
    EXPECT_EQ(run.ExitStatus, 0);
    EXPECT_NE(run.Out.find("--lat"), std::string::npos);
    EXPECT_NE(run.Out.find("--zone"), std::string::npos);
    // Help that was asked for belongs on standard output; standard error stays empty.
    EXPECT_EQ(run.Err, "");
}

TEST(DaylitCommand, HelpShowsEveryFormOfTheCommandAndTheRangeOfEachValue) {
    const auto run = RunDaylit({"--help"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    // The leading blanks belong to the check: seven of them, the width of "Usage: ", line up the
    // later forms under the first.
    for (const std::string part :
         {"Usage: daylit --lat DEG --lon DEG", "       daylit --places FILE|-",
          "       daylit now --lat DEG", "       daylit wait EVENT --lat DEG",
          "       daylit phases", "       daylit --help | --version",
          "the date, 1601-01-01 to 9999-12-31", "terrain, 0 to 100000", "the event, -1440 to 1440",
          "places, 1 to 256", "lowest_altitude are null", "without refraction",
          "Exit status: 0 done"}) {
        EXPECT_NE(run.Out.find(part), std::string::npos) << part;
    }
}

// Every kind of bad input: exit status 2, one line on standard error that names the argument
// and says what is accepted, and nothing on standard output.
struct TBadInput {
    // The complete command line after the program's name; it may be empty, which is a case of its
    // own.
    std::vector<std::string> Arguments;
    // For a bad value this is the option followed by the value in quotes; for a missing, repeated
    // or unknown argument it is the bare name.
    std::string Named;    // the argument the message must name
    std::string Accepted; // words of the accepted form the message must carry
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of TBadInput. The quotes keep an empty argument visible: --lat with an empty
// value prints as '--lat' ''.
void PrintTo(const TBadInput& bad, std::ostream* out) {
    for (const auto& argument : bad.Arguments) {
        *out << " '" << argument << "'";
    }
}

// Holds no state of its own; it only ties the test body to the table of parameters below.
class DaylitBadInput : public ::testing::TestWithParam<TBadInput> {};

// Runs once for each row of the table. The checks after the first are mostly EXPECT, so one
// failing row reports everything wrong with its message at once.
TEST_P(DaylitBadInput, ExitsWithStatus2AndOneLineNamingTheArgument) {
    const TBadInput& bad = GetParam();
    const auto run = RunDaylit(bad.Arguments);
    EXPECT_EQ(run.ExitStatus, 2);
    EXPECT_EQ(run.Out, "");
    // This has to stop the test: with an empty message, find gives npos and size() - 1 wraps round
    // to the same value, so the one-line check below would pass.
    ASSERT_FALSE(run.Err.empty());
    // The first newline must also be the last character, which rules out both a second line and a
    // missing line end.
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err; // exactly one line
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(run.Err.rfind("daylit: ", 0), 0u) << run.Err;
    EXPECT_NE(run.Err.find(bad.Named), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find(bad.Accepted), std::string::npos) << run.Err;
}

// Supplies a valid latitude and longitude, so that what is added is the only thing wrong. Adding
// --lat again therefore makes the repeated option that must be refused with "once".
std::vector<std::string> Place(const std::vector<std::string>& more) {
    return With({"--lat", "10", "--lon", "20"}, more);
}

// Several rows sit just outside a limit, such as 180.01 degrees, +14:15, and 0 and 257 jobs. Where
// --lat is followed by --lon, the message must name --lat, so an option's name is not taken as its
// value. With no arguments at all, --lat is reported first. The cases are numbered by position, so
// a row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, DaylitBadInput,
    ::testing::Values(
        TBadInput{{"--lat", "90.5", "--lon", "0"}, "--lat \"90.5\"", "-90 to 90"},
        TBadInput{{"--lat", "-91", "--lon", "0"}, "--lat \"-91\"", "-90 to 90"},
        TBadInput{{"--lat", "0", "--lon", "180.01"}, "--lon \"180.01\"", "-180 to 180"},
        TBadInput{{"--lat", "0", "--lon", "-181"}, "--lon \"-181\"", "-180 to 180"},
        TBadInput{{"--lat", "NaN", "--lon", "0"}, "--lat \"NaN\"", "decimal degrees"},
        TBadInput{{"--lat", "inf", "--lon", "0"}, "--lat \"inf\"", "decimal degrees"},
        TBadInput{{"--lat", "12abc", "--lon", "0"}, "--lat \"12abc\"", "decimal degrees"},
        TBadInput{{"--lat", "", "--lon", "0"}, "--lat \"\"", "decimal degrees"},
        TBadInput{{"--lat", "0", "--lon", "1e2"}, "--lon \"1e2\"", "decimal degrees"},
        TBadInput{{"--lat", "0", "--lon", "0x10"}, "--lon \"0x10\"", "decimal degrees"},
        TBadInput{Place({"--date", "2002-02-30"}), "--date \"2002-02-30\"", "YYYY-MM-DD"},
        TBadInput{Place({"--date", "2002-13-01"}), "--date \"2002-13-01\"", "YYYY-MM-DD"},
        TBadInput{Place({"--date", "yesterday"}), "--date \"yesterday\"", "YYYY-MM-DD"},
        TBadInput{Place({"--date", "1600-12-31"}), "--date \"1600-12-31\"", "1601-01-01"},
        TBadInput{Place({"--date", "10000-01-01"}), "--date \"10000-01-01\"", "9999-12-31"},
        TBadInput{Place({"--date", "2002-1-4"}), "--date \"2002-1-4\"", "YYYY-MM-DD"},
        TBadInput{Place({"--zone", "+14:15"}), "--zone \"+14:15\"", "-12:00 to +14:00"},
        TBadInput{Place({"--zone", "-12:30"}), "--zone \"-12:30\"", "-12:00 to +14:00"},
        TBadInput{Place({"--zone", "10:00"}), "--zone \"10:00\"", "+HH:MM"},
        TBadInput{Place({"--zone", "+5:30"}), "--zone \"+5:30\"", "+HH:MM"},
        TBadInput{Place({"--zone", "+05:60"}), "--zone \"+05:60\"", "+HH:MM"},
        TBadInput{Place({"--zone", "UTC"}), "--zone \"UTC\"", "+HH:MM"},
        TBadInput{Place({"--format", "xml"}), "--format \"xml\"", "text, csv, json"},
        TBadInput{Place({"--colour"}), "--colour", "--lat DEG --lon DEG"},
        TBadInput{Place({"-x"}), "-x", "--lat DEG --lon DEG"},
        TBadInput{Place({"extra"}), "extra", "--lat DEG --lon DEG"},
        TBadInput{{"--lon", "0"}, "--lat", "-90 to 90"},
        TBadInput{{"--lat", "0"}, "--lon", "-180 to 180"}, TBadInput{{}, "--lat", "-90 to 90"},
        TBadInput{{"--lat", "--lon", "5"}, "--lat", "-90 to 90"},
        TBadInput{{"--lon", "5", "--lat"}, "--lat", "-90 to 90"},
        TBadInput{Place({"--lat", "11"}), "--lat", "once"},
        TBadInput{Place({"--jobs", "0"}), "--jobs \"0\"", "from 1 to 256"},
        TBadInput{Place({"--jobs", "257"}), "--jobs \"257\"", "from 1 to 256"},
        TBadInput{Place({"--jobs", "two"}), "--jobs \"two\"", "whole number"}));

// A range's text, its headings over every kind of column included, ends no line in a blank.
TEST(DaylitCommand, EndsNoLineOfARangesTextInABlank) {
    // The first element is both the plain case and the one that fixes the type of the list; the
    // bare braces after it could not be deduced on their own.
    for (const auto& more : {std::vector<std::string>{},
                             {"--moon"},
                             {"--altitude", "10,-12.5"},
                             {"--model", "window"}}) {
        // Two dates make the output a range, whose table has headings over columns, unlike the
        // single-date table.
        const auto run = RunDaylit(
            With({"--lat", "60", "--lon", "25", "--from", "2024-01-01", "--days", "2"}, more));
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        for (const std::string& line : Lines(run.Out)) {
            // The empty test comes first because back() on an empty string is undefined. The
            // brackets in the message make a trailing blank visible.
            EXPECT_TRUE(line.empty() || line.back() != ' ') << "[" << line << "]";
        }
    }
}
