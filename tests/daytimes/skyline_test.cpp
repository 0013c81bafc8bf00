// The skyline's values of the almanac model, held to Astronomy Engine on a table of
// place-day-skylines (skyline-reference.csv, made by generate-skyline.js beside it): the Sun's
// and the Moon's upper limbs clearing and dropping behind the skyline, and the hours the Sun's
// centre stands above it, among them a ridge the winter Sun never clears and a peak at noon that
// splits the day in two.
#include "CsvCells.h"
#include "DayCatalogue.h"
#include "DayModel.h"
#include "HorizonText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace daylit;
using namespace std::chrono;

namespace {

// The bound is strict: a crossing exactly ten seconds from the reference fails.
constexpr double MostSecondsApart = 10.0;

// One place-day with its skyline, gathered from several rows of the table that share a case name
// and differ in the event they give.
struct TReferenceCase {
    double Latitude = 0.0;
    double Longitude = 0.0;
    year_month_day Date;
    int ZoneMinutes = 0;
    std::string Skyline; // AZ:ALT pairs apart by blanks
    // By event name, in the order of the rows. An event that does not happen has no key at all,
    // which the test reads as no crossings expected.
    std::map<std::string, std::vector<TInstant>> Events;
    double SunlitHours = 0.0;
};

// "2024-03-20T12:07:18.451Z"
TInstant ParseInstant(const std::string& text) {
    // The fraction is read as a whole number of milliseconds, so it needs its three digits: ".451"
    // gives 451 ms, but ".5" would give 5 ms.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d.%dZ", &year, &month, &day, &hour, &minute,
                    &second, &millisecond) != 7) {
        throw std::runtime_error("not an instant: " + text);
    }
    return sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute} +
           seconds{second} + milliseconds{millisecond};
}

std::map<std::string, TReferenceCase> ReadReference() {
    std::ifstream in(DAYLIT_SKYLINE_REFERENCE);
    if (!in) {
        throw std::runtime_error("cannot open " + std::string(DAYLIT_SKYLINE_REFERENCE));
    }
    std::map<std::string, TReferenceCase> cases;
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        const std::vector<std::string> f = daylit::testing::CsvCells(line);
        if (f.size() != 8) {
            throw std::runtime_error("skyline reference: expected 8 fields in " + line);
        }
        // The first row of a name creates the case and later rows return to it. Each row writes
        // the place, date and skyline again, so the last row's values stand; only the events
        // accumulate.
        TReferenceCase& c = cases[f[0]];
        c.Latitude = std::stod(f[1]);
        c.Longitude = std::stod(f[2]);
        // The column holds a bare date, so it is completed to midnight for ParseInstant, and the
        // floor to days takes the date back out.
        c.Date = year_month_day{floor<days>(ParseInstant(f[3] + "T00:00:00.000Z"))};
        c.ZoneMinutes = std::stoi(f[4]);
        c.Skyline = f[5];
        // The last field depends on the event: a count of hours for sunlit_hours, an instant for
        // everything else.
        if (f[6] == "sunlit_hours") {
            c.SunlitHours = std::stod(f[7]);
        } else {
            c.Events[f[6]].push_back(ParseInstant(f[7]));
        }
    }
    return cases;
}

// Turns the table's "0:5 90:8" into "0:5,90:8" for HorizonOfList. The blank is there because a
// comma parts the table's own cells. Taken by value, since the text is changed in place.
std::shared_ptr<const terrain::THorizonProfile> SkylineOf(std::string pairs) {
    std::replace(pairs.begin(), pairs.end(), ' ', ',');
    return std::make_shared<const terrain::THorizonProfile>(terrain::HorizonOfList(pairs));
}

TPlace PlaceOf(const TReferenceCase& c) {
    TPlace place;
    place.Latitude = c.Latitude;
    place.Longitude = c.Longitude;
    place.Zone = TZone{c.ZoneMinutes};
    return place;
}

// Columns and values run in parallel, so the position of the name is the position of its value. It
// serves plain numbers only: std::get throws for a column that holds a pair of events.
double ValueNamed(const TDayModel& model, const TDayRecord& day, std::string_view name) {
    const auto& columns = model.ValueColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].Name == name) {
            return std::get<double>(day.Values.at(i));
        }
    }
    throw std::runtime_error("no value " + std::string(name));
}

} // namespace

TEST(Skyline, VisibleRisingAndSettingAgreeWithAstronomyEngine) {
    const auto cases = ReadReference();
    ASSERT_GE(cases.size(), 8u);
    double largest = 0.0;
    for (const auto& [name, c] : cases) {
        // The flag goes with the Moon: true here, where the Moon's visible rising and setting are
        // looked up, and false in PeriodsFollowThePeaks, whose model has no Moon.
        const auto model =
            WithSkyline(WithMoon(AlmanacModel(), 0.0), SkylineOf(c.Skyline), true, 0.0);
        const TDayRecord day = model->Day(PlaceOf(c), c.Date);
        for (const std::string event :
             {"visible_sunrise", "visible_sunset", "visible_moonrise", "visible_moonset"}) {
            const auto kind = EventKindNamed(event, model->ValueColumns());
            ASSERT_TRUE(kind);
            std::vector<TInstant> found;
            // Empty slots are dropped, so what is left is compared by position. The reference rows
            // of an event must therefore stand in the order of the slots.
            for (const TEventSlot& slot : EventsOfKind(day, *kind)) {
                if (slot) {
                    found.push_back(slot->At);
                }
            }
            const auto expected =
                c.Events.count(event) ? c.Events.at(event) : std::vector<TInstant>{};
            // Stops the test on a differing count, because the loop below indexes both lists by
            // the same number.
            ASSERT_EQ(found.size(), expected.size()) << name << " " << event;
            for (std::size_t i = 0; i < found.size(); ++i) {
                const double apart = std::abs(duration<double>(found[i] - expected[i]).count());
                EXPECT_LT(apart, MostSecondsApart) << name << " " << event << " " << i;
                largest = std::max(largest, apart);
            }
        }
        // Two to four crossings of the centre, each within seconds.
        EXPECT_NEAR(ValueNamed(*model, day, "sunlit_hours"), c.SunlitHours, 20.0 / 3600.0) << name;
    }
    // Kept in the test's report, so that a drift towards the ten seconds can be seen while the
    // test still passes.
    RecordProperty("largest_seconds_apart", std::to_string(largest));
}

// The peak at noon makes two sunlit periods, each inside the visible sunrise and sunset that
// bound it; the ridge in winter none at all.
TEST(Skyline, PeriodsFollowThePeaks) {
    const auto cases = ReadReference();
    struct TExpected {
        std::string Case;
        std::size_t Periods;
    };
    // The first element names its type because the list's type is deduced from it; the bare braces
    // after it are then converted to TExpected.
    for (const TExpected& expected : {TExpected{"alps-peak-winter", 2},
                                      {"alps-peak-summer", 2},
                                      {"alps-ridge-winter", 0},
                                      {"tromso-fjord", 1}}) {
        const TReferenceCase& c = cases.at(expected.Case);
        const auto model = WithSkyline(AlmanacModel(), SkylineOf(c.Skyline), false, 0.0);
        const TDayRecord day = model->Day(PlaceOf(c), c.Date);
        const auto& columns = model->ValueColumns();
        const auto events = [&](std::string_view event) {
            return EventsOfKind(day, *EventKindNamed(event, columns));
        };
        // Each of these has two slots, the first and the second of the day, and the slots of one
        // index belong to the same period.
        const auto starts = events("sunlit_start");
        const auto ends = events("sunlit_end");
        const auto rises = events("visible_sunrise");
        const auto sets = events("visible_sunset");
        for (std::size_t i = 0; i < 2; ++i) {
            // Periods fill the slots from the front: with one, slot 0 is set and slot 1 empty;
            // with none, both are empty. Starts and ends must agree, so no period is left open.
            const bool inPeriods = i < expected.Periods;
            ASSERT_EQ(starts[i].has_value(), inPeriods) << expected.Case << " " << i;
            ASSERT_EQ(ends[i].has_value(), inPeriods) << expected.Case << " " << i;
            if (inPeriods) {
                // The visible events are those of the upper limb and the period's those of the
                // centre. The limb clears the skyline first and drops behind it last, which makes
                // the order strict.
                EXPECT_LT(rises[i]->At, starts[i]->At) << expected.Case;
                EXPECT_LT(starts[i]->At, ends[i]->At) << expected.Case;
                EXPECT_LT(ends[i]->At, sets[i]->At) << expected.Case;
            }
        }
    }
}

// The skyline adds its values and leaves the Sun's own day as it was.
TEST(Skyline, LeavesTheFlatHorizonsEventsAlone) {
    TPlace place;
    place.Latitude = 46.5;
    place.Longitude = 7.9;
    const auto skyline = SkylineOf("0:5 90:8 180:25 270:6");
    // Both records come from the same Sun and Moon models, so any difference between them is the
    // skyline's doing.
    const TDayRecord plain = WithMoon(AlmanacModel(), 0.0)->Day(place, 2024y / June / 21);
    const auto model = WithSkyline(WithMoon(AlmanacModel(), 0.0), skyline, true, 0.0);
    const TDayRecord day = model->Day(place, 2024y / June / 21);
    for (std::size_t i = 0; i < plain.Events.size(); ++i) {
        // Compared for equality, without a tolerance: the skyline must pass the Sun's events
        // through, not work them out again.
        EXPECT_EQ(day.Events[i]->At, plain.Events[i]->At) << i;
    }
    ASSERT_EQ(day.Values.size(), plain.Values.size() + SkylineValueColumns(true).size());
    const auto& columns = model->ValueColumns();
    // The skyline's columns follow those of the model it wraps, with the count of unlisted events
    // last, so the Moon's visible setting is next to last.
    EXPECT_EQ(columns[columns.size() - 2].Name, "visible_moonset");
    EXPECT_EQ(columns.back().Name, "skyline_events_unlisted");
    EXPECT_EQ(std::get<double>(day.Values.back()), 0.0);
    // The window's model cannot carry a skyline and is refused when the model is built, before any
    // day is asked for.
    EXPECT_THROW(WithSkyline(WindowModel(), skyline, false, 0.0), std::invalid_argument);
}
