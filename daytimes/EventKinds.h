// The nine events of a day, named once: their order (the window's result labels and the
// command's columns), their names in the command's CSV and JSON, their captions in its text,
// and the altitude of the Sun that each one marks.
#pragma once

#include "DS03SUN.h"

#include <array>
#include <string_view>

namespace daylit {

struct TEventKind {
    std::string_view Name;
    std::string_view Caption;
    double TSunEvents::*Field;
    double Altitude; // degrees; noon marks the highest altitude instead, and has none
};
extern const std::array<TEventKind, 9> EventKinds;

} // namespace daylit
