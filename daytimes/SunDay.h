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
#include <vector>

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

// Which model computes the times: the window's own (sampled every 30 seconds at local time), or
// the almanac model (the Sun's apparent place at universal time, events to the second, each on
// the local date it falls on).
enum class TModelKind { Almanac, Window };

struct TSunModel {
    TModelKind Kind = TModelKind::Almanac;
    double ElevationMetres = 0.0;  // the observer's height above the terrain (almanac only)
    std::vector<double> Altitudes; // extra altitudes (degrees) to report rise and set at
};

// "6", "-10", "0.5": an extra altitude as column and field names carry it.
std::string AltitudeName(double degrees);

// "almanac" or "window", as outputs name the model.
std::string_view ModelName(TModelKind kind);

// A period of the day as local day numbers, NoEvent where it is not in the date.
struct TDayPeriod {
    double Start = NoEvent;
    double End = NoEvent;
};

// What the almanac model adds to a day. The window model leaves it empty.
struct TAlmanacExtras {
    TSunEvents Also{};            // a second event of a kind on the same date, or NoEvent
    double NoonAltitude = 0.0;    // degrees at the upper transit; NaN if none in the date
    double LowestAltitude = 0.0;  // degrees at the lower transit; NaN if none in the date
    double DayLength = 0.0;       // days with the Sun's upper edge above the horizon
    TDayPeriod MorningBlueHour;   // the Sun between -6 and -4 degrees
    TDayPeriod MorningGoldenHour; // the Sun between -4 and +6 degrees
    TDayPeriod EveningGoldenHour;
    TDayPeriod EveningBlueHour;
    std::vector<TDayPeriod> AltitudeCrossings; // rise (Start) and set (End), per extra altitude
};

struct TSunDay {
    std::chrono::year_month_day Date;
    TModelKind Model = TModelKind::Window;
    std::optional<TAlmanacExtras> Almanac;
    double DayNumber = 0.0; // the date at 00:00
    TSunEvents Events{};    // local day numbers in the offset the date was searched with
    TDayZone Zone;
    double HighestAltitude = 0.0; // degrees, at the Noon sample
    // The Sun stays at or above the sunrise altitude for the whole date (polar day), or even
    // its highest sample stays below it (polar night).
    bool PolarDay = false;
    bool PolarNight = false;
};

TSunDay ComputeSunDay(const TPlace& place, std::chrono::year_month_day date,
                      const TSunModel& model = {TModelKind::Window, 0.0, {}});

// The almanac model's periods of the day, by their names in JSON and --events.
struct TPeriodKind {
    std::string_view Name;
    std::string_view Caption;
    TDayPeriod TAlmanacExtras::*Field;
};
extern const std::array<TPeriodKind, 4> PeriodKinds;

// An event time as the command shows it. All parts come from one millisecond rounding, so the
// clock text, the day offset and the date-time always agree.
struct TEventTime {
    std::string Clock;                     // "HH:MM"; "HH:MM:SS" in the almanac model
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

// The clock as text shows it: the window's "HH:MM" as it is; the almanac model's seconds rounded
// to the minute, half up, which can carry the time into the next day.
struct TMinuteClock {
    std::string Clock;
    int DayOffset = 0;
};
TMinuteClock MinuteClockOf(const TEventTime& time, const TSunDay& day);

// "HH:MM:SS" for a duration in days (24:00:00 for a whole day).
std::string DurationText(double days);

// Leaves out the events (and the almanac model's periods, second events and crossings of extra
// altitudes) that no four-digit date can write: those whose local date or UTC
// instant falls after 9999-12-31. Returns how many were left out.
int DropEventsPastLastDate(TSunDay& day);

// "(+1 day)", "(-1 day)", "(+2 days)"; empty for the requested date.
std::string DayOffsetNote(int dayOffset);

} // namespace daylit
