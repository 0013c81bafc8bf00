// The daylit command with --horizon: the skyline's values in every format after what each writes
// without one, the same skyline from the command line and from a file, wait and now --is against
// it, and what it refuses.
#include "CommandTestHelpers.h"
#include "DaylitProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// A peak due south that hides the winter Sun around noon.
const std::string Peak = "0:5,90:8,150:10,170:25,190:25,210:10,270:6";
// Shared by the runs of the dated tests, without --horizon, so that Alps alone gives the flat
// record to compare with and a test adds its own skyline.
const std::vector<std::string> Alps = {"--lat",  "46.5",   "--lon",  "7.9",
                                       "--zone", "+01:00", "--date", "2024-12-21"};

} // namespace

TEST(SkylineCommand, AddsItsValuesAfterTheFlatHorizonsInEveryFormat) {
    const auto plainCsv = Lines(RunDaylit(With(Alps, {"--format", "csv"})).Out);
    const auto csvRun = RunDaylit(With(Alps, {"--format", "csv", "--horizon", Peak}));
    ASSERT_EQ(csvRun.ExitStatus, 0) << csvRun.Err;
    const auto csv = Lines(csvRun.Out);
    // A header and one date's row. The checks below index both lines, so a different count has to
    // stop the test here.
    ASSERT_EQ(csv.size(), 2u);
    // Every column the flat horizon has keeps its place and value; the skyline's come after
    // them all.
    EXPECT_EQ(csv[0].substr(0, plainCsv[0].size() + 1), plainCsv[0] + ",");
    // The extra character takes in the comma after the last flat cell. Without it a flat row
    // ending in 3.1 would also match a longer value such as 3.18.
    EXPECT_EQ(csv[1].substr(0, plainCsv[1].size() + 1), plainCsv[1] + ",");
    // Starts at the flat header's length, so this compares the whole remainder: five columns for
    // each of the four events, then the hours and the count of unlisted events.
    EXPECT_EQ(csv[0].substr(plainCsv[0].size()),
              ",visible_sunrise,visible_sunrise_datetime,visible_sunrise_also,"
              "visible_sunrise_azimuth,visible_sunrise_also_azimuth,visible_sunset,"
              "visible_sunset_datetime,visible_sunset_also,visible_sunset_azimuth,"
              "visible_sunset_also_azimuth,sunlit_start,sunlit_start_datetime,sunlit_start_also,"
              "sunlit_start_azimuth,sunlit_start_also_azimuth,sunlit_end,sunlit_end_datetime,"
              "sunlit_end_also,sunlit_end_azimuth,sunlit_end_also_azimuth,sunlit_hours,"
              "skyline_events_unlisted");
    // 76 characters span the five visible_sunrise cells with the commas around them: 9 for the
    // clock time, 26 for each of the two date-times, 7 for each azimuth and 1 for the closing
    // comma.
    EXPECT_EQ(csv[1].substr(plainCsv[1].size(), 76),
              ",09:28:19,2024-12-21T09:28:19+01:00,2024-12-21T13:46:45+01:00,139.27,199.24,");
    // The last seven characters are the two final cells, 3.18 sunlit hours and 0 events left out:
    // two periods fit the first and "also" places of the record.
    EXPECT_EQ(csv[1].substr(csv[1].size() - 7), ",3.18,0");

    const auto json =
        nlohmann::json::parse(RunDaylit(With(Alps, {"--format", "json", "--horizon", Peak})).Out);
    EXPECT_EQ(json["visible_sunrise"]["datetime"], "2024-12-21T09:28:19+01:00");
    EXPECT_EQ(json["visible_sunrise"]["also"]["datetime"], "2024-12-21T13:46:45+01:00");
    EXPECT_EQ(json["sunlit_end"]["also"]["datetime"], "2024-12-21T15:26:01+01:00");
    // Half a unit of the second decimal, so JSON may carry more digits than the 3.18 in CSV and
    // still agree with it.
    EXPECT_NEAR(json["sunlit_hours"].get<double>(), 3.18, 0.005);

    const std::string text = RunDaylit(With(Alps, {"--horizon", Peak})).Out;
    // Text rounds to the nearest minute and degree: 09:28:19 becomes 09:28 but 13:46:45 becomes
    // 13:47, and 139.27 becomes 139.
    EXPECT_NE(text.find("Visible sunrise    09:28  139° and 13:47  199°\n"), std::string::npos);
    EXPECT_NE(text.find("Sunlit hours       3.18\n"), std::string::npos);
    // The position of the first skyline line, found in this output, cuts both texts to the same
    // length, so what precedes it must match the flat run character for character.
    EXPECT_EQ(text.substr(0, text.find("\nVisible")),
              RunDaylit(Alps).Out.substr(0, text.find("\nVisible")));

    const std::string ics =
        RunDaylit(With(Alps, {"--format", "ics", "--events", "visible_sunset", "--horizon", Peak}))
            .Out;
    EXPECT_NE(ics.find("SUMMARY:Visible sunset"), std::string::npos);
    // The calendar writes UTC: 14:28:43Z is 15:28:43 on the place's +01:00 clock, a little after
    // the second sunlit period ends at 15:26:01.
    EXPECT_NE(ics.find("DTSTART:20241221T142843Z"), std::string::npos);
}

TEST(SkylineCommand, ReadsTheSameSkylineFromAFile) {
    const TTempFile file("skyline.csv", "azimuth,altitude\n0,5\n90,8\n150,10\n170,25\n190,25\n"
                                        "210,10\n270,6\n");
    EXPECT_EQ(RunDaylit(With(Alps, {"--format", "csv", "--horizon", file.Path()})).Out,
              RunDaylit(With(Alps, {"--format", "csv", "--horizon", Peak})).Out);
}

// Before the first visible sunrise the Sun is behind the skyline; between the two periods, behind
// the peak.
TEST(SkylineCommand, WaitsForAndTestsAgainstTheSkyline) {
    // No --date here, unlike Alps: wait and now take their moment from --at.
    const std::vector<std::string> place = {"--lat",  "46.5",   "--lon",     "7.9",
                                            "--zone", "+01:00", "--horizon", Peak};
    // At 10:00 the 09:28:19 visible sunrise is past, so the next one is the same day's second,
    // when the Sun comes out from behind the peak.
    const auto wait = RunDaylit(
        With({"wait", "visible_sunrise", "--at", "2024-12-21T10:00:00+01:00", "--dry-run"}, place));
    EXPECT_EQ(wait.ExitStatus, 0) << wait.Err;
    EXPECT_EQ(wait.Out, "visible_sunrise at 2024-12-21T13:46:45+01:00, waiting until "
                        "2024-12-21T13:46:45+01:00\n");
    struct TCase {
        std::string At;
        std::string Is;
        int Status;
    };
    // Status 0 means the state holds and 1 that it does not. 12:30 is asked both ways to show that
    // the two states are opposites; 14:30 falls in the second sunlit period.
    for (const TCase& c : {TCase{"2024-12-21T09:00:00+01:00", "shaded", 0},
                           {"2024-12-21T10:00:00+01:00", "sunlit", 0},
                           {"2024-12-21T12:30:00+01:00", "sunlit", 1},
                           {"2024-12-21T12:30:00+01:00", "shaded", 0},
                           {"2024-12-21T14:30:00+01:00", "shaded", 1}}) {
        const auto run = RunDaylit(With({"now", "--at", c.At, "--is", c.Is}, place));
        EXPECT_EQ(run.ExitStatus, c.Status) << c.At << " " << c.Is << " " << run.Err;
        // The answer is the exit status alone; nothing is printed even when the state does not
        // hold.
        EXPECT_EQ(run.Out, "");
    }
}

// Narrow peaks the winter Sun passes behind one after another: each adds a visible sunrise and
// sunset and a sunlit period beyond the two a date shows, and the record says how many it leaves
// out, while the sunlit hours still count every period.
TEST(SkylineCommand, SaysHowManyEventsADateCannotShow) {
    // The pieces join into one list of bearings in rising order. Each 30 degree peak stands
    // between zeros five degrees to either side, higher than the winter Sun climbs at this
    // latitude, so the Sun cannot pass above it.
    const std::string open = "0:0,90:0,135:0,";
    const std::string firstTwo = "140:30,145:0,175:0,180:30,185:0,";
    const std::string third = "215:0,220:30,225:0,";
    struct TCase {
        std::string Skyline;
        std::string NotShown;
    };
    double lastHours = 24.0;
    // Two peaks make three sunlit periods, one more than a date shows: its visible sunrise,
    // visible sunset, start and end are the 4 left out. Three peaks make four periods, so 8. The
    // closing 270:0 keeps the gap back to north at 90 degrees, which is still accepted.
    for (const TCase& c :
         {TCase{"0:0,90:0,180:0,270:0", "0"}, TCase{open + firstTwo + "270:0", "4"},
          TCase{open + firstTwo + third + "270:0", "8"}}) {
        const auto run = RunDaylit(With(Alps, {"--format", "csv", "--horizon", c.Skyline}));
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        const std::string row = Lines(run.Out).at(1);
        const std::size_t notShown = row.rfind(',');
        // Counts cells from the row's end, where the hours and the unlisted count stand, so the
        // columns before them do not matter. The search starts one short of the last comma to find
        // the one before it.
        const std::size_t hours = row.rfind(',', notShown - 1);
        EXPECT_EQ(row.substr(notShown + 1), c.NotShown) << c.Skyline;
        const double sunlit = std::stod(row.substr(hours + 1, notShown - hours - 1));
        // Depends on the order of the cases: each skyline must cost more than 0.3 hours, 18
        // minutes, against the one before. The first is measured against 24.
        EXPECT_LT(sunlit, lastHours - 0.3) << c.Skyline;
        lastHours = sunlit;
    }
    const std::string text =
        RunDaylit(With(Alps, {"--horizon", open + firstTwo + third + "270:0"})).Out;
    EXPECT_NE(text.find("Sunlit hours       7.17\nEvents not shown   8\n"), std::string::npos)
        << text;
}

TEST(SkylineCommand, RefusesWhatIsNoSkylineOrNeedsOne) {
    const TTempFile wrong("wrong.csv", "azimuth,altitude\n0,5\nninety,8\n");
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Err;
    };
    for (const TCase& c : {
             // Both gaps here are 180 degrees wide; the message names the one that wraps through
             // north.
             TCase{With(Alps, {"--horizon", "0:5,180:3"}),
                   "daylit: --horizon \"0:5,180:3\": the horizon leaves a gap wider than 90 "
                   "degrees of azimuth between 180.0 and 0.0; expected bearings all round the "
                   "circle\n"},
             TCase{With(Alps, {"--horizon", "0:5,90:x"}),
                   "daylit: --horizon \"0:5,90:x\": \"90:x\" is not a bearing; expected AZ:ALT "
                   "in degrees\n"},
             TCase{With(Alps, {"--horizon", wrong.Path()}),
                   "daylit: --horizon \"" + wrong.Path() +
                       "\": line 3: \"ninety,8\" is not azimuth,altitude in degrees\n"},
             TCase{With(Alps, {"--horizon", Peak, "--model", "window"}),
                   "daylit: --horizon: the window model has no skyline; expected it with "
                   "--model almanac\n"},
             TCase{With(Alps, {"--format", "ics", "--events", "sunlit_start"}),
                   "daylit: --events \"sunlit_start\": \"sunlit_start\" needs the skyline (with "
                   "--moon for the Moon's); expected it with --horizon\n"},
             TCase{{"now", "--lat", "46.5", "--lon", "7.9", "--is", "sunlit"},
                   "daylit: --is sunlit tests the Sun against the skyline; expected it with "
                   "--horizon\n"},
             TCase{{"wait", "visible_moonset", "--lat", "46.5", "--lon", "7.9"},
                   "daylit: wait \"visible_moonset\": the event is seen against the skyline; "
                   "expected it with --horizon (and --moon for the Moon's)\n"},
         }) {
        const auto run = RunDaylit(c.Arguments);
        EXPECT_EQ(run.ExitStatus, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, c.Err);
    }
}
