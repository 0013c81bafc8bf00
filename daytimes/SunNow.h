// The Sun at one instant at a place: where it stands, the light it gives, and the events to
// come.
#pragma once

#include "SunDay.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace daylit {

// The light of the moment, by the altitude thresholds of the day's events.
enum class TPhase { Day, Civil, Nautical, Astronomical, Night };

// "day", "civil", "nautical", "astronomical", "night".
std::string_view PhaseName(TPhase phase);
std::optional<TPhase> ParsePhase(std::string_view name);

// Day at or above the sunrise altitude; civil, nautical or astronomical twilight at or above
// -6, -12 or -18 degrees; night below.
TPhase PhaseOf(double altitude);

struct TSunNow {
    int UtcOffset = 0; // seconds: the offset in force at the instant
    double Altitude = 0.0;
    double Azimuth = 0.0;
    TPhase Phase = TPhase::Night;
};

// The Sun at the instant. The window model evaluates it as the day's search does: at the local
// day number in the offset in force, with that offset; the almanac model at universal time, with
// day from the sunrise altitude for the observer's height.
TSunNow SunAt(const TPlace& place, std::chrono::sys_seconds instant, const TSunModel& model);

struct TUpcomingEvent {
    std::size_t Kind = 0; // index into EventKinds
    std::chrono::sys_time<std::chrono::milliseconds> Instant;
    TEventTime Time; // on the clock in force at the instant
};

// The first of the chosen events (indexes into EventKinds) after the instant, from the
// dates' searches; nothing when none comes within the 366 days after it.
std::optional<TUpcomingEvent> NextEvent(const TPlace& place, const TSunModel& model,
                                        std::chrono::sys_seconds after,
                                        const std::vector<std::size_t>& kinds);

} // namespace daylit
