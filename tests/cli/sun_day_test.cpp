// One place's day: the event times as the command writes them, and the polar flags.
#include "CalendarDay.h"
#include "EventTime.h"
#include "SunDay.h"

#include <gtest/gtest.h>

using namespace daylit;
using namespace std::chrono;

namespace {

TPlace PlaceAt(double lat, double lon, int zoneMinutes) {
    TPlace place;
    place.Latitude = lat;
    place.Longitude = lon;
    place.Zone = TZone{zoneMinutes};
    return place;
}

TSunDay DayOf(year_month_day date) {
    TSunDay day;
    day.Date = date;
    day.DayNumber = DayNumberOfDate(date);
    return day;
}

} // namespace

// The clock text, the day offset and the date-time come from one millisecond rounding: a
// value a fraction of a millisecond short of midnight is 00:00 of the next day in all three.
TEST(EventTimeOf, ClockDayOffsetAndDateTimeAgreeAtMidnight) {
    const TSunDay day = DayOf(2002y / October / 4);
    const double ms = 1.0 / 86400000.0;
    const struct {
        double value;
        const char* clock;
        int offset;
        const char* local;
    } cases[] = {
        {day.DayNumber + 1.0 - 0.4 * ms, "00:00", 1, "2002-10-05T00:00:00+10:00"},
        {day.DayNumber + 1.0 - 0.6 * ms, "23:59", 0, "2002-10-04T23:59:59+10:00"},
        {day.DayNumber + 1.0 - 1.0 * ms, "23:59", 0, "2002-10-04T23:59:59+10:00"},
        {day.DayNumber - 0.4 * ms, "00:00", 0, "2002-10-04T00:00:00+10:00"},
        {day.DayNumber - 30.0 / 86400.0, "23:59", -1, "2002-10-03T23:59:30+10:00"},
        {day.DayNumber + (5 * 3600 + 29 * 60 + 30) / 86400.0, "05:29", 0,
         "2002-10-04T05:29:30+10:00"},
        {day.DayNumber + 1.0 + 32.0 / 1440.0, "00:32", 1, "2002-10-05T00:32:00+10:00"},
    };
    for (const auto& c : cases) {
        const auto time = EventTimeOf(c.value, day);
        ASSERT_TRUE(time.has_value());
        EXPECT_EQ(time->Clock, c.clock) << c.local;
        EXPECT_EQ(time->Clock, EventTimeText(c.value)) << c.local;
        EXPECT_EQ(time->DayOffset, c.offset) << c.local;
        EXPECT_EQ(LocalDateTimeText(*time, TZone{600}), c.local);
    }
    EXPECT_FALSE(EventTimeOf(NoEvent, day).has_value());
}

TEST(EventTimeOf, DatesBefore2000CountTheirOwnDays) {
    const TSunDay day = DayOf(1969y / July / 20);
    const auto time = EventTimeOf(day.DayNumber + 0.75, day);
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(LocalDateTimeText(*time, TZone{-300}), "1969-07-20T18:00:00-05:00");
}

TEST(UtcStampText, SubtractsTheZoneAcrossDayAndYearEnds) {
    const TSunDay day = DayOf(2002y / January / 1);
    const auto early = EventTimeOf(day.DayNumber + (5 * 60 + 29.5) / 1440.0, day);
    EXPECT_EQ(UtcStampText(*early, TZone{600}), "20011231T192930Z");
    const auto late = EventTimeOf(day.DayNumber + (22 * 60) / 1440.0, day);
    EXPECT_EQ(UtcStampText(*late, TZone{-210}), "20020102T013000Z");
    EXPECT_EQ(UtcStampText(*late, TZone{345}), "20020101T161500Z");
}

TEST(DayOffsetNote, SaysWhichDay) {
    EXPECT_EQ(DayOffsetNote(0), "");
    EXPECT_EQ(DayOffsetNote(1), "(+1 day)");
    EXPECT_EQ(DayOffsetNote(-1), "(-1 day)");
    EXPECT_EQ(DayOffsetNote(-2), "(-2 days)");
}

// The flags come from the day's search, never from the latitude: the same place has ordinary
// days, polar days and polar nights.
TEST(ComputeSunDay, FlagsPolarDayAndNightFromTheSearch) {
    const TPlace svalbard = PlaceAt(78.2, 15.6, 120);
    const struct {
        year_month_day date;
        bool polarDay;
        bool polarNight;
    } cases[] = {
        {2002y / June / 21, true, false},     // midnight sun
        {2002y / December / 21, false, true}, // highest sample between -12 and -6 degrees
        {2002y / August / 24, true, false},   // rose more than a day ago, sets after midnight
        {2002y / August / 26, false, false},  // rises and sets
        {2002y / March / 20, false, false},
    };
    for (const auto& c : cases) {
        const TSunDay day = ComputeSunDay(svalbard, c.date);
        EXPECT_EQ(day.PolarDay, c.polarDay) << static_cast<unsigned>(c.date.month());
        EXPECT_EQ(day.PolarNight, c.polarNight) << static_cast<unsigned>(c.date.month());
    }
    // Near the equator no day is polar; the highest sample lies above the 12:00 altitude.
    const TSunDay equator = ComputeSunDay(PlaceAt(0, 0, 0), 2002y / March / 20);
    EXPECT_FALSE(equator.PolarDay || equator.PolarNight);
    EXPECT_GT(equator.HighestAltitude, 88.1);
    EXPECT_LE(equator.HighestAltitude, 90.0);
}
