// The next of the day's events after an instant, from the dates' records.
#pragma once

#include "DayModel.h"
#include "DayTime.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace daylit {

struct TUpcomingEvent {
    std::size_t Kind = 0; // as NextEvent's kinds
    TInstant At;
    TEventTime Time; // on the clock in force at the instant
};

// The first of the chosen events after the instant; nothing when none comes within the 366 days
// after it, or before the end of 9999-12-31, after which no date can be written. Kinds index
// EventKinds, then past its end PeriodKinds (a period comes at its start), then past that the
// model's value columns (those of kind Event only).
std::optional<TUpcomingEvent> NextEvent(const TPlace& place, const TDayModel& model,
                                        std::chrono::sys_seconds after,
                                        const std::vector<std::size_t>& kinds);

// The name of such a kind: "sunrise", "moonrise".
std::string_view EventName(const TDayModel& model, std::size_t kind);

} // namespace daylit
