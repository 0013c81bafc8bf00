// The almanac model at and next to the poles, where the Sun's altitude follows its declination
// and crosses an altitude slowly, once in days, rather than rising and falling with each day:
// every crossing Astronomy Engine finds there (polar-reference.csv, written by
// generate-polar-reference.js), and the day length and polar flags of place-days around them.
#include "AlmanacDay.h"
#include "AlmanacSunPath.h"
#include "ReferenceDays.h"
#include "RootFinderSunPath.h"
#include "TimeScales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace daylit::almanac {
namespace {

using sky::TDirection;
using sky::TSpanTimes;
using sky::UtDaysOfDate;

using namespace std::chrono;

// The low-precision series place the Sun to some 0.0025 degrees of Astronomy Engine's: at the
// poles, where the altitude moves a few tenths of a degree a day, that is minutes.
constexpr double AltitudeTolerance = 0.004; // degrees

struct TPolarCrossing {
    double Latitude;
    double Longitude;
    std::string Event;
    double Time;         // universal-time days from J2000.0
    double AltitudeRate; // degrees a day
};

std::vector<TPolarCrossing> PolarReference() {
    std::ifstream file(DAYLIT_POLAR_REFERENCE);
    std::string line;
    std::getline(file, line);
    std::vector<TPolarCrossing> rows;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string latitude;
        std::string longitude;
        std::string event;
        std::string utc;
        std::string rate;
        std::getline(fields, latitude, ',');
        std::getline(fields, longitude, ',');
        std::getline(fields, event, ',');
        std::getline(fields, utc, ',');
        std::getline(fields, rate, ',');
        rows.push_back(
            {std::stod(latitude), std::stod(longitude), event, ParseUtc(utc), std::stod(rate)});
    }
    return rows;
}

const TReferenceEvent& EventNamed(const std::string& name) {
    const auto found = std::find_if(ReferenceEvents.begin(), ReferenceEvents.end(),
                                    [&](const TReferenceEvent& e) { return e.Name == name; });
    if (found == ReferenceEvents.end()) {
        throw std::runtime_error("no event " + name);
    }
    return *found;
}

// The universal-time date holding a time: from its midnight (J2000.0 is a noon).
double DateStart(double time) {
    return std::floor(time + 0.5) - 0.5;
}

template <class TPath> void ExpectCrossingNear(const TPath& path, const TPolarCrossing& c) {
    const TReferenceEvent& event = EventNamed(c.Event);
    const TSpanTimes times =
        path.Crossings(event.Altitude, event.Rising ? TDirection::Rising : TDirection::Setting);
    const double tolerance = AltitudeTolerance / std::abs(c.AltitudeRate);
    ASSERT_FALSE(std::isnan(times.First));
    EXPECT_TRUE(std::isnan(times.Second));
    EXPECT_NEAR(times.First, c.Time, tolerance);
}

// Both searches, on the universal-time date of each crossing (at 90 and 89.9975 degrees, where
// the daily circle is smaller than the declination's daily motion, and at 89.95, where it is
// about as large); and the day's flags and length agree with its sunrise and sunset.
TEST(AlmanacPolar, FindsEveryCrossingOfTheReferenceEphemeris) {
    const std::vector<TPolarCrossing> rows = PolarReference();
    ASSERT_EQ(rows.size(), 48u); // six places, eight altitudes
    for (const TPolarCrossing& c : rows) {
        SCOPED_TRACE(std::to_string(c.Latitude) + " " + c.Event);
        const double from = DateStart(c.Time);
        const TSunPath path(from, from + 1.0, c.Latitude, c.Longitude);
        ExpectCrossingNear(path, c);
        ExpectCrossingNear(TRootFinderSunPath(from, from + 1.0, c.Latitude, c.Longitude), c);
        if (c.Event == "sunrise" || c.Event == "sunset") {
            const TAlmanacDay day = AlmanacDay(path, 0.0);
            EXPECT_FALSE(day.PolarDay || day.PolarNight);
            const double crossing = c.Event == "sunrise" ? day.Sunrise.First : day.Sunset.First;
            const double up = c.Event == "sunrise" ? path.End() - crossing : crossing - from;
            EXPECT_NEAR(day.DayLength, up, 1e-9);
        }
    }
}

// The time up lies within the date, each flag says what the events say, and sunrises and
// sunsets take turns, the first of the kind the date's start calls for.
void ExpectDayAgreesWithItsEvents(double from, double latitude, double longitude) {
    SCOPED_TRACE(std::to_string(latitude) + " " + std::to_string(longitude) + " " +
                 std::to_string(from));
    const double to = from + 1.0;
    const TSunPath path(from, to, latitude, longitude);
    const TAlmanacDay day = AlmanacDay(path, 0.0);
    ASSERT_GE(day.DayLength, 0.0);
    ASSERT_LE(day.DayLength, to - from);
    std::vector<std::pair<double, bool>> events; // time, whether a sunrise
    for (const double t : {day.Sunrise.First, day.Sunrise.Second}) {
        if (!std::isnan(t)) {
            events.push_back({t, true});
        }
    }
    for (const double t : {day.Sunset.First, day.Sunset.Second}) {
        if (!std::isnan(t)) {
            events.push_back({t, false});
        }
    }
    std::sort(events.begin(), events.end());
    const bool upAtStart = path.StartsAtOrAbove(SunriseAltitudeAt(0.0));
    ASSERT_EQ(day.PolarDay, events.empty() && upAtStart);
    ASSERT_EQ(day.PolarNight, events.empty() && !upAtStart);
    if (day.PolarDay) {
        ASSERT_EQ(day.DayLength, to - from);
    }
    if (day.PolarNight) {
        ASSERT_EQ(day.DayLength, 0.0);
    }
    bool up = upAtStart;
    for (const auto& [time, rise] : events) {
        ASSERT_EQ(rise, !up) << "at " << time;
        up = rise;
    }
    ASSERT_EQ(up, path.EndsAtOrAbove(SunriseAltitudeAt(0.0)));
}

// Place-days where the Sun crosses the horizon slowly, without turning (the first two), and
// where it turns half an hour from the lower transit, dips below the horizon just before the
// date ends and comes back above it; then place-days within half a degree of a pole, their dates
// spread over five years and their zones the places' own.
TEST(AlmanacPolar, DayLengthAndFlagsAgreeWithTheEvents) {
    const struct {
        double Latitude;
        double Longitude;
        year_month_day Date;
        double ZoneHours;
    } cases[] = {
        {-89.9975, 139.27, 2024y / September / 20, 0.0},
        {89.95071, -168.9876, 2020y / September / 24, 0.0},
        {-89.58904, -77.5456, 2023y / September / 21, -5.0},
    };
    for (const auto& c : cases) {
        ExpectDayAgreesWithItsEvents(UtDaysOfDate(c.Date) - c.ZoneHours / 24.0, c.Latitude,
                                     c.Longitude);
    }
    std::mt19937_64 random(20240920);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double first = UtDaysOfDate(2020y / January / 1);
    const double last = UtDaysOfDate(2024y / December / 31);
    for (int i = 0; i < 20000; ++i) {
        const double latitude = (i % 2 == 0 ? 1.0 : -1.0) * (90.0 - 0.5 * unit(random));
        const double longitude = -180.0 + 360.0 * unit(random);
        const double zoneHours = std::round(longitude / 15.0);
        const double date = std::floor(first + (last - first) * unit(random)) + 0.5;
        ExpectDayAgreesWithItsEvents(date - zoneHours / 24.0, latitude, longitude);
        if (HasFatalFailure()) {
            return;
        }
    }
}

} // namespace
} // namespace daylit::almanac
