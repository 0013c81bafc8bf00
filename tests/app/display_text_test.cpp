/*
 * Checks the text made for a day number's time of day and for a whole number, both of which round
 * halves to even. Day numbers without a usable time must still give 00:00.
 */
#include "DS03SUN.h"
#include "DisplayText.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace daylit;

TEST(EventTimeText, ShowsTheLocalTimeOfDayWithoutSeconds) {
    // One millisecond as a fraction of a day. 0.999999999 of a day is only 0.0864 ms short of
    // midnight, so it rounds up to a full day and wraps to 00:00, while a whole millisecond short
    // stays at 23:59. -0.75 lies 0.25 of a day after -1, hence 06:00.
    const double ms = 1.0 / 86400000.0;
    const struct {
        double dayNumber;
        const char* text;
    } cases[] = {
        {1000.0 + (6 * 3600 + 29 * 60 + 30) / 86400.0, "06:29"}, // seconds are dropped
        {1000.0 + (6 * 3600 + 30 * 60) / 86400.0, "06:30"},
        {1000.0 + 0.999999999, "00:00"},                         // under half a ms short of a day
        {1000.0 + (86400000.0 - 1) * ms, "23:59"},
        {NoEvent, "00:00"},
        {-0.75, "06:00"},                                        // negative: its own day's time
        {-36524.5, "12:00"},
        {std::nan(""), "00:00"},
        {INFINITY, "00:00"},
        {1e308, "00:00"}, // the product overflows
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EventTimeText(c.dayNumber), c.text) << c.dayNumber;
    }
}

TEST(EventTimeText, RoundsMillisecondsHalfToEven) {
    // 59999.5 ms rounds to the even 60000 (00:01); 60000.5 ms to 60000.
    EXPECT_EQ(EventTimeText(59999.5 / 86400000.0), "00:01");
    EXPECT_EQ(EventTimeText(59998.5 / 86400000.0), "00:00");
}

TEST(EventTimeText, UsesTheGivenSeparator) { EXPECT_EQ(EventTimeText(0.5, "."), "12.00"); }

TEST(WholeNumberText, RoundsHalvesToEvenWithoutNegativeZero) {
    // -0.4 and -0.5 both round to minus zero, which must lose its sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.5, "0"},   {1.5, "2"},     {2.5, "2"},   {3.5, "4"},
                 {-0.4, "0"},  {-0.5, "0"},    {-3.7, "-4"}, {334567.5, "334568"},
                 {6246789.5, "6246790"}, {-1.5, "-2"}};
    for (const auto& c : cases) {
        EXPECT_EQ(WholeNumberText(c.value), c.text) << c.value;
    }
}
