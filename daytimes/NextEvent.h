// The next of the day's events after an instant, from the dates' records.
#pragma once

#include "DayModel.h"
#include "DayTime.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

namespace daylit {

struct TUpcomingEvent {
    std::size_t Kind = 0; // as NextEvent's kinds
    TInstant At;
    TEventTime Time; // on the clock in force at the instant
};

// The first of the chosen events after the instant; nothing when none comes within the 366 days
// after it, or before the end of 9999-12-31, after which no date can be written. Kinds are
// numbered as DayCatalogue.h numbers them (a period comes at its start).
std::optional<TUpcomingEvent> NextEvent(const TPlace& place, const TDayModel& model,
                                        std::chrono::sys_seconds after,
                                        const std::vector<std::size_t>& kinds);

} // namespace daylit
