// The series search against the search it hands days over to (itself checked against the scan, bit
// for bit): random days everywhere, and days near the poles and around the solstices, where the
// day's curve is flattest. Days it settles must give the same nine day numbers; it must settle
// nearly every day away from the poles, and it asks the model only where a sample is too close to
// call.
#include "BoundsDayEventSearch.h"
#include "CalendarDay.h"
#include "DS03SUN.h"
#include "DayEventScan.h"
#include "DayEventSearch.h"
#include "RandomDayComparison.h"
#include "SeriesDayEventSearch.h"

#include <gtest/gtest.h>

#include <limits>

using namespace daylit;

namespace {

struct TPlaceDay {
    double d, zone, lat, lon;
};

struct TCountingAltitude {
    long* calls;
    double operator()(double t, double zone, double lat, double lon) const {
        ++*calls;
        return SunAltitude(t, zone, lat, lon);
    }
};

bool SeriesSearchOf(const TRandomDay& day, TSunEvents& events, long& modelCalls) {
    return SearchDayEventsOnSeries(TCountingAltitude{&modelCalls}, day.Day, day.Zone, day.Latitude,
                                   day.Longitude, SunPlaceAt(day.Zone, day.Latitude, day.Longitude),
                                   events);
}
void BoundsSearchReference(const TRandomDay& day, TSunEvents& events) {
    SearchDayEventsOnBounds(TSunAltitudeModel{}, day.Day, day.Zone, day.Latitude, day.Longitude,
                            events);
}

// Everywhere but within a few degrees of the poles it settles the day, and near ties, where it
// asks the model, are rare; near the poles around the solstices it hands some days over.
INSTANTIATE_TEST_SUITE_P(
    SeriesDayEvents, TRandomDayComparison,
    ::testing::Values(TRandomDaySearch{"Anywhere", SeriesSearchOf, BoundsSearchReference,
                                       TRandomDays::Anywhere, 200000, 0.99, 0.05},
                      TRandomDaySearch{"NearThePolesAroundTheSolstices", SeriesSearchOf,
                                       BoundsSearchReference, TRandomDays::PolesAroundSolstices,
                                       50000, 0.5, std::numeric_limits<double>::infinity()}),
    RandomDaySearchName);

// Days with two samples of the same highest altitude, or a sample exactly at a threshold (the
// scan's own hard cases): the series cannot tell such samples apart, so it must settle them on the
// model's altitudes.
TEST(SeriesDayEvents, SettlesTiesOnTheModelsAltitudes) {
    const TPlaceDay ties[] = {
        {1000, 0, 45, 10.219565670681961},          // noon tie
        {2000, 10.0 / 24, -33.9, 151.192694465843}, // noon tie
        {900, 0, 1.0048476064850773, 10},           // a Sunset sample at -0.833
        {1024, 0, -20, 12.662112614638046},         // a civil dawn sample at -6
        {1018, 0, 45, 12.224636502633627},          // a nautical dusk sample at -12
        {1085, 0, 72.570467534078475, 1.85},        // highest altitude exactly -6
    };
    for (const TPlaceDay& day : ties) {
        TSunEvents series{};
        long calls = 0;
        ASSERT_TRUE(SearchDayEventsOnSeries(TCountingAltitude{&calls}, day.d, day.zone, day.lat,
                                            day.lon, SunPlaceAt(day.zone, day.lat, day.lon),
                                            series))
            << day.lat;
        EXPECT_GT(calls, 0) << day.lat;
        TSunEvents scan{};
        DayEventsReference(day.d, day.zone, day.lat, day.lon, scan);
        EXPECT_TRUE(SameDayNumbers(series, scan)) << day.lat;
    }
}

} // namespace
