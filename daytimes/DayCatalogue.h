// The catalogue of what a model's days carry. Its fields: every value of a record, the Sun's and
// the bodies' alike, as named fields in the order of the CSV's columns (with, among them, the few
// members only nested formats write), each saying where in the record it lies; writers resolve
// them once a run and read every record by them. Its events: one
// numbering that --events, wait, the calendar and the next event share, the Sun's events
// (EventKinds) first, then the periods (PeriodKinds; a period comes at its start), then the
// model's value columns; only this file decodes the numbers.
#pragma once

#include "DayModel.h"
#include "DayRecord.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daylit {

enum class TFieldSource {
    EventClock,        // Index into the Sun's events: the event's clock
    EventDateTime,     // the same event's local date and time
    AlsoDateTime,      // a second event of the kind on the date
    PolarDay,          // a flag
    PolarNight,        // a flag
    UtcOffset,         // the offset the date is searched with
    DayLength,         // a duration
    NoonAltitude,      // degrees
    LowestAltitude,    // degrees
    Period,            // Index into PeriodKinds: its start and end
    ModelName,         // the model that computed the day
    CrossingClock,     // Index: 2 per extra altitude, its rise then its set
    Value,             // Index into the values: a number, a text or a flag
    ValueClock,        // an event value's clock
    ValueDateTime,     // its local date and time
    ValueAlsoDateTime, // a second event of it on the date
    // The angle an event carries (TDayField::Angle), of the same events as the clocks and
    // date-times above: the Sun's, its second ones, the extra altitudes' crossings, the values'
    // and their second ones.
    EventAngle,
    AlsoAngle,
    CrossingAngle,
    ValueAngle,
    ValueAlsoAngle,
    // A period value's start and end, each as a local date and time: CSV's columns of the
    // windows, after every other.
    ValueStart,
    ValueEnd,
};

struct TDayField {
    std::string Name; // the CSV column
    TFieldSource Source;
    std::size_t Index = 0;
    // A CSV column; the altitudes and the periods are members only of the formats that nest.
    bool Column = true;
    // The text's and the calendar's words for it, where the catalogue gives them: "Rise at -10°".
    std::string Caption = {};
    TEventAngle Angle = TEventAngle::None; // of an angle's field
};

// "azimuth", "altitude": the angle as field names carry it.
std::string_view AngleName(TEventAngle angle);

// The fields of days read by the traits, with the crossings of the extra altitudes and the values
// beyond the Sun's. Second events come after them, and the events' angles (on a model that
// searches whole dates), then the values that come after all (TValueColumn::AfterAll), each with
// its own, so that every earlier column keeps its place for readers made before them.
std::vector<TDayField> DayFields(const TModelTraits& model, const std::vector<double>& altitudes,
                                 const std::vector<TValueColumn>& values);

// The crossing a CrossingClock field's index names in the record; nothing where the record has
// none (a model that does not search the whole date, a date the clocks skip).
const TEventSlot* CrossingOf(const TDayRecord& day, std::size_t index);

// What a crossing of an extra altitude carries.
inline constexpr TEventAngle AltitudeCrossingAngle = TEventAngle::Azimuth;

// The DayFields of the extra altitudes' crossings alone, each altitude's rise then its set.
std::vector<TDayField> CrossingFields(const std::vector<double>& altitudes);

// Where a numbered event lives in a record.
enum class TEventSource { Sun, Period, Value };
struct TEventPlace {
    TEventSource Source;
    std::size_t Index; // into EventKinds, PeriodKinds or the model's value columns
    bool End = false;  // a period's end rather than its start
};

TEventPlace EventPlaceOf(std::size_t kind);

// The number of the event of the model's value column at the index.
std::size_t ValueEventKind(std::size_t column);

// How many event numbers there are with these value columns, the non-events among them included.
std::size_t EventNumberCount(const std::vector<TValueColumn>& values);

bool IsPeriodKind(std::size_t kind);

// The number of the named event, "sunrise", "golden_hour" or "moonrise"; nothing for a name that
// is none of them.
std::optional<std::size_t> EventKindNamed(std::string_view name,
                                          const std::vector<TValueColumn>& values);

// The number of the end of the named period, "golden_hour_end" or "shooting_hours_end": only wait
// takes these numbers; nothing for a name that is none of them.
std::optional<std::size_t> PeriodEndKindNamed(std::string_view name,
                                              const std::vector<TValueColumn>& values);

// The name of a numbered event: "sunrise", "moonrise", "shooting_hours_end".
std::string EventName(const TDayModel& model, std::size_t kind);

// The angle a numbered event carries; none for a period's.
TEventAngle EventAngleOf(std::size_t kind, const std::vector<TValueColumn>& values);

// The date's event of the kind and a second one of it, either empty; of a period, its start; of a
// period's end, its end and the end in the date of the one that began the date before.
std::array<TEventSlot, 2> EventsOfKind(const TDayRecord& day, std::size_t kind);

} // namespace daylit
