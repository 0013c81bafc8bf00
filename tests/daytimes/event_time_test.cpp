#include "DS03SUN.h"
#include "EventTime.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace daylit;

TEST(EventTimeText, ShowsTheLocalTimeOfDayWithoutSeconds) {
    const double ms = 1.0 / 86400000.0;
    const struct {
        double dayNumber;
        const char* text;
    } cases[] = {
        {1000.0 + (6 * 3600 + 29 * 60 + 30) / 86400.0, "06:29"}, // seconds are dropped
        {1000.0 + (6 * 3600 + 30 * 60) / 86400.0, "06:30"},
        {1000.0 + 0.999999999, "00:00"}, // under half a ms short of a day
        {1000.0 + (86400000.0 - 1) * ms, "23:59"},
        {NoEvent, "00:00"},
        {-0.75, "06:00"}, // negative: its own day's time
        {-36524.5, "12:00"},
        {std::nan(""), "00:00"},
        {INFINITY, "00:00"},
        {1e308, "00:00"}, // the product overflows
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EventTimeText(c.dayNumber), c.text) << c.dayNumber;
    }
}

// Exact halves of a millisecond: each product with 86400000 is exactly k + 0.5. Next to a
// minute's edge the neighbour that is not even shows another minute, and before 2000 another
// day; the millisecond itself tells half up from half to even.
TEST(EventTimeText, RoundsMillisecondsHalfToEven) {
    const double halfMs = 0.5 / 86400000.0;
    const struct {
        double dayNumber;
        const char* text;
        double day;
        long millisecond;
    } cases[] = {
        {59999.5 / 86400000.0, "00:01", 0.0, 60000}, // toward zero or down: 00:00
        {-1000.0 - halfMs, "00:00", -1000.0, 0},     // away from zero: 23:59 of the day before
        {-1000.0 + halfMs, "00:00", -1000.0, 0},     // half up: millisecond 1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EventTimeText(c.dayNumber), c.text) << c.dayNumber;
        const TRoundedTime rounded = RoundToMilliseconds(c.dayNumber);
        EXPECT_EQ(rounded.Day, c.day) << c.dayNumber;
        EXPECT_EQ(rounded.MillisecondOfDay, c.millisecond) << c.dayNumber;
    }
}

TEST(EventTimeText, UsesTheGivenSeparator) {
    EXPECT_EQ(EventTimeText(0.5, "."), "12.00");
}
