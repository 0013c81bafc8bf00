// Where a local date begins on the clocks of a zone, and the dates the clocks skip.
#include "LocalDateStart.h"
#include "PlaceZone.h"

#include <gtest/gtest.h>

using namespace daylit;
using namespace std::chrono;

namespace {

struct TDateStartCase {
    const char* Zone; // a database name, or "" for the fixed +10:00
    year_month_day Date;
    sys_seconds Start; // universal time
    bool Skipped = false;
};

void PrintTo(const TDateStartCase& c, std::ostream* out) {
    *out << (*c.Zone ? c.Zone : "+10:00") << " " << static_cast<int>(c.Date.year()) << "-"
         << static_cast<unsigned>(c.Date.month()) << "-" << static_cast<unsigned>(c.Date.day());
}

class LocalDateStartTest : public testing::TestWithParam<TDateStartCase> {};

sys_seconds Utc(year_month_day date, int hours) {
    return sys_days{date} + std::chrono::hours{hours};
}

} // namespace

TEST_P(LocalDateStartTest, BeginsAtTheFirstInstantTheClocksReadTheDate) {
    const TDateStartCase& c = GetParam();
    TPlaceZone zone(TZone{600});
    if (*c.Zone) {
        const TNamedZone* named = FindNamedZone(c.Zone);
        ASSERT_NE(named, nullptr) << c.Zone;
        zone = TPlaceZone(*named);
    }
    const TOffsetChanges& offsets = zone.DayZone(c.Date).InForce;
    EXPECT_EQ(LocalDateStart(offsets, sys_days{c.Date}), c.Start);
    EXPECT_EQ(LocalDateSkipped(offsets, sys_days{c.Date}), c.Skipped);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, LocalDateStartTest,
    testing::Values(
        // A fixed zone: 00:00 at +10:00.
        TDateStartCase{"", 2024y / June / 15, Utc(2024y / June / 14, 14)},
        // Spring forward at 02:00 (01:00 UTC) leaves 00:00 at +01:00.
        TDateStartCase{"Europe/Berlin", 2024y / March / 31, Utc(2024y / March / 30, 23)},
        // 23:59:59 -04:00 -> 01:00 -03:00: the date begins at the jump, 04:00 UTC, not at the
        // 23:00 of the day before that a midnight at -03:00 would give.
        TDateStartCase{"America/Santiago", 2018y / August / 12, Utc(2018y / August / 12, 4)},
        // ... and the date before ends there, 24 hours after its own 00:00 at -04:00.
        TDateStartCase{"America/Santiago", 2018y / August / 11, Utc(2018y / August / 11, 4)},
        // 00:00 -03:00 -> 23:00 -04:00: the repeated hour stays with 05-12, 05-13 begins at
        // 00:00 -04:00.
        TDateStartCase{"America/Santiago", 2018y / May / 13, Utc(2018y / May / 13, 4)},
        // 01:00 -04:00 -> 00:00 -05:00: the first of the two midnights.
        TDateStartCase{"America/Havana", 2018y / November / 4, Utc(2018y / November / 4, 4)},
        // Samoa went from 2011-12-29 23:59:59 -10:00 to 2011-12-31 00:00 +14:00.
        TDateStartCase{"Pacific/Apia", 2011y / December / 30, Utc(2011y / December / 30, 10), true},
        TDateStartCase{"Pacific/Apia", 2011y / December / 31, Utc(2011y / December / 30, 10)}));
