// Activity windows in the daylit command: columns after every other in CSV, period objects in
// JSON, lines in text, events with an end in the calendar; now --is and wait by their names; and
// bad definitions refused with a message and status 2.
#include "CommandTestHelpers.h"
#include "CsvCells.h"
#include "DaylitProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace {

using daylit::testing::CsvCells;

// A named zone rather than a fixed offset, so June times are on +01:00. The date or moment is left
// for each test to add.
const std::vector<std::string> London = {"--lat", "51.48", "--lon", "0", "--tz", "Europe/London"};

// Each row of a CSV output as its header's columns to its cells, absent cells empty.
std::vector<std::map<std::string, std::string>> CsvRows(const std::string& text) {
    // A row without a value for a column still gets the key with an empty cell, so at() tells an
    // absent value from a misspelt or missing column, which throws.
    const std::vector<std::string> lines = Lines(text);
    const std::vector<std::string> header = CsvCells(lines.at(0));
    std::vector<std::map<std::string, std::string>> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = CsvCells(lines[i]);
        // The reference stays valid while the row is filled, since the vector next grows on the
        // following pass.
        auto& row = rows.emplace_back();
        // Runs over the header, not the cells: a short row is padded with empty cells, and cells
        // past the header are dropped.
        for (std::size_t c = 0; c < header.size(); ++c) {
            row[header[c]] = c < cells.size() ? cells[c] : "";
        }
    }
    return rows;
}

// The window's ends in CSV: its events' date-times plus the minutes, to the second.
struct TEndCheck {
    // The window's own column, a _start or _end one.
    std::string Column;
    std::string Event; // an event's _datetime column
    // Negative for an end before its event.
    int Minutes;
};

// Returns void because the ASSERT macros need it. A failed one leaves this helper but not the
// calling test, so a caller looping over rows goes on to the next row.
void ExpectEndsOnEvents(const std::map<std::string, std::string>& row,
                        const std::vector<TEndCheck>& checks) {
    for (const TEndCheck& check : checks) {
        const std::string& end = row.at(check.Column);
        const std::string& event = row.at(check.Event);
        SCOPED_TRACE(row.at("date") + " " + check.Column + " " + end + " " + event);
        // Both cells must be filled before they are read as instants; otherwise an event that did
        // not happen would surface as a parsing problem.
        ASSERT_FALSE(event.empty());
        ASSERT_FALSE(end.empty());
        // Compares instants in seconds, not clock texts, so the two may be written on different
        // UTC offsets: 1440 minutes is 86400 seconds even across a clock change.
        EXPECT_EQ(InstantOf(end), InstantOf(event) + check.Minutes * 60LL);
    }
}

} // namespace

TEST(DaylitWindows, CsvColumnsComeLastAndEqualTheirEventsPlusMinutes) {
    const std::vector<std::string> date = {"--date", "2024-06-21", "--format", "csv"};
    const TDaylitRun plain = RunDaylit(With(London, date));
    // Offsets -30,0 replace the usual half hour on both sides, so shooting hours end exactly at
    // sunset here. The run otherwise matches the plain one, which makes the columns comparable.
    const TDaylitRun run = RunDaylit(
        With(London, With(date, {"--windows", "shooting_hours,night_currency,lights_on", "--window",
                                 "fishing=sunrise-60..sunrise+90", "--shooting-offsets=-30,0"})));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    ASSERT_EQ(plain.ExitStatus, 0) << plain.Err;
    // The named windows come in the order given and the window defined with --window after them,
    // two columns each.
    EXPECT_EQ(Lines(run.Out).at(0),
              Lines(plain.Out).at(0) +
                  ",shooting_hours_start,shooting_hours_end,night_currency_start,"
                  "night_currency_end,lights_on_start,lights_on_end,fishing_start,fishing_end");
    const auto row = CsvRows(run.Out).at(0);
    // Only the starts of the two night windows are listed; their ends are checked as empty below.
    ExpectEndsOnEvents(row, {{"shooting_hours_start", "sunrise_datetime", -30},
                             {"shooting_hours_end", "sunset_datetime", 0},
                             {"night_currency_start", "sunset_datetime", 60},
                             {"lights_on_start", "sunset_datetime", 0},
                             {"fishing_start", "sunrise_datetime", -60},
                             {"fishing_end", "sunrise_datetime", 90}});
    // The night's end falls on the next date, which the next date's record carries.
    EXPECT_EQ(row.at("lights_on_end"), "");
    EXPECT_EQ(row.at("night_currency_end"), "");
    // Four windows of two columns are the 8 fields to drop; what is left must be the plain row
    // unchanged.
    EXPECT_EQ(WithoutLastFields(Lines(run.Out).at(1), 8), Lines(plain.Out).at(1));
}

// Santiago's clocks go from 00:00 to 01:00 on 2024-09-08 and Apia skips 2011-12-30: the ends
// still lie their minutes from their events, each written on the offset in force at it.
TEST(DaylitWindows, EndsHoldOverAClockChangeAndASkippedDate) {
    // Skipped is the date the place's calendar leaves out. The empty string matches no record's
    // date, so Santiago's rows all go through the checks.
    const struct {
        std::vector<std::string> Place;
        std::string From;
        std::string Skipped;
    } cases[] = {
        {{"--lat", "-33.45", "--lon", "-70.67", "--tz", "America/Santiago"}, "2024-09-06", ""},
        {{"--lat", "-13.83", "--lon", "-171.76", "--tz", "Pacific/Apia"},
         "2011-12-28",
         "2011-12-30"},
    };
    for (const auto& c : cases) {
        // Five days reach past the change on both sides: 6 to 10 September in Santiago, 28
        // December to 1 January in Apia. The window late has the same start and end, which is
        // accepted, and puts both a full day after sunset.
        const TDaylitRun run =
            RunDaylit(With(c.Place, {"--from", c.From, "--days", "5", "--format", "csv",
                                     "--windows", "shooting_hours,civil_night,night_currency",
                                     "--window", "late=sunset+1440..sunset+1440"}));
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        for (const auto& row : CsvRows(run.Out)) {
            // A date that did not exist there has no events to measure from. Joining the two cells
            // lets one comparison require both to be empty.
            if (row.at("date") == c.Skipped) {
                EXPECT_EQ(row.at("shooting_hours_start") + row.at("civil_night_end"), "");
                continue;
            }
            ExpectEndsOnEvents(row, {{"shooting_hours_start", "sunrise_datetime", -30},
                                     {"shooting_hours_end", "sunset_datetime", 30},
                                     {"civil_night_start", "civil_dusk_datetime", 0},
                                     {"night_currency_start", "sunset_datetime", 60},
                                     {"late_start", "sunset_datetime", 1440}});
        }
    }
    // A day after the evening before the change, the clocks are an hour on.
    const TDaylitRun run =
        RunDaylit({"--lat", "-33.45", "--lon", "-70.67", "--tz", "America/Santiago", "--date",
                   "2024-09-07", "--format", "csv", "--window", "late=sunset+1440..sunset+1440"});
    const auto row = CsvRows(run.Out).at(0);
    // A date-time's first 19 characters are its date and clock time, so what follows is the UTC
    // offset; the first 10 are the date.
    EXPECT_EQ(row.at("sunset_datetime").substr(19), "-04:00");
    // The start stays in the record of its sunset's date, 7 September, although it falls on the
    // 8th.
    EXPECT_EQ(row.at("late_start").substr(0, 10), "2024-09-08");
    // 1440 minutes are elapsed time: a sunset at 18:30-04:00 would give 19:30-03:00 the next day,
    // not 18:30.
    EXPECT_EQ(row.at("late_start").substr(19), "-03:00");
}

// At this latitude the June Sun does not set, so there is no sunrise, sunset or civil dusk to
// build on. That is no error: the status is 0 and the columns stay, with empty cells.
TEST(DaylitWindows, PolarDatesHaveNoWindowsOfTheEventsThatDoNotHappen) {
    const TDaylitRun run =
        RunDaylit({"--lat", "69.65", "--lon", "18.96", "--tz", "Europe/Oslo", "--date",
                   "2024-06-21", "--format", "csv", "--windows", "shooting_hours,civil_night"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto row = CsvRows(run.Out).at(0);
    for (const std::string column :
         {"shooting_hours_start", "shooting_hours_end", "civil_night_start", "civil_night_end"}) {
        EXPECT_EQ(row.at(column), "") << column;
    }
}

TEST(DaylitWindows, JsonAndTextShowEachWindowAsAPeriod) {
    const std::vector<std::string> arguments =
        With(London, {"--date", "2024-06-21", "--windows", "shooting_hours,evening_star_sights"});
    const TDaylitRun json = RunDaylit(With(arguments, {"--format", "json"}));
    ASSERT_EQ(json.ExitStatus, 0) << json.Err;
    const nlohmann::json day = nlohmann::json::parse(json.Out);
    // Without --shooting-offsets the window runs from 30 minutes before sunrise to 30 after
    // sunset, hence the 1800 seconds either way.
    const auto& shooting = day.at("shooting_hours");
    EXPECT_EQ(InstantOf(shooting.at("start").at("datetime")),
              InstantOf(day.at("sunrise").at("datetime")) - 1800);
    EXPECT_EQ(InstantOf(shooting.at("end").at("datetime")),
              InstantOf(day.at("sunset").at("datetime")) + 1800);
    // Only the order of the ends is checked, with no exact times expected.
    const auto& sights = day.at("evening_star_sights");
    EXPECT_GT(InstantOf(sights.at("end").at("datetime")),
              InstantOf(sights.at("start").at("datetime")));

    const TDaylitRun text = RunDaylit(arguments);
    ASSERT_EQ(text.ExitStatus, 0) << text.Err;
    // The text line is built from the JSON times, so the two formats are held to the same minute
    // without fixing a time in the test.
    const std::string start = shooting.at("start").at("time");
    const std::string end = shooting.at("end").at("time");
    EXPECT_NE(text.Out.find("Shooting hours     " + MinuteText(start) + " to " + MinuteText(end)),
              std::string::npos)
        << text.Out;
}

// A window that crosses midnight is one calendar event from its start to the next date's end.
TEST(DaylitWindows, CalendarEventsEndWhereTheWindowEnds) {
    // In the calendar a window is chosen through --events, like an event; --windows is not needed.
    // Two days are asked for so that the first night's end lies within the range.
    const TDaylitRun run =
        RunDaylit(With(London, {"--from", "2024-06-21", "--days", "2", "--format", "ics",
                                "--events", "shooting_hours,civil_night"}));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    // Supplies the expected instants for the same two dates. A range gives an array of days, where
    // a single --date gives one object.
    const TDaylitRun json =
        RunDaylit(With(London, {"--from", "2024-06-21", "--days", "2", "--format", "json",
                                "--windows", "shooting_hours,civil_night"}));
    const nlohmann::json days = nlohmann::json::parse(json.Out);
    // Turns a local date-time into the calendar's UTC form: 2024-06-21T04:13:00+01:00 becomes
    // 20240621T031300Z.
    const auto stamp = [](const std::string& datetime) {
        const long long at = InstantOf(datetime);
        const std::time_t t = static_cast<std::time_t>(at);
        std::tm utc{};
        gmtime_r(&t, &utc);
        char text[32];
        std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
        return std::string(text);
    };
    const auto& first = days.at(0);
    // DTEND must follow DTSTART on the very next line, so the match proves that both belong to one
    // event and not to two neighbours.
    const std::string shooting =
        "DTSTART:" + stamp(first.at("shooting_hours").at("start").at("datetime")) +
        "\r\nDTEND:" + stamp(first.at("shooting_hours").at("end").at("datetime"));
    EXPECT_NE(run.Out.find(shooting), std::string::npos) << shooting;
    // The night from the first evening's civil dusk to the next morning's civil dawn.
    const std::string night = "DTSTART:" + stamp(first.at("civil_dusk").at("datetime")) +
                              "\r\nDTEND:" + stamp(days.at(1).at("civil_dawn").at("datetime"));
    EXPECT_NE(run.Out.find(night), std::string::npos) << night << '\n' << run.Out;
    EXPECT_NE(run.Out.find("SUMMARY:Civil night"), std::string::npos);
}

TEST(DaylitWindows, NowIsAndWaitTakeTheWindowsNames) {
    // Status 0 is inside the window and 1 outside. Shooting hours and lights_on are asked at the
    // same two moments and answer oppositely.
    const struct {
        std::string Is;
        std::string At;
        int Status;
    } tests[] = {
        {"shooting_hours", "2024-06-21T12:00:00+01:00", 0},
        {"shooting_hours", "2024-06-21T02:00:00+01:00", 1},
        {"lights_on", "2024-06-21T02:00:00+01:00", 0}, // since the evening before
        {"lights_on", "2024-06-21T12:00:00+01:00", 1},
        {"fishing", "2024-06-21T05:00:00+01:00", 0},
        {"fishing", "2024-06-21T09:00:00+01:00", 1},
    };
    for (const auto& t : tests) {
        // The built-in windows are known to --is without --windows, while fishing exists only
        // through its definition, which is passed in each run.
        const TDaylitRun run =
            RunDaylit(With({"now"}, With(London, {"--is", t.Is, "--at", t.At, "--window",
                                                  "fishing=sunrise-60..sunrise+90"})));
        EXPECT_EQ(run.ExitStatus, t.Status) << t.Is << " " << t.At << run.Err;
        EXPECT_EQ(run.Out, "");
    }
    const TDaylitRun csv = RunDaylit(
        With(London, {"--date", "2024-06-21", "--format", "csv", "--windows", "shooting_hours"}));
    const auto row = CsvRows(csv.Out).at(0);
    for (const std::string end : {"start", "end"}) {
        // For wait the bare window name means its start and the name with _end its end, whereas
        // the CSV columns spell out _start and _end.
        const std::string event = end == "start" ? "shooting_hours" : "shooting_hours_end";
        // 00:30 comes before the window opens that day, so the next start and the next end are
        // both those of 21 June, the date of the CSV row.
        const TDaylitRun run = RunDaylit(With(
            {"wait", event}, With(London, {"--at", "2024-06-21T00:30:00+01:00", "--dry-run"})));
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        // Keeps what stands before the first comma, the event and its moment, and leaves out the
        // part about waiting.
        EXPECT_EQ(run.Out.substr(0, run.Out.find(',')),
                  event + " at " + row.at("shooting_hours_" + end));
    }
}

TEST(DaylitWindows, RefusesBadWindowsWithAMessage) {
    // Says is a part of the message, enough to tell which rule refused the arguments. A lone
    // offset and one of 2000 minutes are refused in the same words.
    const struct {
        std::vector<std::string> Arguments;
        std::string Says;
    } cases[] = {
        {{"--windows", "shooting_hours,sunbathing"}, "\"sunbathing\" is not a window"},
        {{"--windows", "lights_on,lights_on"}, "is given twice"},
        {{"--window", "fishing=moonrise..sunrise"}, "\"moonrise\" is not an event"},
        {{"--window", "fishing=sunrise-6x..sunset"}, "\"-6x\" is not minutes"},
        {{"--window", "civil_night=sunset..sunrise"}, "is a built-in window"},
        {{"--window", "sunrise=sunset..sunrise"}, "is the name of an event"},
        {{"--window", "a=sunset..sunrise", "--window", "a=sunrise..sunset"}, "is given twice"},
        {{"--shooting-offsets=30"}, "--shooting-offsets \"30\": expected two"},
        {{"--shooting-offsets=-30,2000"}, "--shooting-offsets \"-30,2000\": expected two"},
        {{"--windows", "lights_on", "--model", "window"}, "the windows come from the almanac"},
    };
    for (const auto& c : cases) {
        const TDaylitRun run = RunDaylit(With(With(London, {"--date", "2024-06-21"}), c.Arguments));
        EXPECT_EQ(run.ExitStatus, 2) << c.Says;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
        // A refusal prints nothing to standard output, so a bad window cannot leave a partial
        // record behind.
        EXPECT_EQ(run.Out, "");
    }
}
