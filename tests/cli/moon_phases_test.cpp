// daylit phases: the Moon's principal phases over a zone's local dates, in every format, against
// Astronomy Engine's instants.
#include "CommandTestHelpers.h"
#include "DaylitProcess.h"
#include "Formats.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct TReferencePhase {
    const char* Phase;
    const char* Offset;   // in force at the instant, as written
    long long UnixSecond; // Astronomy Engine 2.1.19's SearchMoonQuarter, to the second
};

} // namespace

// Each phase at its instant to within 30 seconds of Astronomy Engine, on the clock in force: the
// first quarter of 2025-04-05 comes after London's clocks went forward on 2025-03-30.
TEST(MoonPhases, AgreeWithAstronomyEngineOnTheClockInForce) {
    struct TCase {
        std::vector<std::string> Arguments;
        std::vector<TReferencePhase> Phases;
    };
    for (const TCase& range : {
             TCase{{"--from", "2025-01-01", "--to", "2025-01-31"},
                   {{"first_quarter", "+00:00", 1736207811}, // 2025-01-06T23:56:51Z
                    {"full_moon", "+00:00", 1736807252},     // 2025-01-13T22:27:32Z
                    {"last_quarter", "+00:00", 1737491486},  // 2025-01-21T20:31:26Z
                    {"new_moon", "+00:00", 1738154194}}},    // 2025-01-29T12:36:34Z
             TCase{{"--from", "2025-03-20", "--days", "22"},
                   {{"last_quarter", "+00:00", 1742643004},    // 2025-03-22T11:30:04Z
                    {"new_moon", "+00:00", 1743245904},        // 2025-03-29T10:58:24Z
                    {"first_quarter", "+01:00", 1743819316}}}, // 2025-04-05T02:15:16Z
         }) {
        const auto run = RunDaylit(
            With({"phases", "--tz", "Europe/London", "--format", "json"}, range.Arguments));
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        const auto json = nlohmann::json::parse(run.Out);
        ASSERT_EQ(json.size(), range.Phases.size()) << run.Out;
        for (std::size_t i = 0; i < json.size(); ++i) {
            const std::string dateTime = json[i]["datetime"];
            EXPECT_EQ(json[i].size(), 2u);
            EXPECT_EQ(json[i]["phase"], range.Phases[i].Phase);
            EXPECT_EQ(dateTime.substr(19), range.Phases[i].Offset) << dateTime;
            EXPECT_LE(std::llabs(UnixSeconds(dateTime) - range.Phases[i].UnixSecond), 30)
                << dateTime;
        }
    }
}

// Text and CSV carry the instants JSON carries, each phase on the zone's local date: the full
// moon of 2025-01-13 22:27 UTC falls on the 14th at +14:00.
TEST(MoonPhases, EveryFormatWritesTheSamePhases) {
    const std::vector<std::string> january = {"phases",     "--zone", "+14:00",    "--from",
                                              "2025-01-10", "--to",   "2025-01-22"};
    const auto json = nlohmann::json::parse(RunDaylit(With(january, {"--format", "json"})).Out);
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json[0]["datetime"], "2025-01-14T12:27:38+14:00");
    EXPECT_EQ(json[1]["datetime"], "2025-01-22T10:31:34+14:00");

    const auto csv = RunDaylit(With(january, {"--format", "csv"}));
    ASSERT_EQ(csv.ExitStatus, 0) << csv.Err;
    EXPECT_EQ(csv.Out, "phase,datetime\n"
                       "full_moon,2025-01-14T12:27:38+14:00\n"
                       "last_quarter,2025-01-22T10:31:34+14:00\n");

    const auto text = RunDaylit(january);
    ASSERT_EQ(text.ExitStatus, 0) << text.Err;
    EXPECT_EQ(text.Out, "Moon phases 2025-01-10 to 2025-01-22, zone +14:00\n\n"
                        "Full Moon      2025-01-14 12:27:38 +14:00\n"
                        "Last Quarter   2025-01-22 10:31:34 +14:00\n");
}

// Without --to or --days the dates run 30 days past the first: every phase at least once.
TEST(MoonPhases, ListsALunationByDefault) {
    const auto run =
        RunDaylit({"phases", "--tz", "Asia/Kathmandu", "--date", "2025-02-01", "--format", "csv"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 5u) << run.Out;
    EXPECT_EQ(lines[1], "first_quarter,2025-02-05T13:47:47+05:45");
    EXPECT_EQ(lines[4].substr(0, 25), "new_moon,2025-02-28T06:30");
}

// Dates without a phase give an empty list; a calendar cannot be empty.
TEST(MoonPhases, WritesAnEmptyListButNoEmptyCalendar) {
    const std::vector<std::string> days = {"phases",     "--tz",   "UTC", "--from",
                                           "2025-01-01", "--days", "3"};
    EXPECT_EQ(RunDaylit(With(days, {"--format", "json"})).Out, "[]\n");
    EXPECT_EQ(RunDaylit(With(days, {"--format", "csv"})).Out, "phase,datetime\n");
    const auto ics = RunDaylit(With(days, {"--format", "ics"}));
    EXPECT_EQ(ics.ExitStatus, 1);
    EXPECT_EQ(ics.Out, "");
    EXPECT_NE(ics.Err.find("the calendar would hold no event"), std::string::npos) << ics.Err;
}

TEST(MoonPhases, RefusesWhatItCannotUse) {
    struct TCase {
        std::vector<std::string> Arguments;
        const char* Err;
    };
    for (const TCase& refused : {
             TCase{{"phases", "--tz", "UTC", "--format", "svg"},
                   "daylit: --format \"svg\": expected text, csv, json or ics for daylit phases\n"},
             TCase{
                 {"phases", "--format", "json"},
                 "daylit: --lat is missing: expected a latitude in decimal degrees from -90 to 90, "
                 "such as -33.9 (or --tz NAME or --zone +HH:MM, the zone of the phases)\n"},
             TCase{{"phases", "--tz", "UTC", "--moon"}, "daylit: --moon: daylit phases does not "},
             TCase{{"phases", "--tz", "UTC", "--events", "full_moon"},
                   "daylit: --events: daylit phases does not take it; expected daylit phases "
                   "[--from YYYY-MM-DD --to YYYY-MM-DD | --days N] [--tz NAME | --zone +HH:MM | "
                   "--lat DEG --lon DEG] [--format text|csv|json|ics]\n"},
             TCase{{"phases", "--tz", "UTC", "--from", "2025-02-01", "--to", "2025-01-01"},
                   "daylit: --to \"2025-01-01\": expected a date on or after --from "
                   "\"2025-02-01\"\n"},
             TCase{{"phases", "--tz", "UTC", "full_moon"}, "daylit: unexpected argument "},
         }) {
        const auto run = RunDaylit(refused.Arguments);
        EXPECT_EQ(run.ExitStatus, 2) << refused.Err;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.substr(0, std::string(refused.Err).size()), refused.Err);
    }
}

// Where the calendar's events and wait's are listed, the phases are among them; the window
// model, which has no Moon, refuses them.
TEST(MoonPhases, AreNamedAmongTheEvents) {
    const std::vector<std::string> place = {"--lat", "51.48", "--lon", "0"};
    struct TCase {
        std::vector<std::string> Arguments;
        const char* Err;
    };
    for (const TCase& refused : {
             TCase{With({"wait", "dusk"}, place),
                   ",new_moon,first_quarter,full_moon,last_quarter,"},
             TCase{With(place, {"--format", "ics", "--events", "sunrise,fullmoon"}),
                   ",new_moon,first_quarter,full_moon,last_quarter,march_equinox,june_solstice,"
                   "september_equinox,december_solstice,perihelion,aphelion, without blanks"},
             TCase{With({"wait", "full_moon", "--model", "window"}, place),
                   "daylit: wait \"full_moon\": the window model has no Moon; expected it with "
                   "--model almanac\n"},
             TCase{With(place, {"--format", "ics", "--events", "new_moon", "--model", "window"}),
                   "daylit: --events \"new_moon\": the window model has no Moon; expected it with "
                   "--model almanac\n"},
         }) {
        const auto run = RunDaylit(refused.Arguments);
        EXPECT_EQ(run.ExitStatus, 2);
        EXPECT_NE(run.Err.find(refused.Err), std::string::npos) << run.Err;
    }
}

// A format's row names the writer of now and of phases, or none: then the format is refused in
// the table's words, never written as nothing.
TEST(MoonPhases, NowAndPhasesWriteTheFormatsTheirRowsNameAndRefuseTheRest) {
    using daylit::TCommandAction;
    const struct {
        TCommandAction Action;
        std::vector<std::string> Arguments;
    } commands[] = {
        {TCommandAction::Now,
         {"now", "--lat", "60.2", "--lon", "24.9", "--at", "2025-01-13T12:00:00+02:00"}},
        {TCommandAction::Phases, {"phases", "--zone", "+02:00", "--date", "2025-01-01"}},
        {TCommandAction::Path,
         {"path", "--lat", "60.2", "--lon", "24.9", "--date", "2025-01-13", "--step", "240"}},
        {TCommandAction::Eclipses, {"eclipses", "--date", "2025-03-01"}},
    };
    for (const auto& command : commands) {
        const std::string action(daylit::ActionWord(command.Action));
        for (const daylit::TFormatEntry& format : daylit::Formats) {
            const std::string name(format.Name);
            const auto run = RunDaylit(With(command.Arguments, {"--format", name}));
            if (format.WrittenBy(command.Action)) {
                EXPECT_EQ(run.ExitStatus, 0) << action << " " << name << ": " << run.Err;
                EXPECT_NE(run.Out, "") << action << " " << name;
            } else {
                EXPECT_EQ(run.ExitStatus, 2) << action << " " << name;
                EXPECT_EQ(run.Err, "daylit: --format \"" + name + "\": expected " +
                                       daylit::FormatNamesOf(command.Action, ", ", " or ") +
                                       " for daylit " + action + "\n");
            }
        }
    }
}
