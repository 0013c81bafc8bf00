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
    const double zone = ZoneOffsetDays(place.Zone);
    DayEvents(day.DayNumber, zone, place.Latitude, place.Longitude, day.Events);
    // The same call on the same sample time gives the altitude the noon scan kept as highest.
    day.HighestAltitude = SunAltitude(day.Events.Noon, zone, place.Latitude, place.Longitude);
    // Polar day: the Sun rose before the date began and sets after it ends (either may lie
    // beyond the day-long scans around noon). Polar night: even the highest sample stays below.
    const auto dayOffset = [&](double t) { return RoundToMilliseconds(t).Day - day.DayNumber; };
    const TSunEvents& e = day.Events;
    day.PolarNight = day.HighestAltitude < SunriseAltitude;
    day.PolarDay = !day.PolarNight && (e.Sunrise == NoEvent || dayOffset(e.Sunrise) < 0) &&
                   (e.Sunset == NoEvent || dayOffset(e.Sunset) >= 1);
    return day;
}

std::optional<TEventTime> EventTimeOf(double dayNumber, const TSunDay& day) {
    if (dayNumber == NoEvent) {
        return std::nullopt;
    }
    const TRoundedTime rounded = RoundToMilliseconds(dayNumber);
    TEventTime time;
    time.Clock = EventTimeText(dayNumber);
    time.DayOffset = static_cast<int>(rounded.Day - day.DayNumber);
    time.LocalDate = year_month_day{sys_days{day.Date} + days{time.DayOffset}};
    time.MillisecondOfDay = rounded.MillisecondOfDay;
    return time;
}

namespace {

// "HHMMSS" with the given separator between the fields.
void AppendClock(std::string& text, milliseconds sinceMidnight, std::string_view separator) {
    const hh_mm_ss clock{floor<seconds>(sinceMidnight)};
    AppendPadded(text, clock.hours().count(), 2);
    text += separator;
    AppendPadded(text, clock.minutes().count(), 2);
    text += separator;
    AppendPadded(text, static_cast<long>(clock.seconds().count()), 2);
}

} // namespace

std::string LocalDateTimeText(const TEventTime& time, TZone zone) {
    std::string text = DateText(time.LocalDate);
    text += 'T';
    AppendClock(text, milliseconds{time.MillisecondOfDay}, ":");
    text += ZoneText(zone);
    return text;
}

std::string UtcStampText(const TEventTime& time, TZone zone) {
    const sys_time<milliseconds> utc =
        sys_days{time.LocalDate} + milliseconds{time.MillisecondOfDay} - minutes{zone.Minutes};
    const sys_days utcDay = floor<days>(utc);
    std::string text = DateText(year_month_day{utcDay});
    std::erase(text, '-');
    text += 'T';
    AppendClock(text, utc - utcDay, "");
    text += 'Z';
    return text;
}

int DropEventsPastLastDate(TSunDay& day, TZone zone) {
    const sys_days lastDate{LastCalendarYear / December / 31};
    int dropped = 0;
    for (const auto& kind : EventKinds) {
        double& event = day.Events.*kind.Field;
        const auto time = EventTimeOf(event, day);
        if (!time) {
            continue;
        }
        const sys_time<milliseconds> utc = sys_days{time->LocalDate} +
                                           milliseconds{time->MillisecondOfDay} -
                                           minutes{zone.Minutes};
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
    std::snprintf(text, sizeof text, "(%+d day%s)", dayOffset, std::abs(dayOffset) == 1 ? "" : "s");
    return text;
}

} // namespace daylit
