/*
 * Converts between calendar dates and solar day numbers by counting whole days from one epoch.
 */
#include "CalendarDay.h"

#include "DS03SUN.h"

#include <cmath>

namespace daylit {

namespace {
using namespace std::chrono;
constexpr sys_days DateTimeEpoch = sys_days{1899y / December / 30};
} // namespace

double DateTimeOfDate(year_month_day date) {
    return static_cast<double>((sys_days{date} - DateTimeEpoch).count());
}

double DayNumberOfDate(year_month_day date) {
    return DayNumber(DateTimeOfDate(date));
}

year_month_day DateOfDayNumber(double dayNumber) {
    // Adding 36525 undoes DayNumber's shift: day number 1.75 gives 36526, which is 2000-01-01.
    const auto wholeDays = static_cast<int>(std::floor(dayNumber + 36525.0));
    return year_month_day{DateTimeEpoch + days{wholeDays}};
}

} // namespace daylit
