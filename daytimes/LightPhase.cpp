/*
 * Maps each light phase to its lower-case name and back through one table, and sorts an altitude
 * in degrees into a phase by testing falling thresholds.
 */
#include "LightPhase.h"

#include "DS03SUN.h"

#include <array>
#include <utility>

namespace daylit {

namespace {

constexpr std::array<std::pair<std::string_view, TPhase>, 5> Phases = {{
    {"day", TPhase::Day},
    {"civil", TPhase::Civil},
    {"nautical", TPhase::Nautical},
    {"astronomical", TPhase::Astronomical},
    {"night", TPhase::Night},
}};

} // namespace

std::string_view LightPhaseName(TPhase phase) {
    for (const auto& [name, value] : Phases) {
        if (value == phase) {
            return name;
        }
    }
    return {};
}

// The match is exact and case-sensitive, so "Day" gives nothing.
std::optional<TPhase> ParsePhase(std::string_view name) {
    for (const auto& [text, value] : Phases) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

// The first threshold reached wins: -7 fails the sunrise and civil tests and is Nautical. NaN
// fails every comparison and gives Night.
TPhase PhaseOf(double altitude) {
    return altitude >= SunriseAltitude        ? TPhase::Day
           : altitude >= CivilAltitude        ? TPhase::Civil
           : altitude >= NauticalAltitude     ? TPhase::Nautical
           : altitude >= AstronomicalAltitude ? TPhase::Astronomical
                                              : TPhase::Night;
}

} // namespace daylit
