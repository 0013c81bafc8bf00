// Calendar dates as "YYYY-MM-DD" text.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace daylit {

inline constexpr std::chrono::year FirstCalendarYear{1601};
inline constexpr std::chrono::year LastCalendarYear{9999};

// A real date written "YYYY-MM-DD" with a year from 1601 to 9999.
std::optional<std::chrono::year_month_day> ParseDate(std::string_view text);

// "YYYY-MM-DD".
std::string DateText(std::chrono::year_month_day date);

} // namespace daylit
