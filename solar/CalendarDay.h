// Calendar dates as the day numbers the solar search takes, and back.
#pragma once

#include <chrono>

namespace daylit {

// Days from 1899-12-30 00:00 to the date at 00:00 (the calendar date-time of that date).
double DateTimeOfDate(std::chrono::year_month_day date);

// The day number of the date at 00:00.
double DayNumberOfDate(std::chrono::year_month_day date);

// The calendar date on which a day number falls (its whole part rounded down).
std::chrono::year_month_day DateOfDayNumber(double dayNumber);

} // namespace daylit
