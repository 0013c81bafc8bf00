#include "DisplayText.h"

#include <cmath>
#include <cstdio>

namespace daylit {

namespace {
constexpr double MillisecondsPerDay = 86400000.0;
}

std::string EventTimeText(double dayNumber, std::string_view timeSeparator) {
    double milliseconds = 0.0;
    if (std::isfinite(dayNumber)) {
        // nearbyint rounds half to even in the default rounding mode.
        milliseconds = std::fmod(std::nearbyint(dayNumber * MillisecondsPerDay), MillisecondsPerDay);
        if (!std::isfinite(milliseconds)) {
            milliseconds = 0.0; // the product overflowed
        } else if (milliseconds < 0.0) {
            milliseconds += MillisecondsPerDay;
        }
    }
    const auto ofDay = static_cast<long>(milliseconds);
    char hours[4];
    char minutes[4];
    std::snprintf(hours, sizeof hours, "%02ld", ofDay / 3600000 % 24);
    std::snprintf(minutes, sizeof minutes, "%02ld", ofDay / 60000 % 60);
    std::string text = hours;
    text.append(timeSeparator);
    text.append(minutes);
    return text;
}

std::string WholeNumberText(double value) {
    double rounded = std::nearbyint(value);
    if (rounded == 0.0) {
        rounded = 0.0; // drops the sign of -0
    }
    char text[320];
    std::snprintf(text, sizeof text, "%.0f", rounded);
    return text;
}

} // namespace daylit
