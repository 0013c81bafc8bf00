// An event of a day record as the command shows it: the wall-clock time, the offset in force and
// the rounding, all worked out here from the instant and the date's zone.
#pragma once

#include "DayRecord.h"
#include "ZoneText.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace daylit {

// All parts come from one rounding, so the clock text, the day offset and the date-time always
// agree.
struct TEventTime {
    std::string Clock;                     // "HH:MM", or "HH:MM:SS" for a model of whole seconds
    int DayOffset = 0;                     // whole days from the record's date
    std::chrono::year_month_day LocalDate; // the calendar date the event falls on
    long MillisecondOfDay = 0;
    int UtcOffsetSeconds = 0; // the offset in force at the event
};

// An event on the clock in force at its instant (on a date the clocks change, an event before the
// change shows in the old offset). Nothing for an empty slot.
std::optional<TEventTime> EventTimeOf(const TEventSlot& event, const TDayRecord& day);

// The clock as text shows it: "HH:MM" as it is for a model of minutes; a model's whole seconds
// rounded to the minute, half up, which can carry the time into the next day.
struct TMinuteClock {
    std::string Clock;
    int DayOffset = 0;
};
TMinuteClock MinuteClockOf(const TEventTime& time, const TDayRecord& day);

// "2002-10-04T05:29:30+10:00": seconds kept, milliseconds dropped; in the event's own offset,
// or in the zone given.
std::string LocalDateTimeText(const TEventTime& time);
std::string LocalDateTimeText(const TEventTime& time, TZone zone);
// "HH:MM:SS" of the event as its date-time writes it: its clock where that is to the second.
void AppendSecondClock(std::string& text, const TEventTime& time);
// The same appended to text, from the texts of the event's local date and of the zone, which a
// long table writes for every event and so computes once.
void AppendLocalDateTime(std::string& text, const TEventTime& time, std::string_view dateText,
                         std::string_view zoneText);

// The same instant in UTC as iCalendar writes it: "20021003T192930Z".
std::string UtcStampText(const TEventTime& time);
std::string UtcStampText(const TEventTime& time, TZone zone);

// The instant an event's local date-time writes, after its rounding to the second.
TInstant WrittenInstant(const TEventTime& time);

// Leaves out the events (and the periods, second events and crossings of extra altitudes) that
// no four-digit date can write: those whose local date or UTC instant falls after 9999-12-31.
// Returns how many were left out.
int DropEventsPastLastDate(TDayRecord& day);

// An event's angle as every format rounds it, in hundredths of a degree (an azimuth that rounds
// to 360.00 reads 0.00, north); nothing for an empty slot or an event that carries none.
// Inline: a CSV row asks it for a dozen angles.
inline std::optional<long> AngleHundredths(const TEventSlot& event) {
    if (!event || std::isnan(event->Angle)) {
        return std::nullopt;
    }
    // Half away from zero, as lround, without its call.
    const double scaled = event->Angle * 100.0;
    const auto hundredths = static_cast<long>(scaled < 0.0 ? scaled - 0.5 : scaled + 0.5);
    return hundredths == 36000 ? 0 : hundredths;
}
// "112.34", "-0.50": the hundredths as CSV and calendars write them.
void AppendAngleText(std::string& text, long hundredths);
// The same written at `at`, which has room for MaxAngleTextSize characters; returns the end of
// the text. For a writer that lays out many angles before it appends them at once.
inline constexpr std::size_t MaxAngleTextSize = 24; // a sign, a long's digits, ".", 2 decimals
char* WriteAngleText(char* at, long hundredths);
// The whole degrees text shows: "112", "-1", "0" for 359.50 and over.
long WholeDegrees(long hundredths);

// "HH:MM:SS" for a duration in days (24:00:00 for a whole day).
std::string DurationClockText(double days);

// "(+1 day)", "(-1 day)", "(+2 days)"; empty for the record's date.
std::string DayOffsetNote(int dayOffset);

// "6", "-10", "0.5": an extra altitude as column and field names carry it.
std::string AltitudeName(double degrees);

} // namespace daylit
