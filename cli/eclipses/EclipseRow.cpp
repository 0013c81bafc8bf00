/*
 * Looks up an eclipse kind's machine name and its caption in one shared table.
 */
#include "EclipseRow.h"

#include <array>
#include <cstddef>

namespace daylit {

namespace {

struct TKindWords {
    std::string_view Name;
    std::string_view Caption;
};

// Indexed by the enumerator's value, so the entries must keep the order of TEclipseKind:
// LunarTotal is 2 and takes the third entry. A new kind needs its entry at the same position.
constexpr std::array<TKindWords, 6> KindWords{{
    {"lunar_penumbral", "Penumbral lunar eclipse"},
    {"lunar_partial", "Partial lunar eclipse"},
    {"lunar_total", "Total lunar eclipse"},
    {"solar_partial", "Partial solar eclipse"},
    {"solar_annular", "Annular solar eclipse"},
    {"solar_total", "Total solar eclipse"},
}};

} // namespace

std::string_view EclipseKindName(TEclipseKind kind) {
    return KindWords[static_cast<std::size_t>(kind)].Name;
}

std::string_view EclipseKindCaption(TEclipseKind kind) {
    return KindWords[static_cast<std::size_t>(kind)].Caption;
}

} // namespace daylit
