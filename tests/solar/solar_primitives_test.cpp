/*
 * Checks the small functions the solar model rests on: reducing angles to one turn, the inverse
 * sine and arctangent at their edges, and the conversion between calendar dates and day numbers.
 * Each test runs fixed inputs through one function, with exact comparison where the result must be
 * exact.
 */
#include "CalendarDay.h"
#include "DS03SUN.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace daylit;
using namespace std::chrono;

namespace {
constexpr double Pi = 3.141592653589793;
}

TEST(Rev, ReducesToOneTurn) {
    const struct {
        double in, out;
    } cases[] = {{-30, 330}, {720, 0}, {-360, 0}, {725, 5}, {359.5, 359.5}, {-0.25, 359.75}};
    // The inputs and results are all exact in binary, so EXPECT_EQ is fair. Whole negative turns
    // matter most: -360 must give 0, not 360.
    for (const auto& c : cases) {
        EXPECT_EQ(Rev(c.in), c.out) << c.in;
    }
}

TEST(InverseSine, IsExactAtTheEndsAndClampsRoundingExcess) {
    EXPECT_EQ(InverseSine(1.0), Pi / 2);
    EXPECT_EQ(InverseSine(-1.0), -Pi / 2);
    EXPECT_DOUBLE_EQ(InverseSine(0.5), Pi / 6);
    // This is the next double above 1, as rounding in a product of sines and cosines can produce.
    // The standard asin returns NaN for it.
    EXPECT_EQ(InverseSine(1.0000000000000002), Pi / 2);
    EXPECT_EQ(InverseSine(-1.0000000000000002), -Pi / 2);
}

TEST(QuadrantArcTan, CoversEveryQuadrantAndAxis) {
    const struct {
        double y, x, angle;
    } cases[] = {{0, 0, 0},       {0, -1, Pi},          {1, 0, Pi / 2},         {-1, 0, -Pi / 2},
                 {-1, -1, -3 * Pi / 4}, {1, -1, 3 * Pi / 4}, {1, 1, Pi / 4}, {-1, 1, -Pi / 4}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(QuadrantArcTan(c.y, c.x), c.angle) << c.y << ", " << c.x;
    }
}

TEST(DayNumber, CountsFromTheLastDayOf1999) {
    EXPECT_EQ(DayNumberOfDate(2000y / January / 1), 1.0);
    EXPECT_EQ(DayNumberOfDate(1999y / December / 31), 0.0);
    EXPECT_EQ(DayNumber(0.0), -36525.0);
    EXPECT_EQ(DayNumberOfDate(1899y / December / 30), -36525.0);
}

TEST(DateOfDayNumber, TakesTheDayOfAnyTimeWithinIt) {
    EXPECT_EQ(DateOfDayNumber(1.0), 2000y / January / 1);
    EXPECT_EQ(DateOfDayNumber(0.999), 1999y / December / 31);
    // Times before day 0 must round down: -0.25 belongs to day -1, 30 December, while cutting off
    // the fraction would give day 0.
    EXPECT_EQ(DateOfDayNumber(-0.25), 1999y / December / 30);
    EXPECT_EQ(DateOfDayNumber(DayNumberOfDate(1601y / January / 1) + 0.5), 1601y / January / 1);
}
