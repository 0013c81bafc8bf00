// One place's day record: the event times as the command writes them, and the polar flags.
#include "CalendarDay.h"
#include "DayModel.h"
#include "DayTime.h"
#include "EventTime.h"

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

// A record searched at UTC, read as the model reads its days.
TDayRecord DayOf(year_month_day date, const TDayModel& model = *WindowModel()) {
    TDayRecord day;
    day.Date = date;
    day.Model = &model.Traits();
    day.DayNumber = DayNumberOfDate(date);
    return day;
}

// An event at a day number of a record searched at UTC.
std::optional<TEventTime> TimeAt(double dayNumber, const TDayRecord& day) {
    return EventTimeOf(SearchedEvent(dayNumber, 0), day);
}

} // namespace

// The clock text, the day offset and the date-time come from one millisecond rounding: a
// value a fraction of a millisecond short of midnight is 00:00 of the next day in all three.
TEST(EventTimeOf, ClockDayOffsetAndDateTimeAgreeAtMidnight) {
    const TDayRecord day = DayOf(2002y / October / 4);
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
        const auto time = TimeAt(c.value, day);
        ASSERT_TRUE(time.has_value());
        EXPECT_EQ(time->Clock, c.clock) << c.local;
        EXPECT_EQ(time->Clock, EventTimeText(c.value)) << c.local;
        EXPECT_EQ(time->DayOffset, c.offset) << c.local;
        EXPECT_EQ(LocalDateTimeText(*time, TZone{600}), c.local);
    }
    EXPECT_FALSE(TimeAt(NoEvent, day).has_value());
}

TEST(EventTimeOf, DatesBefore2000CountTheirOwnDays) {
    const TDayRecord day = DayOf(1969y / July / 20);
    const auto time = TimeAt(day.DayNumber + 0.75, day);
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(LocalDateTimeText(*time, TZone{-300}), "1969-07-20T18:00:00-05:00");
}

TEST(UtcStampText, SubtractsTheZoneAcrossDayAndYearEnds) {
    const TDayRecord day = DayOf(2002y / January / 1);
    const auto early = TimeAt(day.DayNumber + (5 * 60 + 29.5) / 1440.0, day);
    EXPECT_EQ(UtcStampText(*early, TZone{600}), "20011231T192930Z");
    const auto late = TimeAt(day.DayNumber + (22 * 60) / 1440.0, day);
    EXPECT_EQ(UtcStampText(*late, TZone{-210}), "20020102T013000Z");
    EXPECT_EQ(UtcStampText(*late, TZone{345}), "20020101T161500Z");
}

// A model of whole seconds rounds each event to its second, half up, and the text's minutes
// from that second; either may carry into the next date, never to 24:00.
TEST(EventTimeOf, WholeSecondsCarryIntoTheNextDate) {
    const TDayRecord day = DayOf(2024y / July / 27, *AlmanacModel());
    const double second = 1.0 / 86400.0;
    const struct {
        double value;
        const char* clock;
        int offset;
        const char* minute;
        int minuteOffset;
    } cases[] = {
        {day.DayNumber + 1.0 - 0.4 * second, "00:00:00", 1, "00:00", 1},
        {day.DayNumber + 1.0 - 0.6 * second, "23:59:59", 0, "00:00", 1},
        {day.DayNumber + 1.0 - 31.0 * second, "23:59:29", 0, "23:59", 0},
        {day.DayNumber + 0.5 + 29.5 * second, "12:00:30", 0, "12:01", 0},
    };
    for (const auto& c : cases) {
        const auto time = TimeAt(c.value, day);
        ASSERT_TRUE(time.has_value());
        EXPECT_EQ(time->Clock, c.clock);
        EXPECT_EQ(time->DayOffset, c.offset) << c.clock;
        const TMinuteClock minute = MinuteClockOf(*time, day);
        EXPECT_EQ(minute.Clock, c.minute) << c.clock;
        EXPECT_EQ(minute.DayOffset, c.minuteOffset) << c.clock;
    }
}

TEST(DayOffsetNote, SaysWhichDay) {
    EXPECT_EQ(DayOffsetNote(0), "");
    EXPECT_EQ(DayOffsetNote(1), "(+1 day)");
    EXPECT_EQ(DayOffsetNote(-1), "(-1 day)");
    EXPECT_EQ(DayOffsetNote(-2), "(-2 days)");
}

// The flags come from the day's search, never from the latitude: the same place has ordinary
// days, polar days and polar nights.
TEST(WindowModel, FlagsPolarDayAndNightFromTheSearch) {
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
        const TDayRecord day = WindowModel()->Day(svalbard, c.date);
        EXPECT_EQ(day.PolarDay, c.polarDay) << static_cast<unsigned>(c.date.month());
        EXPECT_EQ(day.PolarNight, c.polarNight) << static_cast<unsigned>(c.date.month());
    }
    // Near the equator no day is polar; the highest sample lies above the 12:00 altitude.
    const TDayRecord equator = WindowModel()->Day(PlaceAt(0, 0, 0), 2002y / March / 20);
    EXPECT_FALSE(equator.PolarDay || equator.PolarNight);
    EXPECT_GT(equator.HighestAltitude, 88.1);
    EXPECT_LE(equator.HighestAltitude, 90.0);
}
