#include "DateSpan.h"

#include "DS03SUN.h"
#include "LocalDateStart.h"
#include "TimeScales.h"

#include <cmath>

namespace daylit {

using namespace std::chrono;

double UtDaysAtLocalTime(year_month_day date, const TDayZone& zone, seconds sinceMidnight) {
    const sys_seconds local = sys_days{date} + sinceMidnight;
    // The offset in force at the local time: guessed from the search clock, then read again at
    // the instant the guess gives, which settles it except within a change's own hour.
    const int guess = zone.InForce.At(local - seconds{zone.SearchOffsetSeconds});
    const int offset = zone.InForce.At(local - seconds{guess});
    return sky::UtDaysOfDate(date) + static_cast<double>(sinceMidnight.count()) / 86400.0 -
           offset / 86400.0;
}

TDateSpan DateSpan(year_month_day date, const TDayZone& zone) {
    const double dateStart = sky::UtDaysOfDate(date);
    // A date begins at its first instant on the clocks: its midnight, or where the clocks skip
    // midnight the jump.
    const auto start = [&](sys_days localDate) {
        const auto offset = sys_seconds{localDate} - LocalDateStart(zone.InForce, localDate);
        return dateStart + double((localDate - sys_days{date}).count()) -
               static_cast<int>(offset.count()) / 86400.0;
    };
    return {dateStart, start(sys_days{date}), start(sys_days{date} + days{1})};
}

double UtDaysOfInstant(sys_seconds instant) {
    const sys_days utcDate = floor<days>(instant);
    return sky::UtDaysOfDate(year_month_day{utcDate}) +
           static_cast<double>((instant - utcDate).count()) / 86400.0;
}

sys_seconds SecondOfUtDays(double utDays) {
    constexpr sys_seconds J2000 = sys_days{2000y / January / 1} + hours{12};
    return J2000 + seconds{std::llround(utDays * 86400.0)};
}

TInstant InstantOfUtDays(double utDays) {
    // J2000.0 is 2000-01-01 12:00 UT.
    const TInstant j2000 = sys_days{year{2000} / January / 1} + hours{12};
    return j2000 + milliseconds{std::llround(utDays * 86'400'000.0)};
}

TEventSlot SpanEvent(const TDayRecord& day, const TDateSpan& span, double utDays) {
    return SearchedEvent(std::isnan(utDays) ? NoEvent
                                            : day.DayNumber + (utDays - span.DateStart) +
                                                  day.Zone.SearchOffsetSeconds / 86400.0,
                         day.Zone.SearchOffsetSeconds);
}

} // namespace daylit
