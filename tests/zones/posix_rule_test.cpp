#include "PosixRule.h"
#include "ZoneHistory.h"

#include <gtest/gtest.h>

namespace daylit {
namespace {

using namespace std::chrono;

TUtcSeconds Utc(year_month_day date, seconds time = {}) {
    return TUtcSeconds{sys_days{date}} + time;
}

struct TRuleCase {
    const char* Rule;
    TUtcSeconds Instant;
    int Offset;
    TUtcSeconds Begin; // of the span in force
    TUtcSeconds End;
};

TEST(PosixRule, GivesTheOffsetAndTheChangesAroundAnInstant) {
    const TRuleCase cases[] = {
        // New York: the second Sunday of March at 2:00 EST, the first of November at 2:00 EDT.
        {"EST5EDT,M3.2.0,M11.1.0", Utc(2040y / July / 1), -4 * 3600, Utc(2040y / March / 11, 7h),
         Utc(2040y / November / 4, 6h)},
        {"EST5EDT,M3.2.0,M11.1.0", Utc(2040y / December / 31), -5 * 3600,
         Utc(2040y / November / 4, 6h), Utc(2041y / March / 10, 7h)},
        // Southern hemisphere: Sydney's summer spans the new year.
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", Utc(2050y / January / 1), 11 * 3600,
         Utc(2049y / October / 2, 16h), Utc(2050y / April / 2, 16h)},
        // Greenland changes at -1:00, the Saturday evening before the last Sunday of March.
        {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", Utc(2040y / June / 1), -3600,
         Utc(2040y / March / 25, 1h), Utc(2040y / October / 28, 1h)},
        // Israel: the Friday before the last Sunday of March at 2:00, as Thursday 26:00.
        {"IST-2IDT,M3.4.4/26,M10.5.0", Utc(2045y / May / 1), 3 * 3600, Utc(2045y / March / 24, 0h),
         Utc(2045y / October / 28, 23h)},
        // Day of the year without February 29 (J60 is March 1 even in a leap year), and
        // counting from 0 with it (59 is February 29 in a leap year).
        {"XXX3YYY,J60/0,J300/0", Utc(2048y / June / 1), -2 * 3600, Utc(2048y / March / 1, 3h),
         Utc(2048y / October / 27, 2h)},
        {"XXX3YYY,59/0,299/0", Utc(2048y / June / 1), -2 * 3600, Utc(2048y / February / 29, 3h),
         Utc(2048y / October / 26, 2h)},
        // Daylight saving time all year: no change ends it.
        {"EST5EDT4,0/0,J365/25", Utc(2040y / December / 31, 23h), -4 * 3600,
         Utc(2038y / January / 1, 5h), Utc(2042y / January / 1, 5h)},
        // No daylight saving time: from the beginning to the end of time.
        {"<+0545>-5:45", Utc(2100y / January / 1), 5 * 3600 + 45 * 60, TUtcSeconds::min(),
         TUtcSeconds::max()},
    };
    for (const auto& c : cases) {
        const auto rule = ParsePosixRule(c.Rule);
        ASSERT_TRUE(rule) << c.Rule;
        const TOffsetSpan span = RuleSpanAt(*rule, c.Instant);
        EXPECT_EQ(span.OffsetSeconds, c.Offset) << c.Rule;
        EXPECT_EQ(span.Begin, c.Begin) << c.Rule;
        EXPECT_EQ(span.End, c.End) << c.Rule;
    }
}

TEST(PosixRule, RefusesTextsThatAreNoRule) {
    for (const char* text :
         {"", "UTC", "EST", "EST5EDT,M3.2.0", "EST5EDT,M13.2.0,M11.1.0", "EST5EDT,M3.6.0,M11.1.0",
          "EST5EDT,M3.2.7,M11.1.0", "<+05-5", "EST5EDT,J0,J100", "EST5EDT,M3.2.0/168,M11.1.0",
          "EST5 ", "Europe/Helsinki", "<+2459>-24:59<+2559>,M3.5.0,M10.5.0/3"}) {
        EXPECT_FALSE(ParsePosixRule(text)) << text;
    }
}

TEST(PosixRule, ALocalReadingSkippedOrShownTwiceTakesTheOffsetBeforeTheChange) {
    const auto zone = ZoneFromRule("CET-1CEST,M3.5.0,M10.5.0/3");
    ASSERT_TRUE(zone);
    const auto reading = [](year_month_day date, seconds time) {
        return sys_days{date}.time_since_epoch() + time;
    };
    // 2040-03-25 02:30 does not happen; 2040-10-28 02:30 happens twice.
    EXPECT_EQ(zone->OffsetOfLocalTime(reading(2040y / March / 25, 2h + 30min)), 3600);
    EXPECT_EQ(zone->OffsetOfLocalTime(reading(2040y / March / 25, 3h)), 7200);
    EXPECT_EQ(zone->OffsetOfLocalTime(reading(2040y / October / 28, 2h + 30min)), 7200);
    EXPECT_EQ(zone->OffsetOfLocalTime(reading(2040y / October / 28, 3h)), 3600);
}

} // namespace
} // namespace daylit
