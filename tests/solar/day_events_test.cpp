/*
 * Checks the nine Sun times of a day, and the search for a single altitude threshold, against
 * known times and the model's own altitudes. A calendar date becomes a day number, DayEvents or
 * SearchThreshold fills a struct with times on that same scale, and the times are read back as
 * clock text, as dates or as altitudes. The table covers ordinary and polar days to the minute.
 * The tests after it pin down the edges: a threshold equal to the day's peak, dates before 2000,
 * and numbers no search can step through.
 */
#include "CalendarDay.h"
#include "DS03SUN.h"
#include "EventTime.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

using namespace daylit;
using namespace std::chrono;

namespace {

// The order here, from first dawn through noon to last dusk, has to match the order of the texts
// in DayCase::shown, since the two arrays are compared element by element.
std::array<std::string, 9> Shown(const TSunEvents& e) {
    return {EventTimeText(e.AstronomicalDawn), EventTimeText(e.NauticalDawn),
            EventTimeText(e.CivilDawn),        EventTimeText(e.Sunrise),
            EventTimeText(e.Noon),             EventTimeText(e.Sunset),
            EventTimeText(e.CivilDusk),        EventTimeText(e.NauticalDusk),
            EventTimeText(e.AstronomicalDusk)};
}

// The zone is given in hours east of Greenwich and the expected texts run from astronomical dawn
// to astronomical dusk. An event that does not happen on the day is expected as "00:00".
struct DayCase {
    const char* what;
    year_month_day date;
    double lat, lon, zoneHours;
    std::array<std::string, 9> shown;
};

// The rows differ in which thresholds the Sun crosses. At 65N in June it dips below the horizon
// from 23:03 to 01:00 but stays above -6, so Sunrise and Sunset have times while all six twilight
// entries read "00:00".
const DayCase DayCases[] = {
    {"equinox on the equator", 2002y / March / 20, 0, 0, 0,
     {"04:55", "05:19", "05:43", "06:04", "12:07", "18:11", "18:31", "18:55", "19:19"}},
    {"London midsummer: no astronomical night", 2002y / June / 21, 51.5, 0, 0,
     {"00:00", "01:40", "02:54", "03:42", "12:01", "20:21", "21:09", "22:23", "00:00"}},
    {"London midwinter", 2002y / December / 21, 51.5, 0, 0,
     {"05:58", "06:39", "07:22", "08:03", "11:58", "15:53", "16:33", "17:16", "17:57"}},
    {"Sydney in a +10 zone", 2002y / October / 4, -33.9, 151, 10,
     {"04:04", "04:34", "05:04", "05:29", "11:45", "18:01", "18:26", "18:56", "19:26"}},
    {"65N midsummer: sets but never reaches -6", 2002y / June / 21, 65, 0, 0,
     {"00:00", "00:00", "00:00", "01:00", "12:01", "23:03", "00:00", "00:00", "00:00"}},
    {"Svalbard midnight sun", 2002y / June / 21, 78.2, 15.6, 2,
     {"00:00", "00:00", "00:00", "00:00", "12:59", "00:00", "00:00", "00:00", "00:00"}},
    {"Svalbard polar night, highest between -12 and -6", 2002y / December / 21, 78.2, 15.6, 2,
     {"08:36", "11:56", "00:00", "00:00", "12:55", "00:00", "00:00", "13:55", "17:14"}},
    {"Svalbard: a Rise without a Set is dropped", 2002y / April / 18, 78.2, 15.6, 2,
     {"00:00", "00:00", "00:00", "00:00", "12:58", "00:00", "00:00", "00:00", "00:00"}},
    {"Svalbard: a Set on the next day without a Rise stays", 2002y / August / 24, 78.2, 15.6, 2,
     {"00:00", "00:00", "00:00", "00:00", "12:59", "00:32", "00:00", "00:00", "00:00"}},
};

} // namespace

class DayEventsTable : public ::testing::TestWithParam<DayCase> {};

TEST_P(DayEventsTable, ShowsTheDaysTimesToTheMinute) {
    const DayCase& c = GetParam();
    TSunEvents events{};
    // The search takes its zone as a fraction of a day, so +10 hours goes in as 10 / 24, about
    // 0.4167.
    DayEvents(DayNumberOfDate(c.date), c.zoneHours / 24, c.lat, c.lon, events);
    // Comparing whole arrays shows all nine texts when one is wrong. The row's description is
    // added because the generated test names carry just an index.
    EXPECT_EQ(Shown(events), c.shown) << c.what;
}

INSTANTIATE_TEST_SUITE_P(KnownDays, DayEventsTable, ::testing::ValuesIn(DayCases));

TEST(SearchThreshold, FindsTheSamplesEitherSideOfTheCrossing) {
    const double d = DayNumberOfDate(2002y / October / 4);
    const double zone = 10.0 / 24;
    TThresholdTimes sun{};
    SearchThreshold(SunriseAltitude, d, zone, -33.9, 151, sun);
    // Rise is the last sample at or below the threshold before noon, Set the first after it.
    EXPECT_LE(SunAltitude(sun.Rise, zone, -33.9, 151), SunriseAltitude);
    // One step later the Sun is already above the threshold, which proves Rise is the last low
    // sample and not merely some low one.
    EXPECT_GT(SunAltitude(sun.Rise + SampleStep, zone, -33.9, 151), SunriseAltitude);
    EXPECT_LE(SunAltitude(sun.Set, zone, -33.9, 151), SunriseAltitude);
    // Set mirrors Rise: it lies on the low side too, so the sample that must be above the
    // threshold is the one before it.
    EXPECT_GT(SunAltitude(sun.Set - SampleStep, zone, -33.9, 151), SunriseAltitude);
}

TEST(SearchThreshold, AHighestAltitudeEqualToTheThresholdReachesIt) {
    const double d = DayNumberOfDate(2002y / December / 21);
    TThresholdTimes probe{};
    // The Sun stays below 0 degrees all this day, yet Noon is still filled with the time of the
    // highest sample. That makes this call a way to learn the peak altitude, which then serves as
    // the threshold.
    SearchThreshold(0.0, d, 2.0 / 24, 78.2, 15.6, probe);
    const double highest = SunAltitude(probe.Noon, 2.0 / 24, 78.2, 15.6);

    TThresholdTimes atPeak{};
    SearchThreshold(highest, d, 2.0 / 24, 78.2, 15.6, atPeak);
    EXPECT_EQ(atPeak.Noon, probe.Noon);
    // Both side scans ran: the samples next to noon are at or below their own peak.
    EXPECT_NE(atPeak.Set, NoEvent);
    EXPECT_NE(atPeak.Rise, NoEvent);

    TThresholdTimes abovePeak{};
    // The very next double above the peak is the smallest threshold the day fails to reach, so
    // together with the call before it this fixes the comparison as "at or above" to the last bit.
    SearchThreshold(std::nextafter(highest, 90.0), d, 2.0 / 24, 78.2, 15.6, abovePeak);
    EXPECT_EQ(abovePeak.Rise, NoEvent);
    EXPECT_EQ(abovePeak.Set, NoEvent);
    // Noon depends on the day's samples and not on the threshold, so it must be the same in all
    // three searches.
    EXPECT_EQ(abovePeak.Noon, probe.Noon);
}

TEST(DayEvents, ADateBefore2000ShowsItsOwnLocalTimes) {
    // 1899-12-30 is day number -36525: the times must be those of that date, not shifted.
    TSunEvents before{};
    DayEvents(DayNumberOfDate(1950y / March / 20), 0, 0, 0, before);
    EXPECT_EQ(EventTimeText(before.Noon), "12:07");
    // This date is day number -18183, and a sunrise a quarter of a day into it is about -18182.75.
    // Rounding that toward zero would name 21 March; rounding down gives the 20th.
    EXPECT_EQ(DateOfDayNumber(before.Sunrise), 1950y / March / 20);
    EXPECT_EQ(DateOfDayNumber(before.Sunset), 1950y / March / 20);
}

TEST(DayEvents, StopsForDayNumbersThatAStepCannotMove) {
    TSunEvents events{};
    DayEvents(std::nan(""), 0, 0, 0, events);
    EXPECT_EQ(events.Sunrise, NoEvent);
    DayEvents(1e300, 0, 0, 0, events);
    EXPECT_EQ(events.Sunset, NoEvent);
    // Just below 2^53 doubles lie 1 apart, so adding a small fraction of a day rounds back to the
    // same number. A loop that waits for its time to pass a limit would never end here, although
    // the value is finite and looks ordinary.
    DayEvents(9007199254740000.0, 0, 0, 0, events);
    EXPECT_EQ(events.Sunset, NoEvent);
}

// What a faulty host might send as a position: every search still ends, and every time it
// gives is NoEvent or lies within a day of the searched one.
TEST(DayEvents, EndsForAnyPosition) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each value is used as latitude and as longitude, giving 64 pairs. The 0.0 pairs every bad
    // value with a good one, and 95 and -200 are finite but outside the range of a latitude.
    const double values[] = {nan, inf, -inf, 1e300, -1e300, 95.0, -200.0, 0.0};
    const double d = DayNumberOfDate(2002y / October / 4);
    for (const double latitude : values) {
        for (const double longitude : values) {
            TSunEvents events{};
            DayEvents(d, 10.0 / 24.0, latitude, longitude, events);
            const double times[] = {events.AstronomicalDawn, events.NauticalDawn,
                                    events.CivilDawn,        events.Sunrise,
                                    events.Noon,             events.Sunset,
                                    events.CivilDusk,        events.NauticalDusk,
                                    events.AstronomicalDusk};
            for (const double time : times) {
                // The range is written as a condition that must hold, so a NaN time fails it:
                // every comparison with NaN is false.
                EXPECT_TRUE(time == NoEvent || (time >= d - 1.0 && time <= d + 2.0))
                    << latitude << " " << longitude << " gave " << time;
            }
        }
    }
}
