/*
 * Reads reference days from CSV text and computes the same nine events from a TSunPath, so that
 * the two can be compared. ReadReferenceDays turns each row after the header into a day and throws
 * at the first one it cannot parse; ModelDay takes such a day and fills a matching result. Both
 * arrays of times follow the order of ReferenceEvents and count in UT days, with NaN for an event
 * that does not happen.
 */
#include "ReferenceDays.h"

#include "AlmanacSunPath.h"
#include "CsvCells.h"
#include "TimeScales.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace daylit::almanac {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double SunriseAltitude = -0.833;
constexpr double GrazingMargin = 0.5;

} // namespace

// The order is fixed twice over: the time columns of the CSV are read by position, and ModelDay
// takes sunrise and sunset from indices 4 and 5. Noon has no altitude, and its NaN marks it as a
// transit.
const std::array<TReferenceEvent, 9> ReferenceEvents{{
    {"noon", NaN, false},
    {"astronomical_dawn", -18.0, true},
    {"nautical_dawn", -12.0, true},
    {"civil_dawn", -6.0, true},
    {"sunrise", SunriseAltitude, true},
    {"sunset", SunriseAltitude, false},
    {"civil_dusk", -6.0, false},
    {"nautical_dusk", -12.0, false},
    {"astronomical_dusk", -18.0, false},
}};

std::chrono::year_month_day ParseDate(const std::string& text) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d) != 3) {
        throw std::runtime_error("not a date: " + text);
    }
    return std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d};
}

double ParseUtc(const std::string& text) {
    if (text.empty()) {
        return NaN;
    }
    int hour = 0;
    int minute = 0;
    double second = 0.0;
    // The length is checked first because the scan starts at character 11, past the ten of the
    // date and one separator. A time of 06:30:00 adds 23400 / 86400, about 0.2708 of a day.
    if (text.size() < 11 ||
        std::sscanf(text.c_str() + 11, "%d:%d:%lfZ", &hour, &minute, &second) != 3) {
        throw std::runtime_error("not a UTC time: " + text);
    }
    return sky::UtDaysOfDate(ParseDate(text.substr(0, 10))) +
           (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

std::vector<TReferenceDay> ReadReferenceDays(std::istream& in) {
    std::vector<TReferenceDay> days;
    std::string line;
    std::getline(in, line); // the header
    for (int number = 2; std::getline(in, line); ++number) {
        const std::vector<std::string> fields = daylit::testing::CsvCells(line);
        // Five leading cells, nine times and two flags.
        if (fields.size() != 16) {
            throw std::runtime_error("reference line " + std::to_string(number) +
                                     ": expected 16 fields");
        }
        TReferenceDay day;
        day.Name = fields[0];
        day.Latitude = std::stod(fields[1]);
        day.Longitude = std::stod(fields[2]);
        day.Date = fields[3];
        day.ZoneMinutes = std::stoi(fields[4]);
        for (std::size_t i = 0; i < day.Times.size(); ++i) {
            day.Times[i] = ParseUtc(fields[5 + i]);
        }
        day.PolarDay = fields[14] == "true";
        day.PolarNight = fields[15] == "true";
        days.push_back(day);
    }
    return days;
}

TModelDay ModelDay(const TReferenceDay& day) {
    // Local midnight in UT: a zone of 600 minutes starts the day 600 / 1440, about 0.4167 of a
    // day, before the UT date does.
    const double from = sky::UtDaysOfDate(ParseDate(day.Date)) - day.ZoneMinutes / 1440.0;
    const TSunPath path(from, from + 1.0, day.Latitude, day.Longitude);
    const double highest = path.TransitAltitude(true);
    const double lowest = path.TransitAltitude(false);
    TModelDay model;
    for (std::size_t i = 0; i < ReferenceEvents.size(); ++i) {
        const TReferenceEvent& event = ReferenceEvents[i];
        if (std::isnan(event.Altitude)) {
            model.Times[i] = path.Transits(true).First;
            continue;
        }
        model.Times[i] = path.Crossings(event.Altitude, event.Rising ? sky::TDirection::Rising
                                                                     : sky::TDirection::Setting)
                             .First;
        // Near such an altitude a tiny difference decides whether the event happens at all. A
        // highest altitude of -0.6 is 0.233 from sunrise's -0.833, so it is marked.
        model.Grazing[i] = std::abs(highest - event.Altitude) < GrazingMargin ||
                           std::abs(lowest - event.Altitude) < GrazingMargin;
    }
    // With neither sunrise nor sunset the Sun stays on one side of that altitude all day, so its
    // altitude at the start settles which polar flag is set.
    const bool crossing = !std::isnan(model.Times[4]) || !std::isnan(model.Times[5]);
    model.PolarDay = !crossing && path.AltitudeAtStart() >= SunriseAltitude;
    model.PolarNight = !crossing && path.AltitudeAtStart() < SunriseAltitude;
    return model;
}

} // namespace daylit::almanac
