#include "EventTime.h"

#include <cmath>
#include <cstdio>

namespace daylit {

namespace {
constexpr double MillisecondsPerDay = 86400000.0;
}

TRoundedTime RoundToMilliseconds(double dayNumber) {
    if (!std::isfinite(dayNumber)) {
        return {0.0, 0};
    }
    // nearbyint rounds half to even in the default rounding mode.
    const double milliseconds = std::nearbyint(dayNumber * MillisecondsPerDay);
    if (!std::isfinite(milliseconds)) {
        return {0.0, 0}; // the product overflowed
    }
    // Whole milliseconds below 2^53 divide exactly as integers, as fmod would give them, and
    // several times faster: every event of every row comes here.
    if (std::abs(milliseconds) < 9.0e15) {
        const auto whole = static_cast<long long>(milliseconds);
        const long long perDay = 86'400'000;
        long long ofDay = whole % perDay;
        if (ofDay < 0) {
            ofDay += perDay;
        }
        const long long day = (whole - ofDay) / perDay; // exact: ofDay makes it a multiple
        return {static_cast<double>(day), static_cast<long>(ofDay)};
    }
    double ofDay = std::fmod(milliseconds, MillisecondsPerDay);
    if (ofDay < 0.0) {
        ofDay += MillisecondsPerDay;
    }
    return {(milliseconds - ofDay) / MillisecondsPerDay, static_cast<long>(ofDay)};
}

std::string EventTimeText(double dayNumber, std::string_view timeSeparator) {
    const long ofDay = RoundToMilliseconds(dayNumber).MillisecondOfDay;
    char hours[4];
    char minutes[4];
    std::snprintf(hours, sizeof hours, "%02ld", ofDay / 3600000 % 24);
    std::snprintf(minutes, sizeof minutes, "%02ld", ofDay / 60000 % 60);
    std::string text = hours;
    text.append(timeSeparator);
    text.append(minutes);
    return text;
}

} // namespace daylit
