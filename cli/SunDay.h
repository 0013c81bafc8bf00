// One place's sun times for one calendar date, and how each event time reads.
#pragma once

#include "DS03SUN.h"
#include "EventKinds.h"
#include "PlaceZone.h"
#include "ZoneText.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace daylit {

// A place as the user gave it: the coordinates' own texts are echoed in CSV output.
struct TPlace {
    std::string Name; // empty for a place given by --lat/--lon
    std::string LatitudeText;
    std::string LongitudeText;
    double Latitude = 0.0;
    double Longitude = 0.0;
    TPlaceZone Zone;
};

struct TSunDay {
    std::chrono::year_month_day Date;
    double DayNumber = 0.0; // the date at 00:00
    TSunEvents Events{};    // local day numbers in the offset the date was searched with
    TDayZone Zone;
    double HighestAltitude = 0.0; // degrees, at the Noon sample
    // The Sun stays at or above the sunrise altitude for the whole date (polar day), or even
    // its highest sample stays below it (polar night).
    bool PolarDay = false;
    bool PolarNight = false;
};

TSunDay ComputeSunDay(const TPlace& place, std::chrono::year_month_day date);

// An event time as the command shows it. All parts come from one millisecond rounding, so the
// clock text, the day offset and the date-time always agree.
struct TEventTime {
    std::string Clock;                     // "HH:MM"
    int DayOffset = 0;                     // whole days from the requested date
    std::chrono::year_month_day LocalDate; // the calendar date the event falls on
    long MillisecondOfDay = 0;
    int UtcOffset = 0; // seconds: the offset in force at the event
};

// An event of the day on the clock in force at its instant (on a date the clocks change, an
// event before the change shows in the old offset). Nothing for NoEvent.
std::optional<TEventTime> EventTimeOf(double dayNumber, const TSunDay& day);

// The instant of a local day number searched with the offset (seconds east of UTC).
std::chrono::sys_time<std::chrono::milliseconds> InstantOf(double dayNumber, int utcOffset);

// "2002-10-04T05:29:30+10:00": seconds kept, milliseconds dropped; in the event's own offset,
// or in the zone given.
std::string LocalDateTimeText(const TEventTime& time);
std::string LocalDateTimeText(const TEventTime& time, TZone zone);
// The same appended to text, from the texts of the event's local date and of the zone, which a
// long table writes for every event and so computes once.
void AppendLocalDateTime(std::string& text, const TEventTime& time, std::string_view dateText,
                         std::string_view zoneText);

// The same instant in UTC as iCalendar writes it: "20021003T192930Z".
std::string UtcStampText(const TEventTime& time);
std::string UtcStampText(const TEventTime& time, TZone zone);

// Leaves out the events that no four-digit date can write: those whose local date or UTC
// instant falls after 9999-12-31. Returns how many were left out.
int DropEventsPastLastDate(TSunDay& day);

// "(+1 day)", "(-1 day)", "(+2 days)"; empty for the requested date.
std::string DayOffsetNote(int dayOffset);

} // namespace daylit
