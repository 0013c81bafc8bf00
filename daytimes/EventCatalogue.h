// Every event a model's days can hold, numbered in one list that --events, wait, the calendar
// and the next event share: the Sun's events (EventKinds) first, then the periods (PeriodKinds;
// a period comes at its start), then the model's value columns. Only this file decodes the
// numbers.
#pragma once

#include "DayModel.h"
#include "DayRecord.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace daylit {

// Where a numbered event lives in a record.
enum class TEventSource { Sun, Period, Value };
struct TEventPlace {
    TEventSource Source;
    std::size_t Index; // into EventKinds, PeriodKinds or the model's value columns
};

TEventPlace EventPlaceOf(std::size_t kind);

// The number of the event of the model's value column at the index.
std::size_t ValueEventKind(std::size_t column);

// The name of a numbered event: "sunrise", "moonrise".
std::string_view EventName(const TDayModel& model, std::size_t kind);

// The date's event of the kind and a second one of it, either empty; of a period, its start.
std::array<TEventSlot, 2> EventsOfKind(const TDayRecord& day, std::size_t kind);

} // namespace daylit
