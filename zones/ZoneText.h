// Fixed offsets from UTC as "±HH:MM" text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace daylit {

// A fixed offset from UTC in whole minutes, east positive.
struct TZone {
    int Minutes = 0;
};

inline constexpr int WestmostZoneMinutes = -12 * 60;
inline constexpr int EastmostZoneMinutes = 14 * 60;

// "+10:00", "-03:30", "+05:45": a sign, two-digit hours, a colon and two-digit minutes
// (00 to 59), from -12:00 to +14:00. "-00:00" is UTC.
std::optional<TZone> ParseZone(std::string_view text);

// The zone as "±HH:MM"; UTC is "+00:00".
std::string ZoneText(TZone zone);

// The zone as the solar search takes it: days east of UTC.
double ZoneOffsetDays(TZone zone);

} // namespace daylit
