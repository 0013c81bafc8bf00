// Instants written as a local date-time with its offset from UTC.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace daylit {

inline constexpr std::string_view InstantForm =
    "a date-time with its offset, YYYY-MM-DDTHH:MM:SS+HH:MM (or Z for UTC), such as "
    "2024-06-21T22:30:00+02:00";

// "2024-06-21T22:30:00+02:00", "2024-06-21T20:30:00Z"; seconds may be left out. The date
// lies from 1601 to 9999 and the offset within a day.
std::optional<std::chrono::sys_seconds> ParseInstant(std::string_view text);

// The instant on a clock the offset (seconds east of UTC) from UTC, seconds dropped:
// "2024-06-21T22:30:00+02:00".
std::string InstantText(std::chrono::sys_time<std::chrono::milliseconds> instant, int utcOffset);

// A span of time as hours and minutes, "2 h 05 min", or "45 s" under a minute.
std::string DurationWordsText(std::chrono::seconds span);

} // namespace daylit
