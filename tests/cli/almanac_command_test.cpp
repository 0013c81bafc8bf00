// The command on its default, almanac model: times to the second on the local date they fall
// on, day length, golden and blue hour, and the observer's height.
#include "CommandTestHelpers.h"
#include "DaylitProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

json RunJson(const std::vector<std::string>& arguments) {
    const auto run = RunDaylit(With(arguments, {"--format", "json"}));
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    return json::parse(run.Out);
}

// Every instant of one event kind across a range's records, seconds and "also" included.
std::vector<long long> InstantsOf(const json& records, const std::string& kind) {
    std::vector<long long> instants;
    for (const auto& record : records) {
        const auto& event = record[kind];
        if (event.is_null()) {
            continue;
        }
        EXPECT_EQ(event["datetime"].get<std::string>().substr(0, 10), record["date"]) << kind;
        instants.push_back(InstantOf(event["datetime"]));
        if (event.contains("also")) {
            instants.push_back(InstantOf(event["also"]["datetime"]));
        }
    }
    return instants;
}

// Seconds since 1970 of an iCalendar UTC stamp, "20240727T225827Z".
long long InstantOfStamp(const std::string& stamp) {
    return InstantOf(stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) +
                     "T" + stamp.substr(9, 2) + ":" + stamp.substr(11, 2) + ":" +
                     stamp.substr(13, 2) + "+00:00");
}

// The CSV fields of the named columns that are not empty, row by row.
std::vector<std::string> CsvFieldsOf(const std::string& csv,
                                     const std::vector<std::string>& columns) {
    const auto lines = Lines(csv);
    const auto fields = [](const std::string& line) {
        std::vector<std::string> split;
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, ',');) {
            split.push_back(field);
        }
        return split;
    };
    const auto header = fields(lines.at(0));
    std::vector<std::string> found;
    for (std::size_t row = 1; row < lines.size(); ++row) {
        const auto values = fields(lines[row]);
        for (const auto& column : columns) {
            const auto at = std::find(header.begin(), header.end(), column) - header.begin();
            if (std::size_t(at) < values.size() && !values[std::size_t(at)].empty()) {
                found.push_back(values[std::size_t(at)]);
            }
        }
    }
    return found;
}

// The cells under a heading of a list's text, line by line below the heading (rows and the
// lines of second events), empty where a line has none.
std::vector<std::string> ColumnCells(const std::string& output, const std::string& heading) {
    const auto text = Lines(output);
    const auto headings = std::find_if(text.begin(), text.end(), [](const std::string& line) {
        return line.starts_with("date  ");
    });
    EXPECT_NE(headings, text.end()) << output;
    if (headings == text.end()) {
        return {};
    }
    const std::size_t column = headings->find(heading);
    std::vector<std::string> cells;
    for (auto line = headings + 1; line != text.end(); ++line) {
        cells.push_back(line->size() > column
                            ? line->substr(column, line->find(' ', column) - column)
                            : std::string());
    }
    return cells;
}

} // namespace

// A second event of a kind on a date reaches every format: CSV's "_also" column, the text's
// "also" line and table, and a calendar event of its own, with the same instants as JSON.
TEST(AlmanacCommand, EveryFormatCarriesASecondEventOfAKind) {
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Kind;
        std::string TableLine; // the single date's, on the first date with two
        std::string Heading;   // of the kind's column in a list
    };
    const TCase cases[] = {
        {{"--lat", "51.5", "--lon", "-0.13", "--tz", "Europe/London", "--from", "2024-07-20",
          "--to", "2024-08-05"},
         "astronomical_dusk",
         "Astronomical dusk  00:04  344\u00B0 and 23:59  343\u00B0",
         "a.dusk"},
        {{"--lat", "78.22", "--lon", "15.65", "--tz", "Europe/Oslo", "--from", "2002-08-20", "--to",
          "2002-08-31"},
         "sunset",
         "Sunset             00:01  346\u00B0 and 23:38  340\u00B0",
         "sunset"},
        {{"--lat", "78.22", "--lon", "15.65", "--tz", "Europe/Oslo", "--from", "2024-05-30", "--to",
          "2024-06-04", "--moon"},
         "moonrise",
         "Moonrise           01:32  68\u00B0 and 23:33  27\u00B0",
         "m.rise"},
    };
    for (const TCase& c : cases) {
        const json records = RunJson(c.Arguments);
        std::vector<long long> expected;
        std::vector<std::string> expectedMinutes;
        std::string firstDateWithTwo;
        for (const auto& record : records) {
            const auto& event = record[c.Kind];
            if (!event.is_null()) {
                expected.push_back(InstantOf(event["datetime"]));
                expectedMinutes.push_back(MinuteText(event["time"]));
                if (event.contains("also")) {
                    expected.push_back(InstantOf(event["also"]["datetime"]));
                    expectedMinutes.push_back(MinuteText(event["also"]["time"]));
                    if (firstDateWithTwo.empty()) {
                        firstDateWithTwo = record["date"].get<std::string>();
                    }
                }
            }
        }
        ASSERT_FALSE(firstDateWithTwo.empty()) << c.Kind;
        std::sort(expected.begin(), expected.end());

        std::vector<long long> csv;
        for (const auto& datetime :
             CsvFieldsOf(RunDaylit(With(c.Arguments, {"--format", "csv"})).Out,
                         {c.Kind + "_datetime", c.Kind + "_also"})) {
            csv.push_back(InstantOf(datetime));
        }
        std::sort(csv.begin(), csv.end());
        EXPECT_EQ(csv, expected) << c.Kind;

        const auto ics = RunDaylit(With(c.Arguments, {"--format", "ics", "--events", c.Kind}));
        ASSERT_EQ(ics.ExitStatus, 0) << ics.Err;
        std::vector<long long> calendar;
        std::set<std::string> uids;
        for (const auto& line : Lines(ics.Out)) {
            if (line.starts_with("DTSTART:")) {
                calendar.push_back(InstantOfStamp(line.substr(8)));
            } else if (line.starts_with("UID:")) {
                EXPECT_TRUE(uids.insert(line).second) << line;
            }
        }
        std::sort(calendar.begin(), calendar.end());
        EXPECT_EQ(calendar, expected) << c.Kind;

        // The list's column, with the lines of second events below rows, holds each event's
        // minute once (an evening's after midnight on the evening's row, marked +1); the single
        // date shows both.
        std::vector<std::string> minutes;
        for (const auto& cell : ColumnCells(RunDaylit(c.Arguments).Out, c.Heading)) {
            if (!cell.empty() && cell != "--:--") {
                minutes.push_back(cell.substr(0, 5));
            }
        }
        std::sort(minutes.begin(), minutes.end());
        std::sort(expectedMinutes.begin(), expectedMinutes.end());
        EXPECT_EQ(minutes, expectedMinutes) << c.Kind;
        auto single = With(std::vector<std::string>(c.Arguments.begin(), c.Arguments.begin() + 6),
                           {"--date", firstDateWithTwo});
        if (c.Arguments.back() == "--moon") {
            single.push_back("--moon");
        }
        const auto table = RunDaylit(single);
        EXPECT_NE(table.Out.find(c.TableLine + "\n"), std::string::npos) << table.Out;
    }
}

// An evening's dusk after midnight belongs to the next date in JSON and CSV, but a list's text
// shows it on the evening's row, marked +1; the first row keeps the morning's, which belongs to
// the evening before the range, on its line of second events.
TEST(AlmanacCommand, ShowsAnEveningsEventAfterMidnightOnTheEveningsRow) {
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Heading;
        std::vector<std::string> Cells; // the column's first ones
    };
    const TCase cases[] = {
        {{"--lat", "60.17", "--lon", "24.94", "--tz", "Europe/Helsinki", "--from", "2024-06-29",
          "--days", "3"},
         "c.dusk",
         {"00:32+1", "00:34", "00:30+1"}},
        {{"--lat", "51.5", "--lon", "-0.13", "--tz", "Europe/London", "--from", "2024-07-26",
          "--days", "3"},
         "a.dusk",
         {"00:04+1", "00:09", "23:59", "23:54"}},
        // The last row's evening ends on the date after the range, which is looked up for it.
        {{"--lat", "-20", "--lon", "-120", "--tz", "America/Santiago", "--from", "1993-02-01",
          "--days", "3"},
         "c.dusk",
         {"00:06+1", "00:06", "00:06+1", "00:05+1"}},
        // Zones near the place's solar time and ordinary evenings keep their rows.
        {{"--lat", "51.5", "--lon", "-0.13", "--tz", "Europe/London", "--from", "2024-03-01",
          "--days", "2"},
         "a.dusk",
         {"19:33", "19:34"}},
    };
    for (const TCase& c : cases) {
        auto cells = ColumnCells(RunDaylit(c.Arguments).Out, c.Heading);
        cells.resize(std::min(cells.size(), c.Cells.size()));
        EXPECT_EQ(cells, c.Cells) << c.Arguments[7];
    }
    // A single date's table adds its evening's after midnight to the date's own.
    const std::pair<std::string, std::string> tables[] = {
        {"2024-07-26", "Astronomical dusk  00:09  346\u00B0 and 00:04 (+1 day)  344\u00B0\n"},
        {"2024-07-27", "Astronomical dusk  00:04  344\u00B0 and 23:59  343\u00B0\n"},
    };
    for (const auto& [date, line] : tables) {
        const auto run =
            RunDaylit({"--lat", "51.5", "--lon", "-0.13", "--tz", "Europe/London", "--date", date});
        EXPECT_NE(run.Out.find(line), std::string::npos) << run.Out;
    }
}

// With the zone far from the place's solar time, a date's local span holds the evening of one
// solar day and the morning of the next; on the dates the clocks change it lasts 23 or 25 hours.
// Still every event appears once, on its own date, a day after the one before.
TEST(AlmanacCommand, ARangeHasEachEventOnceAndADayApart) {
    const std::vector<std::vector<std::string>> cases = {
        {"--lat", "-41.3", "--lon", "174.8", "--zone", "+00:00", "--from", "2024-05-01", "--days",
         "42"},
        {"--lat", "60.17", "--lon", "24.94", "--tz", "Europe/Helsinki", "--from", "2024-03-25",
         "--days", "14"},
        {"--lat", "60.17", "--lon", "24.94", "--tz", "Europe/Helsinki", "--from", "2024-10-21",
         "--days", "14"},
    };
    for (const auto& arguments : cases) {
        const json records = RunJson(arguments);
        const std::size_t days = std::stoul(arguments.back());
        ASSERT_EQ(records.size(), days);
        for (const auto& kind : EventNames) {
            const auto instants = InstantsOf(records, kind);
            ASSERT_GE(instants.size(), days - 1) << kind << " " << arguments[7];
            for (std::size_t i = 1; i < instants.size(); ++i) {
                const long long gap = instants[i] - instants[i - 1];
                EXPECT_GT(gap, 23 * 3600) << kind << " after " << instants[i - 1];
                EXPECT_LT(gap, 25 * 3600) << kind << " after " << instants[i - 1];
            }
        }
    }
}

// At the antimeridian in UTC, noon moves across midnight as the equation of time changes sign:
// the date it crosses on holds two noons, and JSON lists the second under "also".
TEST(AlmanacCommand, ASecondNoonOnADateIsListedUnderAlso) {
    const json records = RunJson(
        {"--lat", "0", "--lon", "180", "--zone", "+00:00", "--from", "2024-04-13", "--days", "5"});
    std::vector<std::string> datesWithAlso;
    for (const auto& record : records) {
        for (const auto& kind : EventNames) {
            if (!record[kind].is_null() && record[kind].contains("also")) {
                datesWithAlso.push_back(record["date"].get<std::string>() + " " + kind);
            }
        }
    }
    EXPECT_EQ(datesWithAlso, std::vector<std::string>{"2024-04-15 noon"});
    const auto noons = InstantsOf(records, "noon");
    EXPECT_EQ(noons.size(), 6u);
}

// The horizon of a raised observer lies lower by 0.0353 degrees times the square root of the
// height in metres. On the equator at the equinox the Sun crosses it at 15 degrees an hour, so
// sunrise comes earlier and sunset later by the dip over that rate.
TEST(AlmanacCommand, ElevationMovesSunriseAndSunsetByTheHorizonDip) {
    const std::vector<std::string> place = {"--lat",  "0",      "--lon",  "0",
                                            "--zone", "+00:00", "--date", "2024-03-20"};
    const json level = RunJson(place);
    for (const double metres : {2.0, 100.0, 1000.0, 8000.0}) {
        const json raised = RunJson(With(place, {"--elevation", std::to_string(metres)}));
        const double expected = 0.0353 * std::sqrt(metres) / 15.0 * 3600.0;
        const auto earlier =
            InstantOf(level["sunrise"]["datetime"]) - InstantOf(raised["sunrise"]["datetime"]);
        const auto later =
            InstantOf(raised["sunset"]["datetime"]) - InstantOf(level["sunset"]["datetime"]);
        EXPECT_NEAR(double(earlier), expected, 2.0) << metres << " m";
        EXPECT_NEAR(double(later), expected, 2.0) << metres << " m";
        // Twilights keep their fixed altitudes.
        EXPECT_EQ(raised["civil_dawn"], level["civil_dawn"]) << metres << " m";
    }
}

// What each format adds on the almanac model, on an ordinary day, in polar day and in polar night.
TEST(AlmanacCommand, StatesTheModelAndAddsDayLengthGoldenAndBlueHour) {
    struct TCase {
        std::vector<std::string> Place;
        std::string DayLength;
        bool HasGoldenHour;
    };
    const std::vector<TCase> cases = {
        {{"--lat", "-33.9", "--lon", "151", "--zone", "+10:00", "--date", "2002-10-04"},
         "12:30:38",
         true},
        {{"--lat", "78.2", "--lon", "15.6", "--zone", "+02:00", "--date", "2024-06-21"},
         "24:00:00",
         false},
        {{"--lat", "78.2", "--lon", "15.6", "--zone", "+01:00", "--date", "2024-12-21"},
         "00:00:00",
         false},
    };
    for (const auto& c : cases) {
        const json record = RunJson(c.Place);
        EXPECT_EQ(record["model"], "almanac");
        EXPECT_EQ(record["day_length"], c.DayLength);
        EXPECT_EQ(record["polar_day"], c.DayLength == "24:00:00");
        EXPECT_EQ(record["polar_night"], c.DayLength == "00:00:00");
        EXPECT_TRUE(record["noon_altitude"].is_number());
        for (const char* period : {"morning_golden_hour", "evening_golden_hour",
                                   "morning_blue_hour", "evening_blue_hour"}) {
            EXPECT_EQ(record[period]["start"].is_object(), c.HasGoldenHour) << period;
        }

        // Text shows each JSON time rounded to the minute, half up.
        const auto text = Lines(RunDaylit(c.Place).Out);
        EXPECT_EQ(text.at(4), "Model      almanac");
        EXPECT_EQ(text.at(15), "Day length         " + c.DayLength);
        for (std::size_t i = 0; i < EventNames.size(); ++i) {
            const auto& line = text.at(6 + i);
            const auto& event = record[EventNames[i]];
            if (event.is_null()) {
                EXPECT_EQ(line.substr(19), "--:--");
                continue;
            }
            EXPECT_EQ(line.substr(19, 5), MinuteText(event["time"])) << EventNames[i];
        }

        const auto csv = Lines(RunDaylit(With(c.Place, {"--format", "csv"})).Out);
        ASSERT_EQ(csv.size(), 2u);
        EXPECT_TRUE(csv[0].ends_with(",day_length,model" + AlsoColumns + AngleColumns));
        EXPECT_TRUE(WithoutLastFields(csv[1], SunAngleColumnCount)
                        .ends_with("," + c.DayLength + ",almanac" + NoAlsoFields));
    }
}

// An extra altitude at an event's own altitude gives that event's time, in CSV as in JSON.
TEST(AlmanacCommand, ReportsRiseAndSetAtExtraAltitudes) {
    const std::vector<std::string> place = {
        "--lat", "51.5", "--lon", "-0.1", "--date", "2024-03-01", "--altitude", "-0.833,-6,-18,35"};
    const json record = RunJson(place);
    EXPECT_EQ(record["rise_at_-0.833"], record["sunrise"]);
    EXPECT_EQ(record["set_at_-0.833"], record["sunset"]);
    EXPECT_EQ(record["rise_at_-6"], record["civil_dawn"]);
    EXPECT_EQ(record["set_at_-18"], record["astronomical_dusk"]);
    // Above the noon altitude of about 30.7 degrees on that date: the Sun never gets there.
    EXPECT_TRUE(record["rise_at_35"].is_null());
    EXPECT_TRUE(record["set_at_35"].is_null());

    const auto csv = Lines(RunDaylit(With(place, {"--format", "csv"})).Out);
    ASSERT_EQ(csv.size(), 2u);
    EXPECT_TRUE(WithoutLastFields(csv[0], SunAngleColumnCount + 8)
                    .ends_with(",day_length,model,rise_at_-0.833,set_at_-0.833,rise_at_-6,"
                               "set_at_-6,rise_at_-18,set_at_-18,rise_at_35,set_at_35" +
                               AlsoColumns))
        << csv[0];
    // Each crossing's azimuth after the Sun's nine angles; the sunrise altitude's is sunrise's.
    EXPECT_NE(csv[0].find(",astronomical_dusk_azimuth,rise_at_-0.833_azimuth,set_at_-0.833_azimuth,"
                          "rise_at_-6_azimuth,set_at_-6_azimuth,rise_at_-18_azimuth,"
                          "set_at_-18_azimuth,rise_at_35_azimuth,set_at_35_azimuth,"
                          "astronomical_dawn_also_azimuth,"),
              std::string::npos)
        << csv[0];
    EXPECT_EQ(record["rise_at_-0.833"]["azimuth"], record["sunrise"]["azimuth"]);
    const std::string sunrise = record["sunrise"]["time"];
    const std::string sunset = record["sunset"]["time"];
    EXPECT_NE(csv[1].find(",almanac," + sunrise + "," + sunset + ","), std::string::npos) << csv[1];
    EXPECT_TRUE(WithoutLastFields(csv[1], SunAngleColumnCount + 8).ends_with(",," + NoAlsoFields))
        << csv[1];

    // A range's text has a column for each, as wide as its heading; a calendar an event for each
    // crossing, with the sunrise's instant at the sunrise's altitude.
    const auto text = Lines(RunDaylit(With(place, {"--days", "1"})).Out);
    ASSERT_EQ(text.size(), 7u);
    EXPECT_EQ(text[5].substr(84), "day      rise-0.833 set-0.833 rise-6  set-6   rise-18 set-18  "
                                  "rise35  set35");
    EXPECT_EQ(text[6].substr(84), "10:56:47 06:45      17:41     06:11   18:15   04:54   19:33   "
                                  "--:--   --:--");
    const auto ics = RunDaylit(With(place, {"--format", "ics", "--events", "sunrise"}));
    ASSERT_EQ(ics.ExitStatus, 0) << ics.Err;
    const auto lines = Lines(ics.Out);
    const auto uid = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("UID:20240301-rise_at_-0.833-");
    });
    ASSERT_NE(uid, lines.end()) << ics.Out;
    EXPECT_EQ(uid[2], "DTSTART:20240301T" + sunrise.substr(0, 2) + sunrise.substr(3, 2) +
                          sunrise.substr(6, 2) + "Z\r");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "BEGIN:VEVENT\r"), 1 + 6);
}

// Golden and blue hour as calendar events that start and end, in a calendar that names its model.
TEST(AlmanacCommand, WritesGoldenAndBlueHourAsCalendarPeriods) {
    const std::vector<std::string> place = {"--lat",  "-33.9",  "--lon",  "151",
                                            "--zone", "+10:00", "--date", "2002-10-04"};
    const auto arguments = With(
        place, {"--format", "ics", "--events", "sunrise,evening_golden_hour,morning_blue_hour"});
    const auto run = RunDaylit(arguments);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto lines = Lines(run.Out);
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line + "\r") != lines.end();
    };
    EXPECT_TRUE(has("X-DAYLIT-MODEL:almanac"));
    // 17:27:28 to 18:15:52 at +10:00, and 05:04:46 to 05:14:30.
    EXPECT_TRUE(has("DTSTART:20021004T072728Z"));
    EXPECT_TRUE(has("DTEND:20021004T081552Z"));
    EXPECT_TRUE(has("DTSTART:20021003T190446Z"));
    EXPECT_TRUE(has("DTEND:20021003T191430Z"));
    EXPECT_TRUE(has("DTSTART:20021003T192951Z")); // sunrise, to the second
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "BEGIN:VEVENT\r"), 3);

    const json record = RunJson(place);
    EXPECT_EQ(record["evening_golden_hour"]["start"]["time"], "17:27:28");
    EXPECT_EQ(record["morning_blue_hour"]["end"]["time"], "05:14:30");

    const auto window = RunDaylit(With(arguments, {"--model", "window"}));
    EXPECT_EQ(window.ExitStatus, 2);
    EXPECT_NE(window.Err.find("golden and blue hour come from the almanac model"),
              std::string::npos)
        << window.Err;
}

// In Helsinki's June the evening blue hour and the evening golden hour end after midnight, and
// the next date starts its own: each is one event from its start to its end on the next date,
// under the date of its start, the range's last one ended by the date after the range.
TEST(AlmanacCommand, JoinsCalendarPeriodsAcrossMidnight) {
    const auto run = RunDaylit({"--lat", "60.17", "--lon", "24.94", "--tz", "Europe/Helsinki",
                                "--from", "2024-06-10", "--to", "2024-06-12", "--format", "ics",
                                "--events", "evening_blue_hour"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    std::vector<std::string> periods;
    std::string period;
    for (const auto& line : Lines(run.Out)) {
        if (line.starts_with("UID:") || line.starts_with("DTSTART:") ||
            line.starts_with("DTEND:")) {
            period += line.substr(0, line.size() - 1) + " ";
        } else if (line == "END:VEVENT\r") {
            periods.push_back(period);
            period.clear();
        }
    }
    const std::string place = "-f9e3d18a1643b1dc@daylit ";
    EXPECT_EQ(periods, (std::vector<std::string>{
                           "UID:20240610-evening_blue_hour" + place +
                               "DTSTART:20240610T203427Z DTEND:20240610T212538Z ",
                           "UID:20240611-evening_blue_hour" + place +
                               "DTSTART:20240611T203555Z DTEND:20240611T212818Z ",
                           // The date after the range ends the last date's period.
                           "UID:20240612-evening_blue_hour" + place +
                               "DTSTART:20240612T203716Z DTEND:20240612T213048Z ",
                       }));
    std::string unfolded = run.Out;
    for (auto fold = unfolded.find("\r\n "); fold != std::string::npos;
         fold = unfolded.find("\r\n ", fold)) {
        unfolded.erase(fold, 3);
    }
    EXPECT_NE(unfolded.find("DESCRIPTION:Evening blue hour from 23:34:27 on 2024-06-10 to 00:25:38 "
                            "on 2024-06-11 +03:00 (Europe/Helsinki)"),
              std::string::npos)
        << unfolded;
}

// On the last date of the calendar in a zone far west, the evening falls on 10000-01-01 in UTC:
// no four-digit date can write it, so events, periods and crossings alike are left out.
TEST(AlmanacCommand, LeavesOutEverythingPastTheLastDate) {
    const auto run = RunDaylit({"--lat", "10", "--lon", "-170", "--zone", "-12:00", "--date",
                                "9999-12-31", "--altitude", "5", "--format", "json"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_NE(run.Err.find("are left out"), std::string::npos) << run.Err;
    const json record = json::parse(run.Out);
    std::vector<std::string> datetimes;
    const std::function<void(const json&)> collect = [&](const json& value) {
        if (value.is_object()) {
            for (const auto& [key, member] : value.items()) {
                if (key == "datetime") {
                    datetimes.push_back(member);
                }
                collect(member);
            }
        }
    };
    collect(record);
    EXPECT_GE(datetimes.size(), 5u);
    for (const auto& datetime : datetimes) {
        EXPECT_TRUE(datetime.starts_with("9999-12-31T")) << datetime;
    }
    EXPECT_TRUE(record["sunset"].is_null());
    EXPECT_TRUE(record["set_at_5"].is_null());
    EXPECT_TRUE(record["evening_golden_hour"]["start"].is_null());
}

TEST(AlmanacCommand, RejectsBadModelAndElevationValues) {
    const std::vector<std::string> place = {"--lat", "50", "--lon", "0", "--date", "2024-01-01"};
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--model", "exact"}, "--model \"exact\": expected almanac or window"},
        {{"--model", "Window"}, "--model \"Window\": expected almanac or window"},
        {{"--elevation", "-1"}, "--elevation \"-1\": expected a height in metres"},
        {{"--elevation", "tall"}, "--elevation \"tall\": expected a height in metres"},
        {{"--elevation", "nan"}, "--elevation \"nan\": expected a height in metres"},
        {{"--elevation", "1e6"}, "--elevation \"1e6\": expected a height in metres"},
        {{"--elevation", "100000.5"},
         "--elevation \"100000.5\": expected a height in metres "
         "above the surrounding terrain, from 0 to 100000"},
        {{"--model", "window", "--elevation", "10"},
         "--elevation \"10\": the window model has no observer height"},
        {{"--altitude", "91"}, "--altitude \"91\": \"91\" is not an altitude; expected comma"},
        {{"--altitude", "6,-90.5"}, "--altitude \"6,-90.5\": \"-90.5\" is not an altitude"},
        {{"--altitude", "6,,7"}, "--altitude \"6,,7\": \"\" is not an altitude"},
        {{"--altitude", "sunrise"}, "--altitude \"sunrise\": \"sunrise\" is not an altitude"},
        {{"--altitude", "6,6.0"}, "--altitude \"6,6.0\": \"6.0\" is given twice"},
        {{"--model", "window", "--altitude", "6"},
         "--altitude \"6\": the window model has its nine events only"},
    };
    for (const auto& [extra, message] : cases) {
        const auto run = RunDaylit(With(place, extra));
        EXPECT_EQ(run.ExitStatus, 2) << message;
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find("daylit: " + message), std::string::npos) << run.Err;
    }
}

// A range's text shows the events' directions only when asked, on a line under each row, each
// under its event's column (an evening's after midnight, marked +1 on the row, with its own);
// the same whole degrees as the single date's table.
TEST(AlmanacCommand, ARangesTextShowsDirectionsWhenAsked) {
    const std::vector<std::string> range = {
        "--lat",  "51.5",       "--lon",  "-0.13", "--tz",  "Europe/London",
        "--from", "2024-07-25", "--days", "2",     "--moon"};
    const auto plain = RunDaylit(range);
    ASSERT_EQ(plain.ExitStatus, 0) << plain.Err;
    EXPECT_EQ(plain.Out.find("dir."), std::string::npos) << plain.Out;

    const auto run = RunDaylit(With(range, {"--azimuths"}));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto lines = Lines(run.Out);
    const auto row = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("2024-07-26");
    });
    ASSERT_NE(row, lines.end()) << run.Out;
    ASSERT_NE(row + 1, lines.end());
    EXPECT_EQ(*(row + 1), "  dir.      14\u00B0     36\u00B0     48\u00B0     57\u00B0     "
                          "58\u00B0     303\u00B0    312\u00B0    324\u00B0    344\u00B0"
                          "             77\u00B0     41\u00B0     278\u00B0");
    // Without the directions' lines, the text is the plain one but for the legend's line.
    std::string withoutDirections;
    for (const auto& line : lines) {
        if (!line.starts_with("  dir.") && !line.starts_with("(dir.:")) {
            withoutDirections += line + "\n";
        }
    }
    EXPECT_EQ(withoutDirections, plain.Out);
    const auto table = RunDaylit({"--lat", "51.5", "--lon", "-0.13", "--tz", "Europe/London",
                                  "--date", "2024-07-26", "--moon"});
    EXPECT_NE(table.Out.find("Sunset             20:57  303\u00B0\n"), std::string::npos);
    EXPECT_NE(table.Out.find("Moon transit       05:13  altitude 41\u00B0\n"), std::string::npos);

    // Only the almanac model's days carry directions, and only the times' command writes them.
    for (const auto& arguments :
         {std::vector<std::string>{"--lat", "51.5", "--lon", "0", "--days", "2", "--azimuths",
                                   "--model", "window"},
          std::vector<std::string>{"now", "--lat", "51.5", "--lon", "0", "--azimuths"}}) {
        const auto refused = RunDaylit(arguments);
        EXPECT_EQ(refused.ExitStatus, 2);
        EXPECT_EQ(refused.Out, "");
        EXPECT_TRUE(refused.Err.starts_with("daylit: --azimuths")) << refused.Err;
    }
}
