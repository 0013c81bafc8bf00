// The daylit command with --moon: the Moon's values in every format, each one the moon library's
// own for the date's span, put on the date it falls on.
#include "DaylitProcess.h"

#include "MoonDay.h"
#include "MoonPhase.h"
#include "MoonSky.h"
#include "ReferenceMoonDays.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using namespace daylit::moon;
using daylit::sky::Observer;
using daylit::sky::TObserver;

// Universal-time days from J2000.0 (2000-01-01 12:00 UT) of a Unix time in seconds.
double UtDays(double unixSeconds) {
    // The Unix epoch lies 10957.5 days before J2000.0, so 946728000 s, which is 10957.5 days,
    // gives exactly 0.
    return unixSeconds / 86400.0 - 10957.5;
}

// "2024-03-31T02:00:00+01:00" (the JSON datetime) in universal-time days.
double UtDaysOfDateTime(const std::string& text) {
    // The offset's sign is read as a character of its own: read as part of the hours, the minus of
    // "-00:30" would vanish into a zero.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, oh = 0, om = 0;
    char sign = '+';
    // All nine fields must match, so a datetime without a numeric offset (one ending in "Z", say)
    // fails here. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_EQ(std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d%c%d:%d", &y, &mo, &d, &h, &mi, &s, &sign,
                          &oh, &om),
              9)
        << text;
    const sys_days date{year{y} / mo / d};
    // The offset is taken away from the local clock to reach universal time: 02:00:00+01:00 is
    // 7200 - 3600 = 3600 s, or 01:00 UT. With a minus sign the same subtraction adds.
    const int offsetSeconds = (sign == '-' ? -1 : 1) * (oh * 3600 + om * 60);
    return UtDays(static_cast<double>(date.time_since_epoch().count()) * 86400.0 + h * 3600 +
                  mi * 60 + s - offsetSeconds);
}

// The event's instant and its "also" (a second of its kind in the date), NaN where none.
std::array<double, 2> EventPair(const nlohmann::json& event) {
    // NaN marks an absent time, as it does in the library's results, so both sides can be compared
    // slot by slot. "also" is looked for only inside an event that exists.
    std::array<double, 2> times{NAN, NAN};
    if (!event.is_null()) {
        times[0] = UtDaysOfDateTime(event["datetime"]);
        if (event.contains("also")) {
            times[1] = UtDaysOfDateTime(event["also"]["datetime"]);
        }
    }
    return times;
}

constexpr double SecondDays = 1.0 / 86400.0;
// Written to the second: half a second of rounding, and the millisecond before it.
constexpr double RoundingDays = 0.501 * SecondDays;

// NaN needs a branch of its own, since EXPECT_NEAR fails for two NaNs. An event the library finds
// but the command leaves out still fails in the other branch, because no difference with NaN is
// within the tolerance.
void ExpectSameTime(double written, double found, const std::string& what) {
    if (std::isnan(found)) {
        EXPECT_TRUE(std::isnan(written)) << what;
    } else {
        EXPECT_NEAR(written, found, RoundingDays) << what;
    }
}

// Offset in minutes as --zone takes it: -210 becomes "-03:30". The sign is chosen from the whole
// number, because -30 / 60 is 0 and would lose it.
std::string ZoneText(int minutes) {
    char text[16];
    std::snprintf(text, sizeof text, "%c%02d:%02d", minutes < 0 ? '-' : '+', std::abs(minutes) / 60,
                  std::abs(minutes) % 60);
    return text;
}

// Carries no date, instant or format: each test appends its own. London keeps +00:00 until
// 2024-03-31, so the mid-March local times below have the same digits as universal time.
const std::vector<std::string> London = {"--lat", "51.48",         "--lon", "0",
                                         "--tz",  "Europe/London", "--moon"};

// Takes the first list by value, so shared lists such as London stay as they are for the next
// test.
std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

} // namespace

// Every tenth reference place-day through the command: its times are the moon library's for the
// date's span to the rounding, and so agree with Astronomy Engine as the library does.
TEST(MoonCommand, WritesTheMoonLibrarysDaysThatAgreeWithTheReference) {
    std::ifstream file(DAYLIT_MOON_REFERENCE);
    ASSERT_TRUE(file) << DAYLIT_MOON_REFERENCE;
    const std::vector<TReferenceMoonDay> days = ReadReferenceMoonDays(file);
    // Gathers the differences of all the sampled days; its limits are checked once, after the
    // loop.
    TMoonComparison comparison;
    for (std::size_t i = 0; i < days.size(); i += 10) {
        const TReferenceMoonDay& day = days[i];
        const auto run = RunDaylit({"--lat", std::to_string(day.Latitude), "--lon",
                                    std::to_string(day.Longitude), "--date", day.Date, "--zone",
                                    ZoneText(day.ZoneMinutes), "--moon", "--format", "json"});
        // Stops the test here, since parsing the output of a failed run would throw and hide the
        // message in Err.
        ASSERT_EQ(run.ExitStatus, 0) << day.Name << ": " << run.Err;
        const auto json = nlohmann::json::parse(run.Out);
        // Starts as the library's own day and then has its times, flags, illumination and phase
        // replaced by what the command wrote, so that Compare judges the command's output against
        // the reference. The untouched copy beside it serves the direct comparison.
        TModelMoonDay written = ModelMoonDay(day);
        const TModelMoonDay library = written;
        // The order is that of the slots in Times: rises in 0 and 1, sets in 2 and 3, transits in
        // 4 and 5. The moonset's "also" (kind 1, k 1) is thus slot 3. Reordering the names would
        // compare different events.
        const char* const names[] = {"moonrise", "moonset", "moon_transit"};
        for (int kind = 0; kind < 3; ++kind) {
            const auto pair = EventPair(json[names[kind]]);
            for (int k = 0; k < 2; ++k) {
                ExpectSameTime(pair[k], library.Times[2 * kind + k], day.Name + " " + names[kind]);
                written.Times[2 * kind + k] = pair[k];
            }
        }
        written.AlwaysUp = json["moon_always_up"];
        written.AlwaysDown = json["moon_always_down"];
        written.Illumination = json["moon_illumination"];
        written.Phase = json["moon_phase"];
        // Half a unit of the third decimal is the most that rounding to three decimals can move a
        // value.
        EXPECT_NEAR(written.Illumination, library.Illumination, 0.0005) << day.Name;
        EXPECT_NEAR(written.Phase, library.Phase, 0.0005) << day.Name;
        // The name is expected from the library's unrounded phase: rounding first could push a
        // phase across the border between two names.
        EXPECT_EQ(json["moon_phase_name"], MoonPhaseName(library.Phase)) << day.Name;
        Compare(day, written, comparison);
    }
    // The reference check proper: disagreements recorded along the way fail first, then each list
    // of time differences is held to its own limit. ExpectSameTime above only ties the command to
    // the library.
    for (const std::string& problem : comparison.Problems) {
        ADD_FAILURE() << problem;
    }
    for (const auto& seconds : comparison.Seconds) {
        EXPECT_LE(Percentile(seconds, 1.0), 11.0);
    }
    EXPECT_LE(Percentile(comparison.IlluminationDifferences, 1.0), 0.0025);
}

// Text, CSV and the calendar carry the times JSON carries, and each event's direction: the
// azimuth of a moonrise and a moonset, the altitude of the transit.
TEST(MoonCommand, EveryFormatCarriesTheSameMoon) {
    const auto args = With(London, {"--date", "2024-03-15"});
    const auto json = nlohmann::json::parse(RunDaylit(With(args, {"--format", "json"})).Out);
    // The JSON values are pinned first, because the other formats below are compared with literals
    // derived from these same numbers.
    ASSERT_EQ(json["moonrise"]["time"], "08:07:23");
    ASSERT_EQ(json["moon_transit"]["time"], "16:45:18");
    ASSERT_EQ(json["moonset"]["time"], "00:17:56");
    EXPECT_EQ(json["moonrise"]["azimuth"], 48.49);
    EXPECT_EQ(json["moon_transit"]["altitude"], 63.77);
    EXPECT_EQ(json["moonset"]["azimuth"], 309.12);
    EXPECT_FALSE(json["moon_transit"].contains("azimuth"));

    const auto text = RunDaylit(args);
    ASSERT_EQ(text.ExitStatus, 0) << text.Err;
    // Text rounds what JSON carries: 00:17:56 becomes 00:18, 63.77 becomes 64 and 0.327 becomes
    // 33%. The rows keep the order rise, transit, set although this date's moonset comes first.
    EXPECT_NE(text.Out.find("Moonrise           08:07  48\u00B0\n"
                            "Moon transit       16:45  altitude 64\u00B0\n"
                            "Moonset            00:18  309\u00B0\n"
                            "Illumination       33% First Quarter\n"),
              std::string::npos)
        << text.Out;

    // One header and one date.
    const auto csv = Lines(RunDaylit(With(args, {"--format", "csv"})).Out);
    ASSERT_EQ(csv.size(), 2u);
    EXPECT_NE(csv[0].find(",moonrise,moonrise_datetime,moon_transit,moon_transit_datetime,moonset,"
                          "moonset_datetime,moon_illumination,moon_phase,moon_phase_name,"
                          "moon_always_up,moon_always_down"),
              std::string::npos);
    EXPECT_NE(csv[1].find(",08:07:23,2024-03-15T08:07:23+00:00,16:45:18,2024-03-15T16:45:18+00:00,"
                          "00:17:56,2024-03-15T00:17:56+00:00,0.327,0.193,First Quarter,false,"
                          "false"),
              std::string::npos)
        << csv[1];
    // The directions come after all the other columns, and those of second events last of all, so
    // ends_with also fails if a column is added behind them.
    EXPECT_TRUE(csv[0].ends_with(",moonrise_azimuth,moon_transit_altitude,moonset_azimuth,"
                                 "astronomical_dawn_also_azimuth,nautical_dawn_also_azimuth,"
                                 "civil_dawn_also_azimuth,sunrise_also_azimuth,noon_also_altitude,"
                                 "sunset_also_azimuth,civil_dusk_also_azimuth,"
                                 "nautical_dusk_also_azimuth,astronomical_dusk_also_azimuth,"
                                 "moonrise_also_azimuth,moon_transit_also_altitude,"
                                 "moonset_also_azimuth"))
        << csv[0];
    // No event happens twice on this date, so the twelve "also" columns are empty: one comma for
    // each after 309.12.
    EXPECT_TRUE(csv[1].ends_with(",48.49,63.77,309.12,,,,,,,,,,,,")) << csv[1];

    // The sunrise is asked for too, so the Moon's events are checked in a calendar they share with
    // one of the Sun's.
    const auto ics = RunDaylit(
        With(args, {"--format", "ics", "--events", "moonrise,moon_transit,moonset,sunrise"}));
    ASSERT_EQ(ics.ExitStatus, 0) << ics.Err;
    for (const char* start :
         {"DTSTART:20240315T080723Z", "DTSTART:20240315T164518Z", "DTSTART:20240315T001756Z",
          "SUMMARY:Moonrise", "SUMMARY:Moonset", "SUMMARY:Moon transit", "SUMMARY:Sunrise"}) {
        EXPECT_NE(ics.Out.find(start), std::string::npos) << start;
    }
    // Unfolded, each description names the direction.
    std::string unfolded = ics.Out;
    // iCalendar folds a long line by inserting CRLF and a blank, possibly in the middle of an
    // expected phrase. Dropping those three characters joins the line again; the search restarts
    // until no fold is left.
    for (std::size_t at; (at = unfolded.find("\r\n ")) != std::string::npos;) {
        unfolded.erase(at, 3);
    }
    // The backslashes belong to the output: iCalendar text escapes its commas. The last azimuth,
    // 92.05, is the sunrise's.
    for (const char* direction : {"on 2024-03-15\\, azimuth 48.49\u00B0\\, 51\u00B0",
                                  "on 2024-03-15\\, altitude 63.77\u00B0\\, 51\u00B0",
                                  "on 2024-03-15\\, azimuth 309.12\u00B0\\, 51\u00B0",
                                  "on 2024-03-15\\, azimuth 92.05\u00B0\\, 51\u00B0"}) {
        EXPECT_NE(unfolded.find(direction), std::string::npos) << direction << "\n" << unfolded;
    }
}

// Over dates on which the clocks change, every moonrise, transit and moonset of the whole span
// appears once, on one date, and nothing else does. At 40 degrees east on London's clocks a
// moonrise falls in the last hour of both 2024-03-31 (23 hours long) and 2024-10-27 (25 hours),
// which a span of 24 hours would repeat or lose.
TEST(MoonCommand, PutsEveryEventOnExactlyOneDateAcrossClockChanges) {
    // The bounds are given as Unix times so that the expected span does not depend on any time
    // zone code. They are not a whole number of days apart: the first range lasts 20 * 24 - 1 =
    // 479 hours, the second 481.
    struct TRange {
        const char* From;
        int Days;
        double FromUnix; // the first date's local midnight
        double ToUnix;   // the midnight after the last date
    };
    for (const TRange& range : {
             // 2024-03-20 to 2024-04-08 (+01:00 from 2024-03-31).
             TRange{"2024-03-20", 20, 1710892800.0, 1712617200.0},
             // 2024-10-15 to 2024-11-03 (+00:00 from 2024-10-27).
             TRange{"2024-10-15", 20, 1728946800.0, 1730678400.0},
         }) {
        const auto run =
            RunDaylit({"--lat", "51.48", "--lon", "40", "--tz", "Europe/London", "--moon", "--from",
                       range.From, "--days", std::to_string(range.Days), "--format", "json"});
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        const auto json = nlohmann::json::parse(run.Out);
        // One record for each date, with or without events.
        ASSERT_EQ(json.size(), static_cast<std::size_t>(range.Days));
        // Must be the place given on the command line above.
        const TObserver observer = Observer(51.48, 40.0, 0.0);
        const double from = UtDays(range.FromUnix);
        const double to = UtDays(range.ToUnix);
        const char* const names[] = {"moonrise", "moon_transit", "moonset"};
        for (int kind = 0; kind < 3; ++kind) {
            // Collected date by date, each first event before its "also", which puts the list in
            // time order.
            std::vector<double> written;
            for (const auto& day : json) {
                for (const double time : EventPair(day[names[kind]])) {
                    if (!std::isnan(time)) {
                        written.push_back(time);
                    }
                }
            }
            std::vector<double> found;
            // Walks the span in steps of 24 hours from the first midnight, regardless of where the
            // dates begin after the clock change. The last step is cut at the end of the span: 479
            // hours take 19 full steps and one of 23 hours, 481 hours take 20 and one of a single
            // hour.
            for (int i = 0; from + i < to; ++i) {
                const TMoonDay day = MoonDay(from + i, std::min(from + i + 1.0, to), observer);
                // Follows the order of names above, with the transit in the middle, unlike the
                // slots of Times in the reference test.
                const daylit::sky::TSpanTimes& times = kind == 0   ? day.Rise
                                                       : kind == 1 ? day.Transit
                                                                   : day.Set;
                for (const double time : {times.First, times.Second}) {
                    if (!std::isnan(time)) {
                        found.push_back(time);
                    }
                }
            }
            // An event repeated on two dates or lost between them changes the count. Equal sizes
            // are also what makes the indexing below valid.
            ASSERT_EQ(written.size(), found.size()) << range.From << " " << names[kind];
            for (std::size_t i = 0; i < found.size(); ++i) {
                ExpectSameTime(written[i], found[i], names[kind]);
            }
        }
    }
}

// The Moon can be asked for by the option or by the event waited for; both are refused with the
// same message, exit status 2 and nothing on standard output.
TEST(MoonCommand, RefusesTheWindowModel) {
    for (const auto& arguments : {With(London, {"--model", "window"}),
                                  std::vector<std::string>{"wait", "moonrise", "--lat", "51.48",
                                                           "--lon", "0", "--model", "window"}}) {
        const auto run = RunDaylit(arguments);
        EXPECT_EQ(run.ExitStatus, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "daylit: --moon: the window model has no Moon; expected it with "
                           "--model almanac\n");
    }
}

// wait takes the Moon's events, with or without --moon, and finds the one the dates give: the
// moonset after noon on 2024-03-15 is the next date's. The instant waited until is written
// truncated to its second, the event rounded, as for the Sun's.
TEST(MoonCommand, WaitsForTheMoonsEvents) {
    // The fixed instant makes the answers repeatable, and --dry-run reports the wait without
    // sitting through it.
    const std::vector<std::string> place = {
        "--lat",    "51.48", "--lon", "0", "--tz", "Europe/London", "--at", "2024-03-15T12:00:00Z",
        "--dry-run"};
    struct TCase {
        std::vector<std::string> Arguments;
        const char* Out;
    };
    for (const TCase& wait : {
             // The moonrise of the 15th, at 08:07:23, is already past at noon, so the next date's
             // is found; the transit at 16:45:18 is still ahead on the same date.
             TCase{With({"wait", "moonrise"}, place),
                   "moonrise at 2024-03-16T08:40:45+00:00, waiting until "
                   "2024-03-16T08:40:45+00:00\n"},
             TCase{With({"wait", "moon_transit", "--moon"}, place),
                   "moon_transit at 2024-03-15T16:45:18+00:00, waiting until "
                   "2024-03-15T16:45:18+00:00\n"},
             TCase{With({"wait", "moonset", "--offset", "60"}, place),
                   "moonset at 2024-03-16T01:40:57+00:00, waiting until "
                   "2024-03-16T02:40:57+00:00\n"},
             // Astronomy Engine: 2024-03-25T07:01:02Z.
             TCase{With({"wait", "full_moon"}, place),
                   "full_moon at 2024-03-25T07:01:01+00:00, waiting until "
                   "2024-03-25T07:01:01+00:00\n"},
             // Astronomy Engine: 2024-03-17T04:11:22Z.
             TCase{With({"wait", "first_quarter", "--offset", "-30"}, place),
                   "first_quarter at 2024-03-17T04:11:14+00:00, waiting until "
                   "2024-03-17T03:41:14+00:00\n"},
         }) {
        const auto run = RunDaylit(wait.Arguments);
        EXPECT_EQ(run.ExitStatus, 0) << run.Err;
        EXPECT_EQ(run.Out, wait.Out);
    }
    // The record of the 16th must hold the same instants, which ties the search of wait to the
    // times given by date.
    const auto json = nlohmann::json::parse(
        RunDaylit(With(London, {"--date", "2024-03-16", "--format", "json"})).Out);
    EXPECT_EQ(json["moonrise"]["datetime"], "2024-03-16T08:40:45+00:00");
    EXPECT_EQ(json["moonset"]["datetime"], "2024-03-16T01:40:57+00:00");
}

// Splitting the dates between jobs must change neither their values nor their order: the outputs
// are compared byte for byte. The 61 lines are the header and 60 dates.
TEST(MoonCommand, WritesTheSameRangeWithOneOrTwoJobs) {
    const auto args = With(London, {"--from", "2024-01-01", "--days", "60", "--format", "csv"});
    const auto one = RunDaylit(With(args, {"--jobs", "1"}));
    const auto two = RunDaylit(With(args, {"--jobs", "2"}));
    ASSERT_EQ(one.ExitStatus, 0) << one.Err;
    EXPECT_EQ(Lines(one.Out).size(), 61u);
    EXPECT_EQ(one.Out, two.Out);
}

TEST(MoonCommand, NowGivesTheMoonsPlaceAndPhase) {
    const auto args = With({"now"}, With(London, {"--at", "2024-03-15T20:00:00Z"}));
    const auto json = nlohmann::json::parse(RunDaylit(With(args, {"--format", "json"})).Out);
    // The Unix time of the --at above, 2024-03-15T20:00:00Z; the two must change together.
    const double utDays = UtDays(1710532800.0);
    const TMoonSky sky = MoonSky(utDays, Observer(51.48, 0.0, 0.0));
    const TMoonIllumination illumination = MoonIllumination(utDays);
    // These tolerances are far below the rounding of the dates' records: now writes its JSON
    // numbers at nearly full precision.
    EXPECT_NEAR(json["moon"]["altitude"], sky.Horizontal.Altitude, 1e-9);
    EXPECT_NEAR(json["moon"]["azimuth"], sky.Horizontal.Azimuth, 1e-9);
    EXPECT_NEAR(json["moon"]["illumination"], illumination.Fraction, 1e-12);
    EXPECT_NEAR(json["moon"]["phase"], illumination.Phase, 1e-12);
    EXPECT_EQ(json["moon"]["phase_name"], "First Quarter");

    // The next rise and set are the events wait finds.
    EXPECT_EQ(json["moon"]["up"], true);
    EXPECT_EQ(json["moon"]["next_moonrise"]["datetime"], "2024-03-16T08:40:45+00:00");
    // The two written times are 12:40:45 apart, or 45645 s; the count is one higher, so it cannot
    // be replaced by their difference.
    EXPECT_EQ(json["moon"]["next_moonrise"]["seconds"], 45646);
    EXPECT_EQ(json["moon"]["next_moonset"]["datetime"], "2024-03-16T01:40:57+00:00");

    const auto text = RunDaylit(args);
    // Remaining times are cut to whole minutes, not rounded: 5 h 40 min 57 s until the moonset
    // reads 5 h 40 min.
    EXPECT_NE(text.Out.find("Moon       altitude 45.92\u00B0, azimuth 252.46\u00B0\n"
                            "Moon phase 36% First Quarter\n"
                            "Moonrise   2024-03-16T08:40:45+00:00, in 12 h 40 min\n"
                            "Moonset    2024-03-16T01:40:57+00:00, in 5 h 40 min\n"),
              std::string::npos)
        << text.Out;
    // Without --moon the object is absent altogether. The quotes in the search keep it to a key or
    // value that is exactly "moon". No instant is given, as the answer does not depend on one.
    EXPECT_EQ(
        RunDaylit({"now", "--lat", "51.48", "--lon", "0", "--format", "json"}).Out.find("\"moon\""),
        std::string::npos);
}

// The Moon is up from its rise to its set, by the same limb and horizon: around the moonset of
// 01:40:57 and the moonrise of 08:40:45 on 2024-03-16 in London, without --moon.
TEST(MoonCommand, NowTellsWhetherTheMoonIsUp) {
    // The exit status is the answer to --is: 0 when the condition holds, 1 when it does not.
    struct TCase {
        const char* At;
        const char* Is;
        int ExitStatus;
    };
    for (const TCase& test : {
             // The instants stand 7 s before and 8 s after the moonset, then 10 s on each side of
             // the moonrise: near enough to catch a different limb or horizon, yet clear of the
             // rounding to a second.
             TCase{"2024-03-16T01:40:50Z", "moon_up", 0},
             TCase{"2024-03-16T01:40:50Z", "moon_down", 1},
             TCase{"2024-03-16T01:41:05Z", "moon_up", 1},
             TCase{"2024-03-16T01:41:05Z", "moon_down", 0},
             TCase{"2024-03-16T08:40:35Z", "moon_up", 1},
             TCase{"2024-03-16T08:40:55Z", "moon_up", 0},
         }) {
        const auto run =
            RunDaylit({"now", "--lat", "51.48", "--lon", "0", "--at", test.At, "--is", test.Is});
        EXPECT_EQ(run.ExitStatus, test.ExitStatus) << test.At << " " << test.Is << run.Err;
        EXPECT_EQ(run.Out, "");
    }
    // A name that is only the beginning of valid ones is refused, with status 2, so that a script
    // can tell a mistyped condition from one that does not hold.
    const auto bad = RunDaylit({"now", "--lat", "51.48", "--lon", "0", "--is", "moon"});
    EXPECT_EQ(bad.ExitStatus, 2);
    EXPECT_EQ(bad.Err, "daylit: --is \"moon\": expected one of day, civil, nautical, "
                       "astronomical, night, moon_up, moon_down, sunlit, shaded\n");
}
