// The seasons' events as a user reaches them: among the Moon's phases with phases --seasons in
// every format, in a calendar's --events and for wait; the phases' own list untouched.
#include "CommandTestHelpers.h"
#include "DaylitProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> Year2025 = {"phases",     "--tz", "UTC",       "--from",
                                           "2025-01-01", "--to", "2025-12-31"};

} // namespace

// The year's six events, each once and in time order among the phases, which stay as phases
// alone lists them; each within a minute of Astronomy Engine's equinox or solstice and half an
// hour of its apsis (generate-seasons.js).
TEST(Seasons, PhasesListsThemInTimeOrderAmongThePhases) {
    const auto alone = nlohmann::json::parse(RunDaylit(With(Year2025, {"--format", "json"})).Out);
    const auto run = RunDaylit(With(Year2025, {"--format", "json", "--seasons"}));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto merged = nlohmann::json::parse(run.Out);
    struct TExpected {
        const char* Name;
        long long UnixSecond; // Astronomy Engine's instant
        long long Seconds;    // the agreement held to
    };
    const std::vector<TExpected> expected = {
        {"perihelion", 1735996952, 1800},      // 2025-01-04T13:22:32Z
        {"march_equinox", 1742461287, 60},     // 2025-03-20T09:01:27Z
        {"june_solstice", 1750473738, 60},     // 2025-06-21T02:42:18Z
        {"aphelion", 1751573508, 1800},        // 2025-07-03T20:11:48Z
        {"september_equinox", 1758565175, 60}, // 2025-09-22T18:19:35Z
        {"december_solstice", 1766329384, 60}, // 2025-12-21T15:03:04Z
    };
    nlohmann::json phases = nlohmann::json::array();
    std::size_t season = 0;
    for (std::size_t i = 0; i < merged.size(); ++i) {
        const std::string name = merged[i]["phase"];
        const std::string dateTime = merged[i]["datetime"];
        if (i > 0) {
            EXPECT_LE(UnixSeconds(merged[i - 1]["datetime"]), UnixSeconds(dateTime));
        }
        if (season < expected.size() && name == expected[season].Name) {
            EXPECT_LE(std::llabs(UnixSeconds(dateTime) - expected[season].UnixSecond),
                      expected[season].Seconds)
                << name << " " << dateTime;
            ++season;
        } else {
            phases.push_back(merged[i]);
        }
    }
    EXPECT_EQ(season, expected.size()) << run.Out;
    EXPECT_EQ(phases, alone);
}

// Text, CSV and the calendar carry what JSON carries; the text's captions widen for the
// seasons' longer names and its title says what it lists.
TEST(Seasons, EveryFormatOfPhasesWritesThem) {
    const std::vector<std::string> march = {"phases",     "--zone", "+01:00",     "--from",
                                            "2025-03-19", "--to",   "2025-03-23", "--seasons"};
    const auto text = RunDaylit(march);
    ASSERT_EQ(text.ExitStatus, 0) << text.Err;
    EXPECT_EQ(text.Out, "Moon phases and seasons 2025-03-19 to 2025-03-23, zone +01:00\n\n"
                        "March Equinox      2025-03-20 10:01:25 +01:00\n"
                        "Last Quarter       2025-03-22 12:30:04 +01:00\n");
    const auto csv = RunDaylit(With(march, {"--format", "csv"}));
    EXPECT_EQ(csv.Out, "phase,datetime\n"
                       "march_equinox,2025-03-20T10:01:25+01:00\n"
                       "last_quarter,2025-03-22T12:30:04+01:00\n");
    const auto ics = RunDaylit(With(march, {"--format", "ics"}));
    ASSERT_EQ(ics.ExitStatus, 0) << ics.Err;
    EXPECT_NE(ics.Out.find("DTSTART:20250320T090125Z\r\nSUMMARY:March Equinox\r\n"),
              std::string::npos)
        << ics.Out;
    EXPECT_NE(ics.Out.find("SUMMARY:March Equinox\r\n"), std::string::npos);
    EXPECT_NE(ics.Out.find("SUMMARY:Last Quarter\r\n"), std::string::npos);
}

// A calendar's --events and wait take them with or without the phases; --seasons belongs to
// phases, and the window model has no seasons: both refused with status 2.
TEST(Seasons, AreEventsOfCalendarsAndWait) {
    const std::vector<std::string> place = {"--lat", "51.48", "--lon", "0"};
    const auto wait = RunDaylit(
        With({"wait", "june_solstice", "--at", "2025-01-01T00:00:00Z", "--dry-run"}, place));
    ASSERT_EQ(wait.ExitStatus, 0) << wait.Err;
    EXPECT_EQ(wait.Out, "june_solstice at 2025-06-21T03:42:12+01:00, waiting until "
                        "2025-06-21T03:42:12+01:00\n");
    const auto calendar =
        RunDaylit(With(place, {"--from", "2025-01-01", "--to", "2025-12-31", "--format", "ics",
                               "--events", "december_solstice,full_moon"}));
    ASSERT_EQ(calendar.ExitStatus, 0) << calendar.Err;
    EXPECT_NE(calendar.Out.find("SUMMARY:December Solstice\r\n"), std::string::npos);
    EXPECT_NE(calendar.Out.find("SUMMARY:Full Moon\r\n"), std::string::npos);

    struct TCase {
        std::vector<std::string> Arguments;
        const char* Err;
    };
    for (const TCase& refused : {
             TCase{With(place, {"--seasons"}), "daylit: --seasons sets what daylit phases lists"},
             TCase{With({"wait", "aphelion", "--seasons"}, place),
                   "daylit: --seasons sets what daylit phases lists"},
             TCase{With({"path", "--seasons"}, place),
                   "daylit: --seasons: daylit path does not take it"},
             TCase{With({"wait", "aphelion", "--model", "window"}, place),
                   "daylit: wait \"aphelion\": the window model has no seasons; expected it with "
                   "--model almanac\n"},
         }) {
        const auto run = RunDaylit(refused.Arguments);
        EXPECT_EQ(run.ExitStatus, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.substr(0, std::string(refused.Err).size()), refused.Err);
    }
}

// A name wait or --events does not know is answered with the seasons among the names they do.
TEST(Seasons, AreNamedWhereAnUnknownEventIsRefused) {
    const std::string seasons =
        "march_equinox,june_solstice,september_equinox,december_solstice,perihelion,aphelion";
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"wait", "bogus", "--lat", "51.48", "--lon", "0", "--dry-run"},
             {"--lat", "45", "--lon", "10", "--format", "ics", "--events", "sunrise,bogus"},
             {"--lat", "45", "--lon", "10", "--format", "ics", "--events", "june_solstice,bogus"},
         }) {
        const auto run = RunDaylit(arguments);
        EXPECT_EQ(run.ExitStatus, 2);
        EXPECT_NE(run.Err.find("," + seasons), std::string::npos) << run.Err;
        EXPECT_EQ(run.Err.find("march_equinox"), run.Err.rfind("march_equinox")) << run.Err;
    }
}
