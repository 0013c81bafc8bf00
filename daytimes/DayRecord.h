// One place's day for one calendar date, as every writer and now/wait read it: events as
// instants in universal time with their kinds, the day's periods and values, and how the model
// that computed them wants them read.
#pragma once

#include "EventKinds.h"
#include "PlaceZone.h"

#include <array>
#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace daylit {

using TInstant = std::chrono::sys_time<std::chrono::milliseconds>;

// An event as a model found it.
struct TDayEvent {
    TInstant At; // universal time, to the millisecond
    // The same instant unrounded, as a day number on the clock the date was searched with. The
    // chart places its minute columns by it, so a time on a half minute falls where it always
    // has.
    double SearchDayNumber = 0.0;
    // The body's angle at the instant that the event's kind carries (TEventAngle), in degrees,
    // seen from the place without refraction: an azimuth east of true north, 0 to 360, or an
    // altitude. NaN where the model gives none.
    double Angle = std::numeric_limits<double>::quiet_NaN();
};
using TEventSlot = std::optional<TDayEvent>;

// One slot per kind, in the order of EventKinds.
using TDayEvents = std::array<TEventSlot, EventKindCount>;

// A period of the day; either end is empty where it is not in the date.
struct TDayPeriod {
    TEventSlot Start;
    TEventSlot End;
    // The end in the date of a period that began on the date before, also where the date starts
    // one of its own: a period across midnight is joined from the two dates' records by it.
    TEventSlot EarlierEnd;
};

// How a model's days are to be read. Writers and now/wait follow these, never which model it is.
struct TModelTraits {
    std::string_view Name; // "almanac", "window"
    // Each local date is searched over its own span, so no zone, however far from the place's
    // solar time, pushes an event out of the date's search; events are found to the second and
    // so their clocks are too, rounded (text's minutes rounded half up from them); the days can
    // carry TSunDetails (second events, periods, day length, extra altitudes); outputs name the
    // model, the window's being the default. Otherwise the window's own sampling around local
    // noon: "HH:MM" clocks with the seconds dropped, as the window shows its 30-second samples.
    bool SearchesWholeDate = false;
};

// The Sun's rise and set at an extra altitude the user asked for.
struct TAltitudeCrossings {
    double Degrees = 0.0;
    TDayPeriod Crossings; // rise (Start) and set (End)
};

// What a model that searches the whole date adds to the nine events.
struct TSunDetails {
    TDayEvents Also{};            // a second event of a kind on the same date
    double NoonAltitude = 0.0;    // degrees at the upper transit; NaN if none in the date
    double LowestAltitude = 0.0;  // degrees at the lower transit; NaN if none in the date
    double DayLength = 0.0;       // days with the Sun's upper edge above the horizon
    TDayPeriod MorningBlueHour;   // the Sun between -6 and -4 degrees
    TDayPeriod MorningGoldenHour; // the Sun between -4 and +6 degrees
    TDayPeriod EveningGoldenHour;
    TDayPeriod EveningBlueHour;
    std::vector<TAltitudeCrossings> AltitudeCrossings; // in the order asked for
};

// A value that a body (or a model) adds to the day beyond the Sun's: every writer shows it after
// the Sun's own, by the column that describes it, without knowing what it is. A period is a
// named window of the date, such as the shooting hours, with a start and an end.
enum class TValueKind { Event, Number, Text, Flag, Period };
// What a value means to a reader that draws it rather than writes it by name, as the chart does:
// its body's rising, setting, lit fraction or whole date above the horizon, or a principal phase.
enum class TValueRole {
    None,
    Rise,
    Set,
    Illumination,
    AlwaysUp,
    NewMoon,
    FirstQuarter,
    FullMoon,
    LastQuarter,
};
struct TValueColumn {
    TValueKind Kind = TValueKind::Number;
    std::string_view Name;    // CSV column and JSON member ("moonrise"); empty: text only
    std::string_view Caption; // the text table's caption ("Moonrise"); empty: data only
    std::string_view Heading; // a range's text heading, up to 7 characters; empty: none
    int Decimals = 0;         // of a number
    TValueRole Role = TValueRole::None;
    TEventAngle Angle = TEventAngle::None; // what an event carries
    // Its fields (its second event's and its angle's too) come after every other column, so
    // that the columns a run has without it keep their places with it.
    bool AfterAll = false;
};

// An event, with a second one of its kind on the same date.
struct TEventPair {
    TEventSlot First;
    TEventSlot Second;
};

// A number is NaN where it has no value on the date.
using TDayValue = std::variant<TEventPair, double, std::string, bool, TDayPeriod>;

struct TDayRecord {
    std::chrono::year_month_day Date;
    const TModelTraits* Model = nullptr;
    double DayNumber = 0.0; // the date at 00:00
    TDayZone Zone;
    TDayEvents Events{};
    double HighestAltitude = 0.0; // degrees, at noon
    // The Sun stays at or above the sunrise altitude for the whole date (polar day), or even
    // its highest point stays below it (polar night).
    bool PolarDay = false;
    bool PolarNight = false;
    // The clocks skip the whole date (as Samoa's skipped 2011-12-30): it has no span, no
    // events, no details and no values; writers say so in its place.
    bool Skipped = false;
    std::optional<TSunDetails> Details;
    // One per column of the model's ValueColumns, in that order.
    std::vector<TDayValue> Values;
};

// What every format says of a date the clocks skip.
extern const std::string_view SkippedDateNote;

// An event found as a day number on the clock the date was searched with (seconds east of
// UTC); nothing for NoEvent.
TEventSlot SearchedEvent(double dayNumber, int searchOffsetSeconds);

// The periods of the day, by their names in JSON and --events.
struct TPeriodKind {
    std::string_view Name;
    std::string_view Caption;
    TDayPeriod TSunDetails::*Field;
};
extern const std::array<TPeriodKind, 4> PeriodKinds;

} // namespace daylit
