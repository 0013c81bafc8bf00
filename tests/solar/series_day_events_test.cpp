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
#include "SeriesDayEventSearch.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

using namespace daylit;
using namespace std::chrono;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int Scale = 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int Scale = 10;
#else
constexpr int Scale = 1;
#endif
#else
constexpr int Scale = 1;
#endif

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

bool SameDayNumbers(const TSunEvents& a, const TSunEvents& b) {
    const double x[9] = {a.AstronomicalDawn, a.NauticalDawn, a.CivilDawn,
                         a.Sunrise,          a.Noon,         a.Sunset,
                         a.CivilDusk,        a.NauticalDusk, a.AstronomicalDusk};
    const double y[9] = {b.AstronomicalDawn, b.NauticalDawn, b.CivilDawn,
                         b.Sunrise,          b.Noon,         b.Sunset,
                         b.CivilDusk,        b.NauticalDusk, b.AstronomicalDusk};
    for (int i = 0; i < 9; ++i) {
        if (std::bit_cast<std::uint64_t>(x[i]) != std::bit_cast<std::uint64_t>(y[i])) {
            return false;
        }
    }
    return true;
}

struct TTally {
    long days = 0;
    long settled = 0;
    long modelCalls = 0;
};

// Runs the series search on the day and, where it settles it, checks it against the bounds search.
::testing::AssertionResult Check(const TPlaceDay& day, TTally& tally) {
    TSunEvents series{};
    long calls = 0;
    const bool settled =
        SearchDayEventsOnSeries(TCountingAltitude{&calls}, day.d, day.zone, day.lat, day.lon,
                                SunPlaceAt(day.zone, day.lat, day.lon), series);
    ++tally.days;
    tally.modelCalls += calls;
    if (!settled) {
        return ::testing::AssertionSuccess();
    }
    ++tally.settled;
    TSunEvents bounds{};
    SearchDayEventsOnBounds(TSunAltitudeModel{}, day.d, day.zone, day.lat, day.lon, bounds);
    if (SameDayNumbers(series, bounds)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "d " << day.d << " zone " << day.zone << " lat " << day.lat << " lon " << day.lon;
}

TEST(SeriesDayEvents, GivesTheSameDayNumbersOnRandomDays) {
    std::mt19937_64 random(88);
    std::uniform_real_distribution<double> latitude(-90, 90), longitude(-180, 180),
        day(DayNumberOfDate(1601y / January / 1), DayNumberOfDate(9999y / December / 31));
    std::uniform_int_distribution<int> quarterHours(-48, 56);
    TTally tally;
    for (int i = 0; i < 200000 / Scale; ++i) {
        const double lon = longitude(random);
        const double zone = i % 2 == 0 ? std::round(lon / 15) / 24 : quarterHours(random) / 96.0;
        ASSERT_TRUE(Check({std::floor(day(random)), zone, latitude(random), lon}, tally));
    }
    // Everywhere but within a few degrees of the poles it settles the day, and near ties are rare.
    EXPECT_GT(tally.settled, tally.days * 99 / 100);
    EXPECT_LT(tally.modelCalls, tally.days / 20);
}

TEST(SeriesDayEvents, GivesTheSameDayNumbersNearThePolesAndTheSolstices) {
    std::mt19937_64 random(89);
    std::uniform_real_distribution<double> nearPole(80, 90), longitude(-180, 180), solstice(-4, 4);
    std::uniform_int_distribution<int> year(1601, 9999);
    TTally tally;
    for (int i = 0; i < 50000 / Scale; ++i) {
        const auto month = i % 2 == 0 ? June : December;
        const double d = DayNumberOfDate(std::chrono::year{year(random)} / month / 21) +
                         std::round(solstice(random));
        const double lat = i % 4 < 2 ? nearPole(random) : -nearPole(random);
        const double lon = longitude(random);
        ASSERT_TRUE(Check({d, std::round(lon / 15) / 24, lat, lon}, tally));
    }
    // Some of these it hands over; the rest it settles.
    EXPECT_GT(tally.settled, tally.days / 2);
}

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
