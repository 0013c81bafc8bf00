// The Moon's principal phases as events of the dates they fall on.
#include "DayModel.h"
#include "MoonPhase.h"
#include "ZoneDatabase.h"

#include <gtest/gtest.h>

#include <variant>

using namespace daylit;
using namespace std::chrono;

// Over a year of dates of a zone with daylight saving, the records with and without the Sun's
// events carry every phase the span holds, once each, on the date whose span holds it, as the
// phase it is.
TEST(PhaseModel, PutsEveryPhaseOnExactlyOneDate) {
    const TNamedZone* london = FindNamedZone("Europe/London");
    ASSERT_NE(london, nullptr);
    TPlace place;
    place.Latitude = 51.48;
    place.Zone = TPlaceZone(*london);
    const sys_days first{2025y / January / 1};
    const sys_days last{2025y / December / 31};
    // 2025-01-01 00:00 GMT and 2026-01-01 00:00 GMT in universal-time days from J2000.0.
    const std::vector<moon::TPhaseInstant> expected = moon::PrincipalPhases(9131.5, 9496.5);
    for (const auto& model : {PhasesOnly(), WithPhases(AlmanacModel())}) {
        const std::size_t firstPhase = model->ValueColumns().size() - PhaseValueColumns().size();
        std::vector<std::pair<std::size_t, TInstant>> found;
        for (sys_days date = first; date <= last; date += days{1}) {
            const TDayRecord day = model->Day(place, year_month_day{date});
            ASSERT_EQ(day.Values.size(), model->ValueColumns().size());
            for (std::size_t i = 0; i < PhaseValueColumns().size(); ++i) {
                const TEventPair& pair = std::get<TEventPair>(day.Values[firstPhase + i]);
                EXPECT_FALSE(pair.Second.has_value());
                if (pair.First) {
                    const sys_seconds at = floor<seconds>(pair.First->At);
                    EXPECT_EQ(floor<days>(at + seconds{place.Zone.OffsetAt(at)}), date);
                    found.emplace_back(i, pair.First->At);
                }
            }
        }
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].first, static_cast<std::size_t>(expected[i].Phase));
            const double unixSeconds = (expected[i].Time + 10957.5) * 86400.0;
            EXPECT_NEAR(static_cast<double>(found[i].second.time_since_epoch().count()) / 1000.0,
                        unixSeconds, 0.001);
        }
    }
}
