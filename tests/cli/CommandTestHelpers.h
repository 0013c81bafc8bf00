// What the command's tests share besides running it: argument lists, and reading the times of
// its events back.
#pragma once

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The arguments followed by more.
inline std::vector<std::string> With(std::vector<std::string> arguments,
                                     const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The nine events as CSV columns and JSON members name them, in the command's order.
inline const std::array<std::string, 9> EventNames = {
    "astronomical_dawn", "nautical_dawn", "civil_dawn",       "sunrise", "noon", "sunset",
    "civil_dusk",        "nautical_dusk", "astronomical_dusk"};

// The almanac model's last CSV columns, a second event of each kind on the date, and their
// fields on a date without any.
inline const std::string AlsoColumns =
    ",astronomical_dawn_also,nautical_dawn_also,civil_dawn_also,sunrise_also,noon_also,"
    "sunset_also,civil_dusk_also,nautical_dusk_also,astronomical_dusk_also";
inline const std::string NoAlsoFields = ",,,,,,,,,";

// Then, after every other column, the angles of the Sun's events: the azimuth of each crossing
// and the altitude at noon, then the same of the second events.
inline const std::string AngleColumns =
    ",astronomical_dawn_azimuth,nautical_dawn_azimuth,civil_dawn_azimuth,sunrise_azimuth,"
    "noon_altitude,sunset_azimuth,civil_dusk_azimuth,nautical_dusk_azimuth,"
    "astronomical_dusk_azimuth,astronomical_dawn_also_azimuth,nautical_dawn_also_azimuth,"
    "civil_dawn_also_azimuth,sunrise_also_azimuth,noon_also_altitude,sunset_also_azimuth,"
    "civil_dusk_also_azimuth,nautical_dusk_also_azimuth,astronomical_dusk_also_azimuth";
inline constexpr std::size_t SunAngleColumnCount = 18;

// A CSV row without its last `count` fields: the columns before the angles, to compare with what
// came before them.
inline std::string WithoutLastFields(std::string row, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        row.erase(row.rfind(','));
    }
    return row;
}

// Seconds after midnight of an event's time, "05:29" or "05:29:51".
inline int ClockSeconds(const std::string& clock) {
    const int seconds = clock.size() > 5 ? std::stoi(clock.substr(6, 2)) : 0;
    return std::stoi(clock.substr(0, 2)) * 3600 + std::stoi(clock.substr(3, 2)) * 60 + seconds;
}

// The time to the second as the text table shows it: rounded to the minute, half up.
inline std::string MinuteText(const std::string& clock) {
    const int minute = (ClockSeconds(clock) + 30) / 60 % 1440;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
    return text;
}

// Seconds since 1970 of an event's local date-time with its offset,
// "2024-05-01T05:27:14+12:00".
inline long long InstantOf(const std::string& datetime) {
    using namespace std::chrono;
    const auto number = [&](std::size_t at, std::size_t length) {
        return std::stoi(datetime.substr(at, length));
    };
    const year_month_day date{year{number(0, 4)}, month(unsigned(number(5, 2))),
                              day(unsigned(number(8, 2)))};
    const int sign = datetime.at(19) == '-' ? -1 : 1;
    const long long offset = sign * (number(20, 2) * 3600LL + number(23, 2) * 60LL);
    return sys_seconds{sys_days{date}}.time_since_epoch().count() +
           ClockSeconds(datetime.substr(11, 8)) - offset;
}

// "2025-01-13T22:27:38+00:00" as Unix seconds.
inline long long UnixSeconds(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, oh = 0, om = 0;
    char sign = '+';
    EXPECT_EQ(std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d%c%d:%d", &y, &mo, &d, &h, &mi, &s, &sign,
                          &oh, &om),
              9)
        << text;
    using namespace std::chrono;
    const minutes offset = (sign == '-' ? -1 : 1) * (hours{oh} + minutes{om});
    const sys_seconds instant =
        sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} - offset;
    return static_cast<long long>(instant.time_since_epoch().count());
}
