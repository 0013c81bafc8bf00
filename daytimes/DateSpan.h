// A local date as a span of universal time, and an instant found in it as the date's event: the
// one convention every model that searches the whole date shares, so that Sun and Moon round
// their events alike and put each on the date it falls on.
#pragma once

#include "DayRecord.h"

#include <chrono>

namespace daylit {

// Universal-time days from J2000.0.
struct TDateSpan {
    double DateStart; // the date's 00:00 in universal time
    double From;      // its first instant on the clocks in force
    double To; // the next date's first instant (23 or 25 hours later on a date the clocks change)

    // The clocks skip the whole date: it has no span and no events.
    bool Skipped() const { return !(To > From); }
};

TDateSpan DateSpan(std::chrono::year_month_day date, const TDayZone& zone);

// The universal time of a local clock time on the date (seconds since its local midnight), on
// the offset in force then.
double UtDaysAtLocalTime(std::chrono::year_month_day date, const TDayZone& zone,
                         std::chrono::seconds sinceMidnight);

// An instant in universal-time days from J2000.0.
double UtDaysOfInstant(std::chrono::sys_seconds instant);
// ... and back, to the nearest second.
std::chrono::sys_seconds SecondOfUtDays(double utDays);

// The instant of a time in universal-time days from J2000.0, to the millisecond.
TInstant InstantOfUtDays(double utDays);

// An instant found at universal time (NaN: none) as an event of the date's record, by way of a
// day number on the clock the date is searched with.
TEventSlot SpanEvent(const TDayRecord& day, const TDateSpan& span, double utDays);

} // namespace daylit
