#include "CalendarDay.h"
#include "DS03SUN.h"

#include <gtest/gtest.h>

using namespace daylit;
using namespace std::chrono;

TEST(SunAltitude, MatchesKnownNoonAltitudes) {
    const struct {
        year_month_day date;
        double lat, lon, altitude;
    } cases[] = {
        {2002y / March / 20, 0, 0, 88.1},  // equinox over the equator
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
