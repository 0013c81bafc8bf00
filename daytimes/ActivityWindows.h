// Named activity windows: periods of the date between two of the Sun's crossings, each end moved
// by whole minutes, as the shooting hours run from half an hour before sunrise to half an hour
// after sunset. A model's days carry the windows asked for as period values, after its own.
#pragma once

#include "DayModel.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daylit {

// One end of a window: a crossing of the Sun's plus minutes.
struct TWindowEnd {
    // One of EventKinds; where none marks the crossing, a rise or a set of the Sun's centre
    // through Altitude.
    std::optional<std::size_t> Event;
    double Altitude = 0.0;
    bool Rising = true;
    int Minutes = 0;
};

struct TWindowDefinition {
    std::string Name;    // CSV columns NAME_start and NAME_end, JSON member, --windows
    std::string Caption; // text and calendar
    TWindowEnd Start;
    TWindowEnd End;
};

// The most minutes a window's end may lie from its event: a day.
inline constexpr int MostWindowMinutes = 1440;
inline constexpr int DefaultShootingBeforeMinutes = -30;
inline constexpr int DefaultShootingAfterMinutes = 30;

// The windows known by name, the shooting hours' ends moved by these minutes from sunrise and
// sunset.
std::vector<TWindowDefinition>
BuiltInWindows(int shootingStartMinutes = DefaultShootingBeforeMinutes,
               int shootingEndMinutes = DefaultShootingAfterMinutes);

// A window the user defines, "fishing=sunrise-60..sunrise+90"; throws std::invalid_argument
// saying what is wrong (the name, an event or the minutes).
TWindowDefinition ParsedWindow(std::string_view text);

// The date's window from the date's crossings that start and end it, each moved by its minutes
// (so that it may fall on the date before or after): the one that begins in the date, or if none
// does, the end of one that began before it, with the end in the date of one that began the date
// before.
TDayPeriod WindowPeriod(const TEventPair& starts, const TEventPair& ends, int startMinutes,
                        int endMinutes);

// The model's records with the windows' periods appended as values (TValueKind::Period), in the
// order given. The model must search each whole date: throws std::invalid_argument otherwise.
std::shared_ptr<const TDayModel> WithWindows(std::shared_ptr<const TDayModel> model,
                                             std::vector<TWindowDefinition> windows);

} // namespace daylit
