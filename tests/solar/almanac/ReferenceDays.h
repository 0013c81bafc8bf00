// Place-days with Astronomy Engine's event times (written by generate-reference.js), and the
// almanac model's times for the same place-days, event by event.
#pragma once

#include <array>
#include <chrono>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace daylit::almanac {

struct TReferenceEvent {
    std::string_view Name;
    double Altitude; // the threshold; NaN for noon
    bool Rising;
};

// In the reference file's column order.
extern const std::array<TReferenceEvent, 9> ReferenceEvents;

struct TReferenceDay {
    std::string Name;
    double Latitude = 0.0;
    double Longitude = 0.0;
    std::string Date;
    int ZoneMinutes = 0;
    std::array<double, 9> Times{}; // universal-time days from J2000.0, NaN where none
    bool PolarDay = false;
    bool PolarNight = false;
};

// Throws std::runtime_error naming the line for anything it cannot read.
std::vector<TReferenceDay> ReadReferenceDays(std::istream& in);

// A date as YYYY-MM-DD; throws std::runtime_error if it is not one.
std::chrono::year_month_day ParseDate(const std::string& text);

// An ISO 8601 UTC time (YYYY-MM-DDTHH:MM:SS.sssZ) in universal-time days from J2000.0; NaN for
// an empty text. Throws std::runtime_error for anything else.
double ParseUtc(const std::string& text);

struct TModelDay {
    std::array<double, 9> Times{};
    // Per event: the day's highest or lowest altitude comes within half a degree of the
    // threshold, where a small error in altitude moves the time a long way.
    std::array<bool, 9> Grazing{};
    bool PolarDay = false;
    bool PolarNight = false;
};

TModelDay ModelDay(const TReferenceDay& day);

} // namespace daylit::almanac
