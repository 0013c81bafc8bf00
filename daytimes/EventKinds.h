// The nine events of a day, named once: their order (the window's result labels and the
// command's columns), their names in the command's CSV and JSON, their captions in its text,
// the altitude of the Sun that each one marks and the angle of the Sun that each one carries.
#pragma once

#include "DS03SUN.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace daylit {

// Which angle of its body an event carries: the azimuth of the body's centre where it rises or
// sets through an altitude, its altitude where it transits.
enum class TEventAngle { None, Azimuth, Altitude };

struct TEventKind {
    std::string_view Name;
    std::string_view Caption;
    double TSunEvents::*Field;
    double Altitude; // degrees; noon marks the highest altitude instead, and has none
    TEventAngle Angle;
};
inline constexpr std::size_t EventKindCount = 9;

// Each kind's place in EventKinds, for code that picks out one event of a record.
enum TEventKindIndex : std::size_t {
    AstronomicalDawnKind,
    NauticalDawnKind,
    CivilDawnKind,
    SunriseKind,
    NoonKind,
    SunsetKind,
    CivilDuskKind,
    NauticalDuskKind,
    AstronomicalDuskKind,
};
extern const std::array<TEventKind, EventKindCount> EventKinds;

} // namespace daylit
