/*
 * Computes the Sun's events for one place and date and turns them into clock times, dates and
 * stamps. ComputeSunDay finds events as fractional day numbers, all counted at one search offset.
 * EventTimeOf converts such a number to the offset in force at that moment, and the text functions
 * work from its result. DropEventsPastLastDate changes the day itself, so it has to run before the
 * day is written out.
 */
#include "SunDay.h"

#include "CalendarDay.h"
#include "DateText.h"
#include "EventTime.h"
#include "TextJoin.h"

#include <cstdio>
#include <cstdlib>

namespace daylit {

using namespace std::chrono;

TSunDay ComputeSunDay(const TPlace& place, year_month_day date) {
    TSunDay day;
    day.Date = date;
    day.DayNumber = DayNumberOfDate(date);
    day.Zone = place.Zone.DayZone(date);
    // One division of exact integers, as ZoneOffsetDays does for a fixed zone.
    const double zone = day.Zone.SearchOffset / 86400.0;
    DayEvents(day.DayNumber, zone, place.Latitude, place.Longitude, day.Events);
    // The same call on the same sample time gives the altitude the noon scan kept as highest.
    day.HighestAltitude = SunAltitude(day.Events.Noon, zone, place.Latitude, place.Longitude);
    // Polar day: the Sun rose before the date began and sets after it ends (either may lie
    // beyond the day-long scans around noon). Polar night: even the highest sample stays below.
    const auto dayOffset = [&](double t) { return RoundToMilliseconds(t).Day - day.DayNumber; };
    const TSunEvents& e = day.Events;
    day.PolarNight = day.HighestAltitude < SunriseAltitude;
    // A day with neither sunrise nor sunset would pass both tests that follow, in polar night as
    // well; excluding PolarNight first keeps the two flags from being set together.
    day.PolarDay = !day.PolarNight && (e.Sunrise == NoEvent || dayOffset(e.Sunrise) < 0) &&
                   (e.Sunset == NoEvent || dayOffset(e.Sunset) >= 1);
    return day;
}

namespace {

constexpr long MillisecondsPerDay = 86'400'000;

// Day number 0 is 1999-12-31 00:00.
constexpr sys_days DayNumberEpoch = sys_days{year{1999} / December / 31};

} // namespace

// The offset is seconds east of UTC and must be the one the day number was counted in. Day number
// 1.5 at offset 3600 is 2000-01-01 12:00 local time, hence 11:00 UTC.
sys_time<milliseconds> InstantOf(double dayNumber, int utcOffset) {
    const TRoundedTime rounded = RoundToMilliseconds(dayNumber);
    return DayNumberEpoch + days{static_cast<long>(rounded.Day)} +
           milliseconds{rounded.MillisecondOfDay} - seconds{utcOffset};
}

std::optional<TEventTime> EventTimeOf(double dayNumber, const TSunDay& day) {
    if (dayNumber == NoEvent) {
        return std::nullopt;
    }
    TRoundedTime rounded = RoundToMilliseconds(dayNumber);
    TEventTime time;
    time.UtcOffset = day.Zone.SearchOffset;
    // With one offset in force, equal to the one searched with, the day number already reads as
    // local time and needs no conversion.
    if (day.Zone.InForce.Count == 0 && day.Zone.InForce.Before == day.Zone.SearchOffset) {
        time.Clock = EventTimeText(dayNumber);
    } else {
        // The instant is worked out with the search offset, still held in UtcOffset at this point,
        // and then decides which offset really applies.
        time.UtcOffset = day.Zone.InForce.At(floor<seconds>(InstantOf(dayNumber, time.UtcOffset)));
        // The same instant on the clock in force: the clock moves by the difference.
        const milliseconds clock = milliseconds{rounded.MillisecondOfDay} +
                                   seconds{time.UtcOffset - day.Zone.SearchOffset};
        // Rounding down handles both directions. 23:30 moved an hour forward is 24:30: one day
        // later at 00:30. 00:30 moved an hour back is minus 30 minutes: one day earlier at 23:30,
        // where truncation would leave a negative clock.
        const days dayShift = floor<days>(clock);
        rounded.Day += static_cast<double>(dayShift.count());
        rounded.MillisecondOfDay = static_cast<long>((clock - dayShift).count());
        time.Clock = EventTimeText(static_cast<double>(rounded.MillisecondOfDay) /
                                   static_cast<double>(MillisecondsPerDay));
    }
    // Relative to the date that was searched, so an event before its midnight gives -1.
    time.DayOffset = static_cast<int>(rounded.Day - day.DayNumber);
    time.LocalDate = year_month_day{sys_days{day.Date} + days{time.DayOffset}};
    time.MillisecondOfDay = rounded.MillisecondOfDay;
    return time;
}

namespace {

// "HHMMSS" with the given separator between the fields.
void AppendClock(std::string& text, milliseconds sinceMidnight, std::string_view separator) {
    // Fractions of a second are cut off, not rounded, so 23:59:59.999 stays 23:59:59 and cannot
    // become 24:00:00.
    const long second = static_cast<long>(floor<seconds>(sinceMidnight).count());
    const long fields[3] = {second / 3600, second / 60 % 60, second % 60};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            text += separator;
        }
        const char digits[2] = {static_cast<char>('0' + fields[i] / 10 % 10),
                                static_cast<char>('0' + fields[i] % 10)};
        text.append(digits, 2);
    }
}

} // namespace

// Appends to the caller's text and takes the date and zone ready-made, so a caller can reuse them.
void AppendLocalDateTime(std::string& text, const TEventTime& time, std::string_view dateText,
                         std::string_view zoneText) {
    text += dateText;
    text += 'T';
    AppendClock(text, milliseconds{time.MillisecondOfDay}, ":");
    text += zoneText;
}

namespace {

std::string LocalDateTimeText(const TEventTime& time, const std::string& offset) {
    std::string text;
    AppendLocalDateTime(text, time, DateText(time.LocalDate), offset);
    return text;
}

std::string UtcStampText(const TEventTime& time, seconds offset) {
    const sys_time<milliseconds> utc =
        sys_days{time.LocalDate} + milliseconds{time.MillisecondOfDay} - offset;
    // The date is taken after the offset is removed, because it can differ from the local one:
    // 00:30 on 1 January at +01:00 is 23:30 on 31 December in UTC.
    const sys_days utcDay = floor<days>(utc);
    std::string text = DateText(year_month_day{utcDay});
    std::erase(text, '-');
    text += 'T';
    AppendClock(text, utc - utcDay, "");
    text += 'Z';
    return text;
}

} // namespace

std::string LocalDateTimeText(const TEventTime& time) {
    return LocalDateTimeText(time, OffsetText(time.UtcOffset));
}

std::string LocalDateTimeText(const TEventTime& time, TZone zone) {
    return LocalDateTimeText(time, ZoneText(zone));
}

std::string UtcStampText(const TEventTime& time) {
    return UtcStampText(time, seconds{time.UtcOffset});
}

// Uses the given zone in place of the event's own offset, so the stamp is right only if the time
// was counted in that zone.
std::string UtcStampText(const TEventTime& time, TZone zone) {
    return UtcStampText(time, minutes{zone.Minutes});
}

int DropEventsPastLastDate(TSunDay& day) {
    const sys_days lastDate{LastCalendarYear / December / 31};
    int dropped = 0;
    for (const auto& kind : EventKinds) {
        // A reference into the day, so the assignment below removes the event for whatever reads
        // the day next.
        double& event = day.Events.*kind.Field;
        const auto time = EventTimeOf(event, day);
        if (!time) {
            continue;
        }
        const sys_time<milliseconds> utc = sys_days{time->LocalDate} +
                                           milliseconds{time->MillisecondOfDay} -
                                           seconds{time->UtcOffset};
        // Both calendars have to fit: 20:00 on 9999-12-31 at -05:00 has a valid local date, but it
        // is already 01:00 of the next day in UTC and is dropped.
        if (sys_days{time->LocalDate} > lastDate || floor<days>(utc) > lastDate) {
            event = NoEvent;
            ++dropped;
        }
    }
    return dropped;
}

std::string DayOffsetNote(int dayOffset) {
    if (dayOffset == 0) {
        return {};
    }
    char text[32];
    // The sign is always written and only a shift of one day is singular: "(+1 day)", "(-2 days)".
    std::snprintf(text, sizeof text, "(%+d day%s)", dayOffset, std::abs(dayOffset) == 1 ? "" : "s");
    return text;
}

} // namespace daylit
