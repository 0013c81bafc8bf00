#include "CalendarDay.h"
#include "DS03SUN.h"
#include "DayEventSearch.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace daylit;
using namespace std::chrono;

TEST(SunAltitude, MatchesKnownNoonAltitudes) {
    const struct {
        year_month_day date;
        double lat, lon, altitude;
    } cases[] = {
        {2002y / March / 20, 0, 0, 88.1},   // equinox over the equator
        {2002y / June / 21, 51.5, 0, 61.9}, // London at midsummer
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(SunAltitude(DayNumberOfDate(c.date) + 0.5, 0, c.lat, c.lon), c.altitude, 0.05);
    }
}

TEST(SunAltitude, NegativeDayNumbersUseTheSameFormulas) {
    EXPECT_NEAR(SunAltitude(-99.5, 0, 45, 10), 44.2, 0.05);
}

TEST(SunAltitude, ZoneOnlyShiftsTheHourAngle) {
    const double t = DayNumberOfDate(2002y / October / 4) + 0.3;
    const double oneHour = 1.0 / 24;
    // Over one hour the orbital elements barely move: well under a hundredth of a degree.
    EXPECT_NEAR(SunAltitude(t, oneHour, -33.9, 151), SunAltitude(t - oneHour, 0, -33.9, 151), 0.01);
}

// A yardstick from outside the model: on the equator the Sun's lowest noon of the June solstice
// stands 90 degrees less the obliquity of the ecliptic above the horizon. The obliquities below
// are the mean obliquity of the IAU 2006 precession (Capitaine, Wallace and Chapront 2003,
// A&A 412, 567), 84381.406" - 46.836769" T - 0.0001831" T^2 + 0.00200340" T^3
// - 0.000000576" T^4 - 0.0000000434" T^5, with T in Julian centuries from J2000.0, taken at
// 21 June 12:00 of each year. The noons of 17 to 25 June include one within half a day of the
// solstice, which costs under 0.001 degrees.
TEST(SunAltitude, LowestJuneNoonOnTheEquatorIsNinetyLessTheObliquity) {
    const struct {
        int year;
        double obliquity;
    } cases[] = {
        {1601, 23.491092}, {1700, 23.478233}, {2000, 23.439218},
        {2300, 23.400203}, {2600, 23.361277},
    };
    for (const auto& c : cases) {
        double lowest = 90.0;
        for (unsigned dayOfMonth = 17; dayOfMonth <= 25; ++dayOfMonth) {
            TSunEvents events{};
            DayEvents(DayNumberOfDate(year{c.year} / June / day{dayOfMonth}), 0, 0, 0, events);
            lowest = std::min(lowest, SunAltitude(events.Noon, 0, 0, 0));
        }
        EXPECT_NEAR(lowest, 90.0 - c.obliquity, 0.003) << c.year;
    }
}

// Azimuths from the textbook formula atan2(-sin H cos d, sin d cos f - cos d sin f cos H) on the
// model's hour angle and declination: morning east, noon north of a southern place, evening.
TEST(SunPosition, GivesTheAltitudeAndTheAzimuthFromNorthThroughEast) {
    const struct {
        double t, zoneHours, lat, lon, azimuth;
    } cases[] = {
        {8939.9375, 3, 60.17, 24.94, 321.2024593541712},
        {1008.0 + 1.0 / 3.0, 10, -33.9, 151.0, 73.41831779293553},
        {1008.5, 10, -33.9, 151.0, 352.32007501200485},
        {9122.0 + 2.0 / 3.0, -5, 40.71, -74.0, 233.87683060258257},
    };
    for (const auto& c : cases) {
        const double zone = c.zoneHours / 24.0;
        const TSunPosition position = SunPosition(c.t, zone, c.lat, c.lon);
        EXPECT_EQ(position.Altitude, SunAltitude(c.t, zone, c.lat, c.lon)) << c.t;
        EXPECT_NEAR(position.Azimuth, c.azimuth, 1e-9) << c.t;
    }
}
