#include "ZoneText.h"

#include "DecimalText.h"
#include "TextJoin.h"

#include <cstdlib>

namespace daylit {

std::optional<TZone> ParseZone(std::string_view text) {
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') {
        return std::nullopt;
    }
    const auto hours = ParseCount(text.substr(1, 2));
    const auto minutes = ParseCount(text.substr(4, 2));
    if (!hours || !minutes || *minutes > 59) {
        return std::nullopt;
    }
    const int magnitude = *hours * 60 + *minutes;
    const int offset = text[0] == '-' ? -magnitude : magnitude;
    if (offset < WestmostZoneMinutes || offset > EastmostZoneMinutes) {
        return std::nullopt;
    }
    return TZone{offset};
}

std::string ZoneText(TZone zone) {
    // Laid out whole: every date-time of a long range writes its offset.
    const int magnitude = std::abs(zone.Minutes);
    const int hours = magnitude / 60;
    const int minutes = magnitude % 60;
    const char text[] = {zone.Minutes < 0 ? '-' : '+',
                         static_cast<char>('0' + hours / 10 % 10),
                         static_cast<char>('0' + hours % 10),
                         ':',
                         static_cast<char>('0' + minutes / 10),
                         static_cast<char>('0' + minutes % 10)};
    return {text, sizeof text};
}

// One division of exact integers, so every way of writing the same offset gives the same
// double (10/24 and 600/1440 are both the nearest double to 5/12).
double ZoneOffsetDays(TZone zone) {
    return zone.Minutes / 1440.0;
}

} // namespace daylit
