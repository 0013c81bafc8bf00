// Local time where the place is: the zone found from the coordinates, named zones with their
// changes of offset, and the Sun now, next and waited for.
#include "CommandTestHelpers.h"
#include "DateText.h"
#include "DayModel.h"
#include "DayTime.h"
#include "DaylitProcess.h"
#include "PlaceZone.h"
#include "TzifBytes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace daylit;
using namespace std::chrono;

// Offsets checked against Python's zoneinfo: the offset at 12:00 (the first one where 12:00
// is repeated or skipped) and the offset in force at the event. A zone the database does not
// name is a POSIX TZ rule.
TEST(NamedZoneDay, SearchesWithTheNoonOffsetAndShowsEachEventInTheOffsetInForce) {
    struct TCase {
        const char* zone;
        double lat, lon;
        year_month_day date;
        const char* searchOffset;
        TEventKindIndex event;
        const char* datetime;
    };
    const TCase cases[] = {
        // Helsinki 2024-03-31: 03:00 becomes 04:00; every event comes after the change.
        {"Europe/Helsinki", 60.17, 24.94, 2024y / March / 31, "+03:00", SunriseKind,
         "2024-03-31T06:46:30+03:00"},
        // In the far north the nautical dawn comes before the change: old offset.
        {"Europe/Oslo", 69.9, 27.0, 2024y / March / 31, "+02:00", NauticalDawnKind,
         "2024-03-31T01:38:30+01:00"},
        {"Europe/Oslo", 69.9, 27.0, 2024y / March / 31, "+02:00", CivilDawnKind,
         "2024-03-31T04:12:30+02:00"},
        // New York 2024-11-03: 01:30 comes twice; 2024-03-10: no 02:30.
        {"America/New_York", 40.71, -74.0, 2024y / November / 3, "-05:00", SunriseKind,
         "2024-11-03T06:29:00-05:00"},
        {"America/New_York", 40.71, -74.0, 2024y / March / 10, "-04:00", SunsetKind,
         "2024-03-10T18:58:00-04:00"},
        // Lord Howe's half-hour change, both ways.
        {"Australia/Lord_Howe", -31.55, 159.08, 2024y / April / 7, "+10:30", NoonKind,
         "2024-04-07T11:55:30+10:30"},
        {"Australia/Lord_Howe", -31.55, 159.08, 2024y / October / 6, "+11:00", NoonKind,
         "2024-10-06T12:12:00+11:00"},
        // São Paulo 2018-11-04: 00:00 became 01:00, so noon's offset is not midnight's.
        {"America/Sao_Paulo", -23.55, -46.63, 2018y / November / 4, "-02:00", SunsetKind,
         "2018-11-04T19:22:00-02:00"},
        // Before the database's records: London's local mean time.
        {"Europe/London", 51.5, -0.1, 1800y / June / 1, "-00:01:15", SunsetKind,
         "1800-06-01T20:06:29-00:01:15"},
        // After the files' explicit changes end (2037): the zone's rule goes on.
        {"Europe/Helsinki", 60.17, 24.94, 2060y / July / 1, "+03:00", SunsetKind,
         "2060-07-01T22:46:30+03:00"},
        {"Asia/Kathmandu", 27.7, 85.3, 2024y / July / 1, "+05:45", SunsetKind,
         "2024-07-01T19:04:00+05:45"},
        // The first years past the files' explicit changes, on both change days.
        {"Europe/London", 51.5, -0.1, 2038y / March / 28, "+01:00", SunriseKind,
         "2038-03-28T06:44:30+01:00"},
        {"Europe/London", 51.5, -0.1, 2038y / October / 31, "+00:00", SunriseKind,
         "2038-10-31T06:52:00+00:00"},
        {"America/New_York", 40.71, -74.0, 2039y / March / 13, "-04:00", SunriseKind,
         "2039-03-13T07:11:00-04:00"},
        {"America/New_York", 40.71, -74.0, 2039y / November / 6, "-05:00", SunriseKind,
         "2039-11-06T06:31:30-05:00"},
        // Clocks that change at 12:00: skipped in March, shown twice in October. Either way the
        // search takes the offset before the change, and each event the offset in force.
        {"XST-2XDT,M3.5.0/12,M10.5.0/13", 30.0, 30.0, 2024y / March / 31, "+02:00", SunriseKind,
         "2024-03-31T05:50:00+02:00"},
        {"XST-2XDT,M3.5.0/12,M10.5.0/13", 30.0, 30.0, 2024y / March / 31, "+02:00", SunsetKind,
         "2024-03-31T19:18:30+03:00"},
        {"XST-2XDT,M3.5.0/12,M10.5.0/13", 30.0, 30.0, 2024y / October / 27, "+03:00", SunsetKind,
         "2024-10-27T17:17:00+02:00"},
    };
    for (const auto& c : cases) {
        const TNamedZone* zone = FindNamedZone(c.zone);
        if (zone == nullptr) {
            zone = FindRuleZone(c.zone);
        }
        ASSERT_NE(zone, nullptr) << c.zone;
        TPlace place;
        place.Latitude = c.lat;
        place.Longitude = c.lon;
        place.Zone = TPlaceZone(*zone);
        const TDayRecord day = WindowModel()->Day(place, c.date);
        EXPECT_EQ(OffsetText(day.Zone.SearchOffsetSeconds), c.searchOffset)
            << c.zone << " " << DateText(c.date);
        const auto time = EventTimeOf(day.Events[c.event], day);
        ASSERT_TRUE(time.has_value()) << c.zone << " " << DateText(c.date);
        EXPECT_EQ(LocalDateTimeText(*time), c.datetime) << c.zone << " " << DateText(c.date);
    }
}

namespace {

struct TCommandCase {
    std::vector<std::string> arguments;
    std::string tz;
    int exitStatus;
    std::string out; // a line the output holds ("" for no output at all)
    std::string err; // a part of the error ("" for none)
};

void PrintTo(const TCommandCase& c, std::ostream* os) {
    for (const auto& argument : c.arguments) {
        *os << ' ' << argument;
    }
}

class DaylitZones : public testing::TestWithParam<TCommandCase> {};

TEST_P(DaylitZones, GivesTheOutputOrTheError) {
    const TCommandCase& c = GetParam();
    const auto run = RunDaylit(c.arguments, "", c.tz);
    EXPECT_EQ(run.ExitStatus, c.exitStatus) << run.Out << run.Err;
    if (c.out.empty()) {
        EXPECT_EQ(run.Out, "");
    } else {
        const auto lines = Lines(run.Out);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.out), lines.end()) << run.Out;
    }
    if (c.err.empty()) {
        EXPECT_EQ(run.Err, "");
    } else {
        EXPECT_NE(run.Err.find(c.err), std::string::npos) << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    }
}

const std::vector<std::string> Helsinki = {"--lat", "60.17", "--lon", "24.94"};
const std::vector<std::string> Apia = {"--lat",   "-13.83", "--lon",
                                       "-171.76", "--tz",   "Pacific/Apia"};

INSTANTIATE_TEST_SUITE_P(
    Table, DaylitZones,
    testing::Values(
        // The zone found from the coordinates, and a change marked on its line.
        TCommandCase{With(Helsinki, {"--from", "2024-03-30", "--days", "2"}), "UTC0", 0,
                     "60\u00B0 10.200'N  024\u00B0 56.400'E  zone Europe/Helsinki (+02:00, +03:00)",
                     ""},
        TCommandCase{With(Helsinki, {"--date", "2024-10-27"}), "UTC0", 0,
                     "Zone       Europe/Helsinki (+02:00), clocks +03:00 to +02:00 on this date",
                     ""},
        // Typos, and the two zone options together.
        TCommandCase{With(Helsinki, {"--tz", "Europe/Helsinkii"}), "UTC0", 2, "",
                     "--tz \"Europe/Helsinkii\": not a zone the time zone database knows (closest: "
                     "Europe/Helsinki"},
        TCommandCase{With(Helsinki, {"--tz", "america/new_york"}), "UTC0", 2, "",
                     "(closest: America/New_York"},
        TCommandCase{With(Helsinki, {"--tz", "../../etc/passwd"}), "UTC0", 2, "", "--tz"},
        TCommandCase{With(Helsinki, {"--tz", "auto", "--zone", "+02:00"}), "UTC0", 2, "",
                     "--zone and --tz both give the zone"},
        // Greenland's rule for the years after the files' table has changes at -1:00: its
        // summer time holds in 2040.
        TCommandCase{{"--lat", "64.2", "--lon", "-51.7", "--date", "2040-07-01"},
                     "UTC0",
                     0,
                     "Zone       America/Nuuk (-01:00)",
                     ""},
        // A date the clocks skip (Samoa went from 2011-12-29 to 2011-12-31) is written as such
        // in every format, with no events, and the run goes on.
        TCommandCase{With(Apia, {"--date", "2011-12-30"}), "UTC0", 0,
                     "The clocks skip this date: it has no events", ""},
        TCommandCase{With(Apia, {"--from", "2011-12-29", "--days", "3"}), "UTC0", 0,
                     "2011-12-30  the clocks skip this date (clocks -10:00 to +14:00)", ""},
        TCommandCase{With(Apia, {"--from", "2011-12-29", "--days", "3", "--format", "csv",
                                 "--model", "almanac"}),
                     "UTC0", 0,
                     "2011-12-30,Pacific/Apia,-13.83,-171.76,13\u00B0 49.800'S,171\u00B0 "
                     "45.600'W,,,,,,,,,,,,,,,,,,,,,skipped,,almanac" +
                         NoAlsoFields + NoAlsoFields + NoAlsoFields,
                     ""},
        TCommandCase{With(Apia, {"--from", "2011-12-29", "--days", "3", "--format", "json",
                                 "--model", "window"}),
                     "UTC0", 0,
                     "{\"date\":\"2011-12-30\",\"zone\":\"Pacific/Apia\",\"latitude\":-13.83,"
                     "\"longitude\":-171.76,\"latitude_text\":\"13\u00B0 49.800'S\",\"longitude_"
                     "text\":\"171\u00B0 45.600'W\",\"skipped\":true,\"astronomical_dawn\":null,"
                     "\"nautical_dawn\":null,\"civil_dawn\":null,\"sunrise\":null,\"noon\":null,"
                     "\"sunset\":null,\"civil_dusk\":null,\"nautical_dusk\":null,"
                     "\"astronomical_dusk\":null,\"polar_day\":null,\"polar_night\":null,"
                     "\"utc_offset\":null},",
                     ""},
        TCommandCase{With(Apia, {"--from", "2011-12-29", "--days", "3", "--format", "ics"}), "UTC0",
                     0, "UID:20111230-skipped_date-70ce26151d1b5cf4@daylit\r", ""},
        TCommandCase{With(Apia, {"--from", "2011-12-01", "--days", "60", "--format", "svg"}),
                     "UTC0", 0, "<!-- 2011-12-30: the clocks skip this date -->", ""},
        TCommandCase{
            With({"now"}, With(Apia, {"--at", "2011-12-30T12:00:00Z", "--model", "almanac"})),
            "UTC0", 0, "Next       astronomical_dawn at 2011-12-31T05:42:09+14:00, in 3 h 42 min",
            ""},
        // Clocks that go from 23:59:59 to 01:00: the hour before the jump belongs to the date
        // before (its astronomical dusk at 2018-08-11T23:01:20-04:00), not again to this one.
        TCommandCase{{"--lat", "-20", "--lon", "-120", "--tz", "America/Santiago", "--date",
                      "2018-08-12", "--format", "json", "--model", "almanac"},
                     "UTC0",
                     0,
                     "  \"astronomical_dusk\": null,",
                     ""},
        // The machine's zone takes the limits of --zone.
        TCommandCase{With(Helsinki, {"--tz", "local"}), "XXX-15", 2, "",
                     "sets the offset +15:00, beyond the world's zones"},
        TCommandCase{With(Helsinki, {"--tz", "local", "--date", "2024-07-01"}), "Europe/Helsinki",
                     0, "Zone       Europe/Helsinki (+03:00)", ""},
        // now: at a fixed moment, and as a test.
        TCommandCase{With({"now"}, With(Helsinki, {"--at", "2024-06-21T22:30:00+03:00"})), "UTC0",
                     0, "Next       sunset at 2024-06-21T22:50:08+03:00, in 20 min", ""},
        TCommandCase{With({"now"}, With(Helsinki, {"--at", "2024-06-21T19:30:00Z"})), "UTC0", 0,
                     "Light      day", ""},
        TCommandCase{
            With({"now"}, With(Helsinki, {"--at", "2024-06-21T20:10:00Z", "--format", "json"})),
            "UTC0", 0, "  \"light\": \"civil\",", ""},
        // The Sun at about -15 degrees, between nautical and astronomical dusk.
        TCommandCase{{"now", "--lat", "-33.9", "--lon", "151", "--zone", "+10:00", "--at",
                      "2002-10-04T19:10:00+10:00"},
                     "UTC0",
                     0,
                     "Light      astronomical twilight",
                     ""},
        // The next event would fall on 10000-01-01, which no date field can write.
        TCommandCase{
            {"now", "--lat", "0", "--lon", "0", "--zone", "+00:00", "--at", "9999-12-31T23:00:00Z"},
            "UTC0",
            0,
            "Next       none before 10000-01-01",
            ""},
        TCommandCase{{"wait", "sunrise", "--lat", "0", "--lon", "0", "--zone", "+00:00", "--at",
                      "9999-12-31T23:00:00Z", "--dry-run"},
                     "UTC0",
                     1,
                     "",
                     "no sunrise at this place from 9999-12-31T23:00:00+00:00 to 10000-01-01"},
        TCommandCase{With({"now"}, With(Helsinki, {"--at", "2024-06-21T19:30:00Z", "--is", "day"})),
                     "UTC0", 0, "", ""},
        TCommandCase{
            With({"now"}, With(Helsinki, {"--at", "2024-06-21T19:30:00Z", "--is", "night"})),
            "UTC0", 1, "", ""},
        TCommandCase{With({"now"}, With(Helsinki, {"--is", "dusk"})), "UTC0", 2, "",
                     "--is \"dusk\": expected one of day, civil, nautical, astronomical, night"},
        TCommandCase{With({"now"}, With(Helsinki, {"--at", "2024-06-21 22:30"})), "UTC0", 2, "",
                     "--at \"2024-06-21 22:30\": expected a date-time with its offset"},
        TCommandCase{With(Helsinki, {"--at", "2024-06-21T22:30:00+03:00"}), "UTC0", 2, "",
                     "--at sets the moment of now and wait"},
        // wait: an event that polar day holds back for two months, told without waiting.
        TCommandCase{{"wait", "sunset", "--lat", "78.2", "--lon", "15.6", "--at",
                      "2024-06-21T12:00:00+02:00", "--offset", "-15", "--dry-run"},
                     "UTC0",
                     0,
                     "sunset at 2024-08-25T00:08:31+02:00, waiting until 2024-08-24T23:53:31+02:00",
                     ""},
        // The wait ends at the event as written, rounded to the second, not a second before it.
        TCommandCase{
            With({"wait", "sunrise", "--at", "2024-06-21T12:00:00+03:00", "--dry-run"}, Helsinki),
            "UTC0", 0,
            "sunrise at 2024-06-22T03:54:25+03:00, waiting until 2024-06-22T03:54:25+03:00", ""},
        TCommandCase{{"wait", "sunset", "--lat", "78.2", "--lon", "15.6", "--offset", "-1441"},
                     "UTC0",
                     2,
                     "",
                     "--offset \"-1441\": expected a whole number of minutes from -1440 to 1440"},
        // A period is waited for until its start: the morning golden hour after a noon is the
        // next date's; the window model has no periods and says so.
        TCommandCase{With({"wait", "morning_golden_hour"},
                          With(Helsinki, {"--tz", "Europe/Helsinki", "--at",
                                          "2024-06-10T12:00:00+03:00", "--dry-run"})),
                     "UTC0", 0,
                     "morning_golden_hour at 2024-06-11T03:05:10+03:00, waiting until "
                     "2024-06-11T03:05:10+03:00",
                     ""},
        TCommandCase{With({"wait", "evening_blue_hour", "--model", "window"}, Helsinki), "UTC0", 2,
                     "",
                     "wait \"evening_blue_hour\": golden and blue hour come from the almanac "
                     "model"},
        TCommandCase{{"wait", "dusk", "--lat", "78.2", "--lon", "15.6"},
                     "UTC0",
                     2,
                     "",
                     "wait \"dusk\": expected an event, one of astronomical_dawn"},
        TCommandCase{{"wait", "--lat", "78.2", "--lon", "15.6"},
                     "UTC0",
                     2,
                     "",
                     "wait needs the event to wait for"}));

} // namespace

TEST(DaylitWait, SleepsUntilANearEventAndExits) {
    // The sunset is two seconds after the moment given as now.
    const auto run = RunDaylit(
        With({"wait", "sunset", "--at", "2024-06-21T22:50:06+03:00"}, Helsinki), "", "UTC0");
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Out, "sunset at 2024-06-21T22:50:08+03:00, waiting until "
                       "2024-06-21T22:50:08+03:00\n");
}

// A machine without zoneinfo files (TZDIR names a folder with none) knows no zone name: the
// message says why and what to do, not only that the name is unknown.
TEST(DaylitZoneDatabase, SaysWhenTheMachineHasNone) {
    const TTempFile empty("no-zones");
    const std::string folder = empty.Path().substr(0, empty.Path().rfind('/'));
    ASSERT_EQ(setenv("TZDIR", folder.c_str(), 1), 0);
    const auto named = RunDaylit(With(Helsinki, {"--tz", "Europe/Helsinki"}));
    const auto own = RunDaylit(Helsinki);
    const auto now = RunDaylit(With({"now"}, Helsinki));
    const auto list = RunDaylit({"--places", "-", "--date", "2024-06-21", "--format", "csv"},
                                "name,lat,lon,zone\nA,60,25,\nB,60,25,+02:00\n");
    unsetenv("TZDIR");
    // The command cannot run as given, whichever way the zone was chosen.
    for (const auto& run : {named, own, now}) {
        EXPECT_EQ(run.ExitStatus, 2) << run.Err;
        EXPECT_EQ(run.Out, "");
        EXPECT_NE(run.Err.find("this machine has no time zone database (no zoneinfo files in " +
                               folder + "); install it (the tzdata package"),
                  std::string::npos)
            << run.Err;
    }
    // A list's row whose own zone cannot be had is left out on its own, with its line.
    EXPECT_EQ(list.ExitStatus, 1);
    EXPECT_EQ(list.Err.rfind("daylit: stdin:2: the place's zone Europe/Helsinki: this machine has "
                             "no time zone database",
                             0),
              0u)
        << list.Err;
    EXPECT_NE(list.Out.find("\nB,2024-06-21,+02:00,"), std::string::npos) << list.Out;
}

// A zone file whose offset no clock has (a damaged or hostile TZDIR) ends the run with the file
// named, never with times shifted by it.
TEST(DaylitZoneDatabase, RefusesAZoneFileWithAnImpossibleOffset) {
    for (const std::int32_t offset : {0x7fffffff, 100 * 3600}) {
        const TTempFile hostile("Hostile", TzifBytes(offset, "UTC0"));
        const std::string folder = hostile.Path().substr(0, hostile.Path().rfind('/'));
        ASSERT_EQ(setenv("TZDIR", folder.c_str(), 1), 0);
        const auto run = RunDaylit(With(Helsinki, {"--tz", "Hostile", "--date", "2024-06-01"}));
        unsetenv("TZDIR");
        EXPECT_EQ(run.ExitStatus, 1) << offset;
        EXPECT_EQ(run.Out, "") << offset;
        EXPECT_NE(run.Err.find("the zoneinfo file " + hostile.Path() + " has a local time type " +
                               std::to_string(offset) + " seconds from UTC, beyond 25 hours"),
                  std::string::npos)
            << run.Err;
    }
}

TEST(DaylitPlaces, TakesZoneNamesAutoAndTheDefaultInTheZoneColumn) {
    const auto run = RunDaylit({"--places", "-", "--date", "2024-07-01", "--format", "csv"},
                               "name,lat,lon,zone\n"
                               "Helsinki,60.17,24.94,\n"
                               "Tokyo,35.68,139.69,auto\n"
                               "St John's,47.56,-52.71,America/St_Johns\n"
                               "Typo,0,0,Europe/Lndon\n",
                               "UTC0");
    EXPECT_EQ(run.ExitStatus, 1);
    const auto lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 4u) << run.Out;
    EXPECT_EQ(lines[1].substr(0, 36), "Helsinki,2024-07-01,Europe/Helsinki,");
    EXPECT_TRUE(WithoutLastFields(lines[1], SunAngleColumnCount)
                    .ends_with(",+03:00,18:45:49,almanac" + NoAlsoFields))
        << lines[1];
    EXPECT_EQ(lines[2].substr(0, 27), "Tokyo,2024-07-01,Asia/Tokyo");
    EXPECT_TRUE(WithoutLastFields(lines[3], SunAngleColumnCount)
                    .ends_with(",-02:30,15:54:02,almanac" + NoAlsoFields))
        << lines[3];
    EXPECT_NE(run.Err.find(":5: zone \"Europe/Lndon\": not a zone the time zone database knows "
                           "(closest: Europe/London"),
              std::string::npos)
        << run.Err;
}
