/*
 * Computes a place's sun events for one date with either of two models, and turns the resulting
 * day numbers into clock texts, dates and UTC stamps. ComputeSunDay fills a TSunDay whose event
 * times are local day numbers in one offset, Zone.SearchOffset, whichever model ran. EventTimeOf
 * then moves an event onto the clock in force at its instant, and the date-time and minute texts
 * are built from the TEventTime it returns. DropEventsPastLastDate edits the day in place, so it
 * has to run before the texts are made if unwritable dates are to stay out of them.
 */
#include "SunDay.h"

#include "AlmanacDay.h"
#include "AlmanacSun.h"
#include "CalendarDay.h"
#include "DateText.h"
#include "EventTime.h"
#include "TextJoin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace daylit {

using namespace std::chrono;

// DropEventsPastLastDate reaches the periods through this table, so a period without an entry here
// would keep times past the last date.
const std::array<TPeriodKind, 4> PeriodKinds = {{
    {"morning_blue_hour", "Morning blue hour", &TAlmanacExtras::MorningBlueHour},
    {"morning_golden_hour", "Morning golden hour", &TAlmanacExtras::MorningGoldenHour},
    {"evening_golden_hour", "Evening golden hour", &TAlmanacExtras::EveningGoldenHour},
    {"evening_blue_hour", "Evening blue hour", &TAlmanacExtras::EveningBlueHour},
}};

// Six significant digits are kept, so 12.34567 becomes "12.3457", and altitudes that differ only
// beyond that share a name.
std::string AltitudeName(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", degrees + 0.0); // + 0.0: no "-0"
    return text;
}

std::string_view ModelName(TModelKind kind) {
    return kind == TModelKind::Almanac ? "almanac" : "window";
}

namespace {

// The almanac model over the local date's own span of universal time, so that every event
// belongs to the date on which it falls; its times become local day numbers like the window's.
TSunDay ComputeAlmanacDay(const TPlace& place, year_month_day date, const TSunModel& model) {
    TSunDay day;
    day.Date = date;
    day.Model = TModelKind::Almanac;
    day.DayNumber = DayNumberOfDate(date);
    day.Zone = place.Zone.DayZone(date);
    // The date's span runs from its local midnight to the next one on the clocks in force (23 or
    // 25 hours on a date the clocks change), in universal-time days.
    const double dateStart = almanac::UtDaysOfDate(date);
    // The offset at a local midnight depends on the instant, which itself depends on the offset.
    // The first lookup places midnight with the search offset; the second repeats it with the
    // offset found, in case the first landed on the wrong side of a clock change. With 7200
    // seconds in force, the date's midnight is dateStart - 0.0833.
    const auto midnight = [&](sys_days localDate) {
        const int guess = day.Zone.InForce.At(localDate - seconds{day.Zone.SearchOffset});
        const int offset = day.Zone.InForce.At(localDate - seconds{guess});
        return dateStart + double((localDate - sys_days{date}).count()) - offset / 86400.0;
    };
    const double from = midnight(sys_days{date});
    const double to = midnight(sys_days{date} + days{1});
    const almanac::TSunPath path(from, to, place.Latitude, place.Longitude);
    const almanac::TAlmanacDay a = almanac::AlmanacDay(path, model.ElevationMetres);
    // As local day numbers on the clock the date is searched with, like the window's events.
    const double searchOffset = day.Zone.SearchOffset / 86400.0;
    // NaN has to become NoEvent here, because later code finds missing events with ==, which NaN
    // never satisfies. An event 0.25 days after dateStart with a search offset of 7200 seconds
    // becomes DayNumber + 0.3333, which is 08:00.
    const auto local = [&](double ut) {
        return std::isnan(ut) ? NoEvent : day.DayNumber + (ut - dateStart) + searchOffset;
    };

    TAlmanacExtras extras;
    // Each row pairs a result with the field it fills. The same member pointer serves both
    // day.Events and extras.Also, so a kind's first and second times land in matching fields.
    const std::pair<const almanac::TSpanTimes*, double TSunEvents::*> events[] = {
        {&a.AstronomicalDawn, &TSunEvents::AstronomicalDawn},
        {&a.NauticalDawn, &TSunEvents::NauticalDawn},
        {&a.CivilDawn, &TSunEvents::CivilDawn},
        {&a.Sunrise, &TSunEvents::Sunrise},
        {&a.Noon, &TSunEvents::Noon},
        {&a.Sunset, &TSunEvents::Sunset},
        {&a.CivilDusk, &TSunEvents::CivilDusk},
        {&a.NauticalDusk, &TSunEvents::NauticalDusk},
        {&a.AstronomicalDusk, &TSunEvents::AstronomicalDusk},
    };
    for (const auto& [times, field] : events) {
        day.Events.*field = local(times->First);
        extras.Also.*field = local(times->Second);
    }
    const auto period = [&](const almanac::TPeriod& p) {
        return TDayPeriod{local(p.Start), local(p.End)};
    };
    extras.MorningBlueHour = period(a.MorningBlueHour);
    extras.MorningGoldenHour = period(a.MorningGoldenHour);
    extras.EveningGoldenHour = period(a.EveningGoldenHour);
    extras.EveningBlueHour = period(a.EveningBlueHour);
    extras.NoonAltitude = a.NoonAltitude;
    extras.LowestAltitude = a.LowestAltitude;
    extras.DayLength = a.DayLength;
    // One entry is added for each requested altitude, even when neither crossing exists, so that
    // entry i belongs to model.Altitudes[i]. Rise and set are looked up independently, so End can
    // come before Start.
    for (const double altitude : model.Altitudes) {
        extras.AltitudeCrossings.push_back(
            {local(path.Crossings(altitude, almanac::TDirection::Rising).First),
             local(path.Crossings(altitude, almanac::TDirection::Setting).First)});
    }
    // Without an upper transit in the date (a short date can miss it), the highest point of the
    // date lies at one of its ends.
    day.HighestAltitude = std::isnan(a.NoonAltitude)
                              ? std::max(path.AltitudeAtStart(), path.AltitudeAtEnd())
                              : a.NoonAltitude;
    day.PolarDay = a.PolarDay;
    day.PolarNight = a.PolarNight;
    day.Almanac = extras;
    return day;
}

} // namespace

TSunDay ComputeSunDay(const TPlace& place, year_month_day date, const TSunModel& model) {
    if (model.Kind == TModelKind::Almanac) {
        return ComputeAlmanacDay(place, date, model);
    }
    // Model keeps its default of Window and Almanac stays empty; EventTimeOf, MinuteClockOf and
    // DropEventsPastLastDate tell the models apart by these.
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
    // Polar night is settled first because missing events alone would also pass the polar day
    // test. For polar day, a missing sunrise counts as one before the date and a missing sunset as
    // one after it. A sunrise at DayNumber - 0.01 has offset -1 and a sunset at DayNumber + 1.02
    // has offset 1, so together they make a polar day.
    day.PolarNight = day.HighestAltitude < SunriseAltitude;
    day.PolarDay = !day.PolarNight && (e.Sunrise == NoEvent || dayOffset(e.Sunrise) < 0) &&
                   (e.Sunset == NoEvent || dayOffset(e.Sunset) >= 1);
    return day;
}

namespace {

constexpr long MillisecondsPerDay = 86'400'000;

// Day number 0 is 1999-12-31 00:00.
constexpr sys_days DayNumberEpoch = sys_days{year{1999} / December / 31};

} // namespace

namespace {

// "HHMMSS" with the given separator between the fields.
void AppendClock(std::string& text, milliseconds sinceMidnight, std::string_view separator) {
    // Flooring drops the milliseconds without rounding up, so 59.999 seconds reads 59. A time of
    // 19770 seconds splits into 5, 29 and 30.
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

// Day number 1.25 with an offset of 3600 is 06:00 on 2000-01-01 local time, hence 05:00 UTC.
// NoEvent is not tested for here and would be converted like any other number, so callers have to
// rule it out first.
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
    // With no clock change to consider and the search offset in force, the day number already
    // reads as the local clock.
    if (day.Zone.InForce.Count == 0 && day.Zone.InForce.Before == day.Zone.SearchOffset) {
        time.Clock = EventTimeText(dayNumber);
    } else {
        // Flooring keeps an event on its own side of a clock change: one 0.1 seconds before the
        // change is looked up in the second before it, and so gets the old offset.
        time.UtcOffset = day.Zone.InForce.At(floor<seconds>(InstantOf(dayNumber, time.UtcOffset)));
        // The same instant on the clock in force: the clock moves by the difference.
        const milliseconds clock = milliseconds{rounded.MillisecondOfDay} +
                                   seconds{time.UtcOffset - day.Zone.SearchOffset};
        // Moving the clock can cross midnight either way. 23:40 moved by +1 hour is 24:40, which
        // gives a shift of 1 and 00:40. 00:20 moved by -1 hour is -00:40, which floors to a shift
        // of -1 and leaves 23:20; truncation would leave a negative time of day.
        const days dayShift = floor<days>(clock);
        rounded.Day += static_cast<double>(dayShift.count());
        rounded.MillisecondOfDay = static_cast<long>((clock - dayShift).count());
        time.Clock = EventTimeText(static_cast<double>(rounded.MillisecondOfDay) /
                                   static_cast<double>(MillisecondsPerDay));
    }
    if (day.Model == TModelKind::Almanac) {
        // The almanac model rounds to whole seconds, half up. 86,399,600 ms becomes 86,400,000, a
        // full day, which has to carry into the next day or the clock would read 24:00:00.
        rounded.MillisecondOfDay = (rounded.MillisecondOfDay + 500) / 1000 * 1000;
        if (rounded.MillisecondOfDay == MillisecondsPerDay) {
            rounded.MillisecondOfDay = 0;
            rounded.Day += 1;
        }
        time.Clock.clear();
        AppendClock(time.Clock, milliseconds{rounded.MillisecondOfDay}, ":");
    }
    // This comes last because the clock shift and the second rounding may both have changed
    // rounded.Day. LocalDate is derived from the same offset, so the two cannot disagree.
    time.DayOffset = static_cast<int>(rounded.Day - day.DayNumber);
    time.LocalDate = year_month_day{sys_days{day.Date} + days{time.DayOffset}};
    time.MillisecondOfDay = rounded.MillisecondOfDay;
    return time;
}

TMinuteClock MinuteClockOf(const TEventTime& time, const TSunDay& day) {
    if (day.Model == TModelKind::Window) {
        return {time.Clock, time.DayOffset};
    }
    // Almanac times are already whole seconds, so the division by 1000 loses nothing. 05:29:30 is
    // 19770 seconds, and (19770 + 30) / 60 is minute 330, shown as 05:30. 23:59:30 gives minute
    // 1440, which turns into 00:00 with DayOffset one higher than the event's own.
    long minute = (time.MillisecondOfDay / 1000 + 30) / 60;
    TMinuteClock clock{"", time.DayOffset};
    if (minute == 24L * 60) {
        minute = 0;
        clock.DayOffset += 1;
    }
    AppendPadded(clock.Clock, minute / 60, 2);
    clock.Clock += ':';
    AppendPadded(clock.Clock, minute % 60, 2);
    return clock;
}

std::string DurationText(double length) {
    // Rounding to whole seconds before splitting lets carries reach the minutes and hours. The
    // hours are not wrapped at 24, so a length of 1.0 gives 24:00:00; 0.51234 gives 44266 seconds,
    // or 12:17:46.
    const long long total = std::llround(length * 86'400.0);
    std::string text;
    AppendPadded(text, static_cast<long>(total / 3600), 2);
    text += ':';
    AppendPadded(text, static_cast<long>(total / 60 % 60), 2);
    text += ':';
    AppendPadded(text, static_cast<long>(total % 60), 2);
    return text;
}

// dateText is appended unchecked. It must be the text of time.LocalDate, which differs from the
// requested date whenever DayOffset is not 0.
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
    // The offset is subtracted before the date is taken, since the UTC date can differ from the
    // local one: 00:30 at +02:00 is 22:30 on the day before.
    const sys_time<milliseconds> utc =
        sys_days{time.LocalDate} + milliseconds{time.MillisecondOfDay} - offset;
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

// The zone only supplies the suffix and the clock is not converted, so it must be the zone in
// which the time is already expressed.
std::string LocalDateTimeText(const TEventTime& time, TZone zone) {
    return LocalDateTimeText(time, ZoneText(zone));
}

std::string UtcStampText(const TEventTime& time) {
    return UtcStampText(time, seconds{time.UtcOffset});
}

// Here the zone's minutes replace time.UtcOffset in the subtraction, so the same condition holds:
// the time must already be on that zone's clock.
std::string UtcStampText(const TEventTime& time, TZone zone) {
    return UtcStampText(time, minutes{zone.Minutes});
}

int DropEventsPastLastDate(TSunDay& day) {
    const sys_days lastDate{LastCalendarYear / December / 31};
    int dropped = 0;
    // Judging the event through EventTimeOf includes any carry from a clock change or from second
    // rounding. EventTimeOf reads the day's date, zone and model but none of its events, so
    // clearing one does not affect the next. Events already missing are not counted.
    const auto drop = [&](double& event) {
        const auto time = EventTimeOf(event, day);
        if (!time) {
            return;
        }
        const sys_time<milliseconds> utc = sys_days{time->LocalDate} +
                                           milliseconds{time->MillisecondOfDay} -
                                           seconds{time->UtcOffset};
        // Both tests are needed. At +10:00, 05:00 on the day after the last date is still 19:00
        // UTC on the last date, so only the local test catches it. At -05:00, 20:00 on the last
        // date is 01:00 UTC on the next day, so only the UTC test does.
        if (sys_days{time->LocalDate} > lastDate || floor<days>(utc) > lastDate) {
            event = NoEvent;
            ++dropped;
        }
    };
    for (const auto& kind : EventKinds) {
        drop(day.Events.*kind.Field);
    }
    if (day.Almanac) {
        TAlmanacExtras& extras = *day.Almanac;
        for (const auto& kind : EventKinds) {
            drop(extras.Also.*kind.Field);
        }
        // The two ends are judged separately, so a period may keep its start and lose its end, and
        // one that loses both adds two to the count.
        for (const auto& kind : PeriodKinds) {
            drop((extras.*kind.Field).Start);
            drop((extras.*kind.Field).End);
        }
        for (TDayPeriod& crossings : extras.AltitudeCrossings) {
            drop(crossings.Start);
            drop(crossings.End);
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
