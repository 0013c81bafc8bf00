/*
 * Turns an event's stored instant into wall-clock time, local date and day offset, and writes
 * these as text. EventTimeOf does the zone lookup and the rounding; the minute clock, date-times,
 * UTC stamps and written instant start from the TEventTime it returns, not from the slot. The
 * model's SearchesWholeDate chooses between clocks rounded to the second and clocks cut to the
 * minute. DropEventsPastLastDate puts a record's late events through the same conversion and
 * empties slots in place, so it has to run before the record is written.
 */
#include "DayTime.h"

#include "DateText.h"
#include "TextJoin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace daylit {

using namespace std::chrono;

namespace {

constexpr long MillisecondsPerDay = 86'400'000;

// "HH:MM:SS", or "HHMMSS" when not separated, laid out whole and appended at once: this runs for
// every time of every row.
void AppendClock(std::string& text, milliseconds sinceMidnight, bool separated) {
    // The floor drops the milliseconds, so 05:29:30.900 is written as 05:29:30; rounding, where
    // wanted, has to be done by the caller.
    const long second = static_cast<long>(floor<seconds>(sinceMidnight).count());
    std::array<char, 8> clock{};
    std::size_t size = 0;
    const auto field = [&](long value, bool last) {
        clock[size++] = static_cast<char>('0' + value / 10 % 10);
        clock[size++] = static_cast<char>('0' + value % 10);
        if (separated && !last) {
            clock[size++] = ':';
        }
    };
    field(second / 3600, false);
    field(second / 60 % 60, false);
    field(second % 60, true);
    text.append(clock.data(), size);
}

// "HH:MM" of a minute of the day.
std::string MinuteText(long minute) {
    std::string text;
    AppendPadded(text, minute / 60, 2);
    text += ':';
    AppendPadded(text, minute % 60, 2);
    return text;
}

} // namespace

// day.Model must be set when the slot holds an event, since the rounding depends on it; an empty
// slot returns before it is read.
std::optional<TEventTime> EventTimeOf(const TEventSlot& event, const TDayRecord& day) {
    if (!event) {
        return std::nullopt;
    }
    TEventTime time;
    // The offset is looked up at the event's own instant, not once for the date, so two events on
    // either side of a clock change get different offsets.
    time.UtcOffsetSeconds = day.Zone.InForce.At(floor<seconds>(event->At));
    const TInstant local = event->At + seconds{time.UtcOffsetSeconds};
    sys_days localDay = floor<days>(local);
    long millisecond = static_cast<long>((local - localDay).count());
    if (day.Model->SearchesWholeDate) {
        // Half a second rounds up, so 23:59:59.500 (86,399,500) becomes 86,400,000. That is no
        // time of this day, so it turns into 00:00:00 and the local day moves on by one before the
        // day offset and date are taken from it.
        millisecond = (millisecond + 500) / 1000 * 1000;
        if (millisecond == MillisecondsPerDay) {
            millisecond = 0;
            localDay += days{1};
        }
        AppendClock(time.Clock, milliseconds{millisecond}, true);
    } else {
        // The division cuts the seconds off, so 05:29:59 shows as 05:29, while MillisecondOfDay
        // below keeps the full time for the writers that need seconds.
        time.Clock = MinuteText(millisecond / 60'000);
    }
    time.DayOffset = static_cast<int>((localDay - sys_days{day.Date}).count());
    time.LocalDate = time.DayOffset == 0 ? day.Date : year_month_day{localDay};
    time.MillisecondOfDay = millisecond;
    return time;
}

TMinuteClock MinuteClockOf(const TEventTime& time, const TDayRecord& day) {
    if (!day.Model->SearchesWholeDate) {
        return {time.Clock, time.DayOffset};
    }
    // Adding 30 seconds before dividing rounds half up: 23:59:30 is 86,370 seconds, which gives
    // minute 1440, written as 00:00 with one more day of offset. The day carried here adds to one
    // EventTimeOf may already have counted.
    long minute = (time.MillisecondOfDay / 1000 + 30) / 60;
    TMinuteClock clock{"", time.DayOffset};
    if (minute == 24L * 60) {
        minute = 0;
        clock.DayOffset += 1;
    }
    clock.Clock = MinuteText(minute);
    return clock;
}

TInstant WrittenInstant(const TEventTime& time) {
    return sys_days{time.LocalDate} + milliseconds{time.MillisecondOfDay} -
           seconds{time.UtcOffsetSeconds};
}

int DropEventsPastLastDate(TDayRecord& day) {
    const sys_days lastDate{LastCalendarYear / December / 31};
    int dropped = 0;
    // No zone's clock is a day ahead of universal time: an event two days before the last date
    // stays, and so do all but a few, without writing their times.
    const TInstant certainlyKept = lastDate - days{2};
    const auto drop = [&](TEventSlot& event) {
        if (event && event->At < certainlyKept) {
            return;
        }
        const auto time = EventTimeOf(event, day);
        if (!time) {
            return;
        }
        // Both dates are checked because either can be the later one: 23:30 on 9999-12-31 at five
        // hours west is already 04:30 the next day in UTC, while east of UTC the local date passes
        // the end first.
        if (sys_days{time->LocalDate} > lastDate || floor<days>(WrittenInstant(*time)) > lastDate) {
            event.reset();
            ++dropped;
        }
    };
    for (TEventSlot& event : day.Events) {
        drop(event);
    }
    if (day.Details) {
        TSunDetails& details = *day.Details;
        for (TEventSlot& event : details.Also) {
            drop(event);
        }
        for (const auto& kind : PeriodKinds) {
            drop((details.*kind.Field).Start);
            drop((details.*kind.Field).End);
            drop((details.*kind.Field).EarlierEnd);
        }
        for (TAltitudeCrossings& altitude : details.AltitudeCrossings) {
            drop(altitude.Crossings.Start);
            drop(altitude.Crossings.End);
        }
    }
    // Numbers, texts and flags hold no event and are passed over; the list keeps its length, so
    // values still match their columns.
    for (TDayValue& value : day.Values) {
        if (auto* events = std::get_if<TEventPair>(&value)) {
            drop(events->First);
            drop(events->Second);
        } else if (auto* period = std::get_if<TDayPeriod>(&value)) {
            drop(period->Start);
            drop(period->End);
            drop(period->EarlierEnd);
        }
    }
    return dropped;
}

// Every angle the events carry has at most three whole digits, laid out without a loop.
char* WriteAngleText(char* at, long hundredths) {
    // Negating in unsigned arithmetic keeps the lowest long well defined, where a plain minus
    // would overflow.
    const unsigned long magnitude = hundredths < 0 ? 0UL - static_cast<unsigned long>(hundredths)
                                                   : static_cast<unsigned long>(hundredths);
    if (hundredths < 0) {
        *at++ = '-';
    }
    unsigned long whole = magnitude / 100;
    if (whole < 1000) {
        if (whole >= 100) {
            *at++ = static_cast<char>('0' + whole / 100);
        }
        if (whole >= 10) {
            *at++ = static_cast<char>('0' + whole / 10 % 10);
        }
        *at++ = static_cast<char>('0' + whole % 10);
    } else {
        char digits[24];
        // The digits come out last first, so they are filled in from the back of the buffer and
        // then copied forward.
        char* first = std::end(digits);
        do {
            *--first = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole > 0);
        at = std::copy(first, std::end(digits), at);
    }
    // The sign was written from the hundredths, not from the whole part, so -50 keeps its minus
    // and reads -0.50.
    const unsigned long fraction = magnitude % 100;
    *at++ = '.';
    *at++ = static_cast<char>('0' + fraction / 10);
    *at++ = static_cast<char>('0' + fraction % 10);
    return at;
}

void AppendAngleText(std::string& text, long hundredths) {
    char digits[MaxAngleTextSize];
    // WriteAngleText adds no terminating zero; the end it returns bounds the text to append.
    text.append(digits, WriteAngleText(digits, hundredths));
}

long WholeDegrees(long hundredths) {
    // Halves round away from zero, and 360 is folded to 0 only after the rounding: 35,950 is
    // 359.5, which becomes 360 and then 0.
    const long degrees = std::lround(static_cast<double>(hundredths) / 100.0);
    return degrees == 360 ? 0 : degrees;
}

std::string DurationClockText(double length) {
    // Rounding the total once, before it is split, keeps 60 from showing up as minutes or seconds.
    // The hours are not wrapped at 24, so a length of 1.0 reads 24:00:00.
    const long long total = std::llround(length * 86'400.0);
    std::string text;
    AppendPadded(text, static_cast<long>(total / 3600), 2);
    text += ':';
    AppendPadded(text, static_cast<long>(total / 60 % 60), 2);
    text += ':';
    AppendPadded(text, static_cast<long>(total % 60), 2);
    return text;
}

void AppendSecondClock(std::string& text, const TEventTime& time) {
    // Eight characters means the clock already has its seconds; a five-character HH:MM gets them
    // from MillisecondOfDay.
    if (time.Clock.size() == 8) {
        text += time.Clock;
    } else {
        AppendClock(text, milliseconds{time.MillisecondOfDay}, true);
    }
}

void AppendLocalDateTime(std::string& text, const TEventTime& time, std::string_view dateText,
                         std::string_view zoneText) {
    text += dateText;
    text += 'T';
    AppendSecondClock(text, time);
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
    // Taking the offset off can move the instant to another date, so the day is found again from
    // the result; the floor gives the day's start, and what remains is the time of day.
    const sys_days utcDay = floor<days>(utc);
    std::string text = DateText(year_month_day{utcDay});
    std::erase(text, '-');
    text += 'T';
    AppendClock(text, utc - utcDay, false);
    text += 'Z';
    return text;
}

} // namespace

std::string LocalDateTimeText(const TEventTime& time) {
    return LocalDateTimeText(time, OffsetText(time.UtcOffsetSeconds));
}

// The zone changes just the suffix: the date and clock stay as EventTimeOf worked them out and are
// not converted.
std::string LocalDateTimeText(const TEventTime& time, TZone zone) {
    return LocalDateTimeText(time, ZoneText(zone));
}

std::string UtcStampText(const TEventTime& time) {
    return UtcStampText(time, seconds{time.UtcOffsetSeconds});
}

// Here the zone's minutes stand in for the event's own offset, reading the same local date and
// clock as written in that zone.
std::string UtcStampText(const TEventTime& time, TZone zone) {
    return UtcStampText(time, minutes{zone.Minutes});
}

std::string DayOffsetNote(int dayOffset) {
    if (dayOffset == 0) {
        return {};
    }
    char text[32];
    // The sign is printed for positive numbers too, and both 1 and -1 take the singular.
    std::snprintf(text, sizeof text, "(%+d day%s)", dayOffset, std::abs(dayOffset) == 1 ? "" : "s");
    return text;
}

std::string AltitudeName(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", degrees + 0.0); // + 0.0: no "-0"
    return text;
}

} // namespace daylit
