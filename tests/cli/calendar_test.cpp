// The iCalendar output, read back by a real calendar parser (Python's icalendar).
#include "CommandTestHelpers.h"
#include "DateText.h"
#include "DaylitProcess.h"
#include "IcsCalendar.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <set>

namespace {

// The events of an ics file as the parser saw them; fails the test when it rejects the file.
nlohmann::json ImportedEvents(const std::string& ics) {
    TTempFile file("sun.ics", ics);
    const auto run =
        RunProgram(DAYLIT_SYSTEM_PYTHON, {DAYLIT_TEST_TOOLS "/check_ics.py", file.Path()});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    return run.ExitStatus == 0 ? nlohmann::json::parse(run.Out) : nlohmann::json::array();
}

const std::vector<std::string> Sydney = {"--lat",  "-33.9",  "--lon",    "151",
                                         "--zone", "+10:00", "--format", "ics"};

} // namespace

TEST(DaylitCalendar, ImportsSunriseAndSunsetInUtc) {
    const auto run = RunDaylit(With(Sydney, {"--from", "2002-10-04", "--days", "3"}));
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto events = ImportedEvents(run.Out);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0]["start"], "2002-10-03T19:29:51Z"); // 05:29:51 at +10:00
    EXPECT_EQ(events[0]["summary"], "Sunrise");
    EXPECT_EQ(events[1]["start"], "2002-10-04T08:00:29Z"); // 18:00:29
    EXPECT_EQ(events[1]["summary"], "Sunset");
    EXPECT_EQ(events[0]["geo"], nlohmann::json::parse("[-33.9, 151.0]"));
    EXPECT_EQ(events[0]["location"], "33\u00B0 54.000'S 151\u00B0 00.000'E");
    EXPECT_NE(events[0]["description"].get<std::string>().find("05:29:51 +10:00 on 2002-10-04"),
              std::string::npos);
    std::set<std::string> uids;
    for (const auto& event : events) {
        uids.insert(event["uid"].get<std::string>());
    }
    EXPECT_EQ(uids.size(), events.size());
}

// A calendar updates an event whose UID it knows: a second export of the same place and dates
// must carry the same UIDs, also when another zone is chosen.
TEST(DaylitCalendar, KeepsItsUidsFromOneExportToTheNext) {
    const auto first = ImportedEvents(RunDaylit(With(Sydney, {"--date", "2002-10-04"})).Out);
    const auto again = ImportedEvents(RunDaylit(With(Sydney, {"--date", "2002-10-04"})).Out);
    const auto otherZone =
        ImportedEvents(RunDaylit({"--lat", "-33.9", "--lon", "151", "--zone", "+11:00", "--format",
                                  "ics", "--date", "2002-10-04"})
                           .Out);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(again.size(), 2u);
    ASSERT_EQ(otherZone.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(first[i]["uid"], again[i]["uid"]);
        EXPECT_EQ(first[i]["start"], again[i]["start"]);
        EXPECT_EQ(first[i]["uid"], otherZone[i]["uid"]);
    }
    // Another place gets other UIDs.
    const auto elsewhere =
        ImportedEvents(RunDaylit({"--lat", "-33.8", "--lon", "151", "--zone", "+10:00", "--format",
                                  "ics", "--date", "2002-10-04"})
                           .Out);
    ASSERT_EQ(elsewhere.size(), 2u);
    EXPECT_NE(first[0]["uid"], elsewhere[0]["uid"]);
}

TEST(DaylitCalendar, WritesTheChosenEventsAndSkipsThoseThatDoNotOccur) {
    // Svalbard on 2002-12-21: nautical dawn and dusk occur, civil twilight does not; the date
    // is in polar night.
    const auto run =
        RunDaylit({"--lat", "78.2", "--lon", "15.6", "--zone", "+02:00", "--date", "2002-12-21",
                   "--format", "ics", "--events", "civil_dusk,nautical_dusk,noon,nautical_dawn"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto events = ImportedEvents(run.Out);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["summary"], "Nautical dawn");
    EXPECT_EQ(events[0]["start"], "2002-12-21T09:56:48Z"); // 11:56:48 at +02:00
    EXPECT_EQ(events[1]["summary"], "Noon");
    EXPECT_EQ(events[2]["summary"], "Nautical dusk");
    EXPECT_EQ(events[3]["summary"], "Polar night");
    EXPECT_EQ(events[3]["start"], "2002-12-21");
}

TEST(DaylitCalendar, EscapesPlaceNamesAndFoldsLongLines) {
    const auto run = RunDaylit({"--places", "-", "--date", "2002-10-04", "--format", "ics"},
                               "name,lat,lon,zone\n"
                               "\"Hobart; Tasmania, Australia \\ the island state at the southern "
                               "end of the continent\",-42.9,147.3,+10:00\n");
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto events = ImportedEvents(run.Out);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["summary"], "Sunrise (Hobart; Tasmania, Australia \\ the island state at "
                                    "the southern end of the continent)");
}

// Every physical line holds at most 75 octets: the first 75 of the property, then a space and
// 74 more each, never cutting a UTF-8 character.
TEST(FoldedIcsLine, SplitsAt75OctetsCountingTheContinuationsLeadingSpace) {
    const std::string x74(74, 'x');
    const std::string x75(75, 'x');
    const struct {
        std::string line;
        std::string folded;
    } cases[] = {
        {x75, x75 + "\r\n"},
        // 200 octets: 75, then a space and 74, then a space and the last 51.
        {std::string(200, 'x'), x75 + "\r\n " + x74 + "\r\n " + std::string(51, 'x') + "\r\n"},
        // 74 octets, then a two-octet degree sign that does not fit on the first line.
        {x74 + "\u00B0", x74 + "\r\n \u00B0\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(daylit::FoldedIcsLine(c.line), c.folded) << c.line.size() << " octets";
    }
}

// Each all-day event covers exactly a run of dates that JSON flags alike: an ordinary date ends
// a run of polar night or midnight sun, whatever comes after it.
TEST(DaylitCalendar, PolarRunsCoverExactlyTheFlaggedDates) {
    const std::vector<std::string> tromso = {"--lat",  "69.65",       "--lon",  "18.96",
                                             "--tz",   "Europe/Oslo", "--from", "2024-01-01",
                                             "--days", "366"};
    const auto json = RunDaylit(With(tromso, {"--format", "json"}));
    ASSERT_EQ(json.ExitStatus, 0) << json.Err;
    std::map<std::string, std::string> flagged; // date: summary of its all-day event, if any
    for (const auto& record : nlohmann::json::parse(json.Out)) {
        const std::string date = record["date"];
        flagged[date] = record["polar_night"] == true ? "Polar night"
                        : record["polar_day"] == true ? "Midnight sun"
                                                      : "";
    }
    const auto ics = RunDaylit(With(tromso, {"--format", "ics", "--events", "noon"}));
    ASSERT_EQ(ics.ExitStatus, 0) << ics.Err;
    std::map<std::string, std::string> covered;
    int runs = 0;
    for (const auto& event : ImportedEvents(ics.Out)) {
        if (event["days"].is_null()) {
            continue;
        }
        ++runs;
        const std::string start = event["start"];
        const int first = std::stoi(start.substr(8));
        const std::chrono::year_month_day from{
            std::chrono::year{std::stoi(start.substr(0, 4))},
            std::chrono::month{static_cast<unsigned>(std::stoi(start.substr(5, 2)))},
            std::chrono::day{static_cast<unsigned>(first)}};
        for (int i = 0; i < event["days"].get<int>(); ++i) {
            const std::chrono::year_month_day date{std::chrono::sys_days{from} +
                                                   std::chrono::days{i}};
            covered[daylit::DateText(date)] = event["summary"];
        }
    }
    EXPECT_EQ(runs, 3); // the winter's end, the summer, the next winter's start
    for (const auto& [date, summary] : flagged) {
        const auto found = covered.find(date);
        EXPECT_EQ(found == covered.end() ? "" : found->second, summary) << date;
    }
}

TEST(IcsText, EscapesWhatATextValueMustNotHoldBare) {
    EXPECT_EQ(daylit::IcsText("a,b;c\\d\ne"), "a\\,b\\;c\\\\d\\ne");
}

// Polar day and night come as all-day events spanning each run of dates; a place listed twice
// (same name and coordinates, another zone) is refused rather than given the same UIDs; and a
// calendar that would hold no event is not written.
TEST(DaylitCalendar, AddsPolarRunsAsAllDayEventsAndNeverWritesAnEmptyOrAmbiguousCalendar) {
    const auto polar =
        RunDaylit({"--lat", "78.2", "--lon", "15.6", "--zone", "+01:00", "--from", "2024-02-10",
                   "--to", "2024-05-01", "--format", "ics", "--events", "noon"});
    ASSERT_EQ(polar.ExitStatus, 0) << polar.Err;
    std::vector<nlohmann::json> allDay;
    for (const auto& event : ImportedEvents(polar.Out)) {
        if (!event["days"].is_null()) {
            allDay.push_back(event);
        }
    }
    ASSERT_EQ(allDay.size(), 2u);
    EXPECT_EQ(allDay[0]["summary"], "Polar night");
    EXPECT_EQ(allDay[0]["start"], "2024-02-10");
    EXPECT_EQ(allDay[1]["summary"], "Midnight sun");
    EXPECT_EQ(allDay[1]["start"].get<std::string>().substr(0, 7), "2024-04");
    EXPECT_EQ(allDay[1]["days"].get<int>(),
              1 + 30 - std::stoi(allDay[1]["start"].get<std::string>().substr(8)) + 1);

    const auto twice = RunDaylit({"--places", "-", "--date", "2002-10-04", "--format", "ics"},
                                 "name,lat,lon,zone\nA,1,2,+00:00\nA,1,2,+01:00\nB,1,2,+01:00\n");
    EXPECT_EQ(twice.ExitStatus, 1);
    EXPECT_NE(twice.Err.find(":3: the same name and coordinates as line 2"), std::string::npos)
        << twice.Err;
    EXPECT_EQ(ImportedEvents(twice.Out).size(), 4u); // A and B once each

    const auto empty =
        RunDaylit({"--lat", "60", "--lon", "25", "--zone", "+02:00", "--date", "2024-06-21",
                   "--format", "ics", "--events", "astronomical_dawn"});
    EXPECT_EQ(empty.ExitStatus, 1);
    EXPECT_EQ(empty.Out, "");
    EXPECT_NE(empty.Err.find("the calendar would hold no event"), std::string::npos);
}

// The phases of a zone have no place: no position, and UIDs from the date and the phase that a
// new export repeats. A place's calendar takes them among its events on their local dates.
TEST(DaylitCalendar, ImportsTheMoonsPhases) {
    const std::vector<std::string> phases = {"phases", "--tz",       "Europe/Helsinki",
                                             "--from", "2025-01-01", "--days",
                                             "31",     "--format",   "ics"};
    const auto run = RunDaylit(phases);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto events = ImportedEvents(run.Out);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1]["summary"], "Full Moon");
    EXPECT_EQ(events[1]["start"], "2025-01-13T22:27:38Z");
    EXPECT_EQ(events[1]["description"],
              "Full Moon at 00:27:38 +02:00 (Europe/Helsinki) on 2025-01-14");
    EXPECT_EQ(events[1]["geo"], nullptr);
    EXPECT_EQ(events[1]["location"], "");
    const auto again = ImportedEvents(RunDaylit(phases).Out);
    std::set<std::string> uids;
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["uid"], again[i]["uid"]);
        uids.insert(events[i]["uid"].get<std::string>());
    }
    EXPECT_EQ(uids.size(), events.size());

    const auto place = RunDaylit({"--lat", "60.17", "--lon", "24.94", "--tz", "Europe/Helsinki",
                                  "--from", "2025-01-13", "--days", "2", "--format", "ics",
                                  "--events", "sunrise,full_moon"});
    ASSERT_EQ(place.ExitStatus, 0) << place.Err;
    const auto withSun = ImportedEvents(place.Out);
    ASSERT_EQ(withSun.size(), 3u);
    EXPECT_EQ(withSun[2]["summary"], "Full Moon");
    EXPECT_EQ(withSun[2]["start"], "2025-01-13T22:27:38Z");
    EXPECT_NE(withSun[2]["uid"].get<std::string>().find("20250114-full_moon-"), std::string::npos);
    EXPECT_EQ(withSun[2]["geo"], nlohmann::json::parse("[60.17, 24.94]"));
}

// Every period ends: where the Sun leaves its band of altitudes, by either edge and on whatever
// date, or where the dates computed (the range and the date after it) end. One that began before
// the range is left out.
TEST(DaylitCalendar, EndsEveryPeriodWhereTheSunLeavesItsBandOrTheDatesComputedEnd) {
    const std::vector<std::string> tromso = {"--lat", "69.65",       "--lon",    "18.96",
                                             "--tz",  "Europe/Oslo", "--format", "ics"};
    const std::vector<std::string> nearThePole = {"--lat",  "89",     "--lon",    "0",
                                                  "--zone", "+00:00", "--format", "ics"};
    const std::string allPeriods =
        "morning_blue_hour,morning_golden_hour,evening_golden_hour,evening_blue_hour";
    struct TCase {
        std::vector<std::string> Arguments;
        std::size_t Periods;
        // Some of them: "kind start end", and for one cut short its description's note.
        std::vector<std::string> Shown;
        bool Cut = false;
    };
    const std::vector<TCase> cases = {
        // Below +6 degrees all day the morning golden hour lasts until the Sun sinks under -4
        // again; in June the evening's lasts until the Sun climbs over +6 the next morning.
        {With(tromso, {"--from", "2024-01-01", "--days", "366", "--events", allPeriods}),
         1068,
         {"morning_golden_hour 2024-01-01T09:20:03Z 2024-01-01T12:15:13Z",
          "evening_golden_hour 2024-06-06T20:17:34Z 2024-06-07T01:08:07Z"}},
        {With(tromso, {"--date", "2024-06-06", "--events", "evening_golden_hour"}),
         1,
         {"evening_golden_hour 2024-06-06T20:17:34Z 2024-06-07T01:08:07Z"}},
        // Three weeks between -4 and +6 degrees, followed to the date that ends them.
        {With(nearThePole,
              {"--from", "2024-03-12", "--to", "2024-04-05", "--events", "morning_golden_hour"}),
         1,
         {"morning_golden_hour 2024-03-12T02:26:26Z 2024-04-02T09:41:13Z"}},
        // The same from the range's last date: cut where the date after it ends.
        {With(nearThePole,
              {"--from", "2024-03-10", "--days", "3", "--events", "morning_golden_hour"}),
         3,
         {"morning_golden_hour 2024-03-11T04:19:08Z 2024-03-11T21:22:06Z",
          "morning_golden_hour 2024-03-12T02:26:26Z 2024-03-14T00:00:00Z"},
         true},
        // On the last date a calendar can write, at its last second that UTC writes.
        {{"--lat", "-70", "--lon", "0", "--zone", "-03:00", "--date", "9999-12-31", "--format",
          "ics", "--events", "evening_golden_hour"},
         1,
         {"evening_golden_hour 9999-12-31T21:29:12Z 9999-12-31T23:59:59Z"},
         true},
        {With(nearThePole,
              {"--from", "2024-03-13", "--days", "5", "--events", "morning_golden_hour"}),
         0,
         {}},
    };
    for (const TCase& test : cases) {
        const auto run = RunDaylit(test.Arguments);
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        std::set<std::string> periods;
        std::size_t cut = 0;
        for (const auto& event : ImportedEvents(run.Out)) {
            const std::string uid = event["uid"];
            if (uid.find("_hour-") == std::string::npos) {
                continue;
            }
            ASSERT_FALSE(event["end"].is_null()) << event;
            const std::string kind = uid.substr(9, uid.find('-', 9) - 9);
            periods.insert(kind + " " + event["start"].get<std::string>() + " " +
                           event["end"].get<std::string>());
            const std::string description = event["description"];
            cut += description.find("cut where the dates computed end") != std::string::npos;
        }
        EXPECT_EQ(periods.size(), test.Periods) << run.Out;
        for (const std::string& shown : test.Shown) {
            EXPECT_TRUE(periods.contains(shown)) << shown;
        }
        EXPECT_EQ(cut, test.Cut ? 1u : 0u) << run.Out;
    }
}
