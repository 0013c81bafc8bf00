// The writers of daylit now: the Sun (and the Moon) at a moment and what comes next, one format
// each.
#pragma once

#include "DayModel.h"
#include "DayModel.h"
#include "NextEvent.h"
#include "Place.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <string_view>

namespace daylit {

// The Moon's next rise and set, when the model has the Moon.
struct TMoonNext {
    std::optional<TUpcomingEvent> Moonrise;
    std::optional<TUpcomingEvent> Moonset;
};

// What daylit now found, for a writer.
struct TNowReading {
    const TPlace& Place;
    std::chrono::sys_seconds Now;
    TSunNow Sun;
    std::optional<TBodyNow> Moon;
    TMoonNext MoonNext;
    std::optional<TUpcomingEvent> Next; // the Sun's next event
    const TModelTraits& Model;
};

void WriteNowText(const TNowReading& reading, std::ostream& out);
void WriteNowJson(const TNowReading& reading, std::ostream& out);

// Whether a year's search from the moment runs past 9999-12-31, after which no date can be
// written: then an event that does not come is none before 10000-01-01.
bool SearchEndsAtLastDate(std::chrono::sys_seconds now);

inline constexpr std::string_view PastLastDate = "10000-01-01";

} // namespace daylit
