/*
 * Checks the list of zone texts and the functions that turn a list position into an offset, limit
 * a position to the list, and derive offset and position from a system bias. Offsets are fractions
 * of a day, and position p means 12 - p hours, so position 2 is 10 / 24.
 */
#include "ZoneList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace daylit;

TEST(ZoneList, HoldsTwentyFiveWholeHourZonesEndingWithABlankEntry) {
    ASSERT_EQ(ZoneTexts.size(), 25u);
    EXPECT_EQ(ZoneTexts[24], "");
    for (int p = 0; p < 24; ++p) {
        // Each entry's text names the offset its position gives.
        const int hours = 12 - p;
        char text[8];
        // Zero hours takes the plus sign, so position 12 must read "+00:00".
        std::snprintf(text, sizeof text, "%c%02d:00", hours < 0 ? '-' : '+', std::abs(hours));
        EXPECT_EQ(ZoneTexts[static_cast<std::size_t>(p)], text);
    }
}

TEST(ZoneList, OffsetFromIndexIsTwelveMinusThePositionInHours) {
    EXPECT_DOUBLE_EQ(ZoneOffsetFromIndex(0), 12.0 / 24);
    EXPECT_DOUBLE_EQ(ZoneOffsetFromIndex(2), 10.0 / 24);
    EXPECT_EQ(ZoneOffsetFromIndex(12), 0.0);
    EXPECT_DOUBLE_EQ(ZoneOffsetFromIndex(24), -12.0 / 24);
    // 12 - p = 13 holds for p = -1, so having no selection still yields an offset.
    EXPECT_DOUBLE_EQ(ZoneOffsetFromIndex(NoZoneSelected), 13.0 / 24);
}

TEST(ZoneList, PositionsOutsideTheListSelectNothing) {
    EXPECT_EQ(ListSelectionFor(0), 0);
    EXPECT_EQ(ListSelectionFor(24), 24);
    EXPECT_EQ(ListSelectionFor(25), NoZoneSelected);
    EXPECT_EQ(ListSelectionFor(30), NoZoneSelected);
    EXPECT_EQ(ListSelectionFor(-1), NoZoneSelected);
    EXPECT_EQ(ListSelectionFor(-2), NoZoneSelected);
}

TEST(ZoneList, DetectsTheZoneFromTheBaseBiasInWholeHoursTowardZero) {
    const struct {
        long bias;
        double hours;
        int position;
    } cases[] = {
        {-600, 10, 2},                                  // UTC+10
        {-330, 5, 7},                                   // UTC+5:30 loses its half hour
        {210, -3, 15},                                  // UTC-3:30
        {0, 0, 12},     {-59, 0, 12},   {720, -12, 24}, // the blank entry
        {-720, 12, 0},  {-780, 13, -1}, // UTC+13: beyond the list, the offset holds all the same
        {-840, 14, -2}, {780, -13, 25},
    };
    for (const auto& c : cases) {
        // The bias is in minutes and has the opposite sign to the offset: -330 gives 330 / 60 = 5
        // whole hours, hence position 12 - 5 = 7.
        const TDetectedZone zone = ZoneFromBias(c.bias);
        EXPECT_DOUBLE_EQ(zone.Offset, c.hours / 24) << c.bias;
        // The comparison above treats -0.0 and 0.0 as equal, so a negative zero needs its own
        // check.
        EXPECT_FALSE(std::signbit(zone.Offset) && zone.Offset == 0.0) << c.bias;
        EXPECT_EQ(zone.Position, c.position) << c.bias;
    }
}
