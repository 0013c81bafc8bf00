// The Moon's day (rising, setting, transit), illumination and phases: the times checked on the
// full theory itself, the span convention, the errors, and Astronomy Engine's reference table.
#include "Angles.h"
#include "MoonDay.h"
#include "MoonPhase.h"
#include "MoonPosition.h"
#include "MoonSky.h"
#include "MoonSpanSeries.h"
#include "ReferenceMoonDays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>

namespace {

using namespace daylit::moon;
using daylit::sky::Observer;
using daylit::sky::TObserver;

constexpr double Second = 1.0 / 86400.0;

struct TPlaceDay {
    double From;
    TObserver Where;
};

// Random place-days, |latitude| <= 66, 1900 to 2100, with heights up to 3000 m.
std::vector<TPlaceDay> RandomPlaceDays(unsigned seed, int count) {
    // A fixed seed draws the same places on each run with a given standard library, so a failure
    // can be repeated.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> latitude(-66.0, 66.0);
    std::uniform_real_distribution<double> longitude(-180.0, 180.0);
    // Whole days from 2000-01-01, reaching from 1900-01-01 to 2100-12-31.
    std::uniform_int_distribution<int> day(-36524, 36889);
    std::uniform_real_distribution<double> height(0.0, 3000.0);
    std::vector<TPlaceDay> days;
    for (int i = 0; i < count; ++i) {
        const double lon = longitude(random);
        const double lat = latitude(random);
        // Days count from noon, so the half day steps back to midnight, and the longitude term
        // moves that to the place's nautical zone: 151 east rounds to 10 hours, and the span
        // starts 10 / 24 day earlier. Every third place gets a height; the others stay at sea
        // level.
        days.push_back({day(random) - 0.5 - std::round(lon / 15.0) / 24.0,
                        Observer(lat, lon, i % 3 == 0 ? height(random) : 0.0)});
    }
    return days;
}

// The upper limb's height above the moonrise altitude on the full theory.
double LimbHeight(double t, const TObserver& where) {
    // Zero at rising and setting and positive while the Moon is up, so an event time is a root of
    // this function.
    const TMoonSky sky = MoonSky(t, where);
    return sky.Horizontal.Altitude - MoonriseAltitude(sky.Semidiameter, where.ElevationMetres);
}

// Zero at transit. The unit does not matter to TimeError, where it cancels between value and
// slope.
double HourAngle(double t, const TObserver& where) {
    return MoonSky(t, where).Place.HourAngle;
}

// How far (seconds) a time is from the root of f: f's value over its slope.
template <typename F> double TimeError(const F& f, double t) {
    // The slope is taken across 20 seconds centred on t, and the quotient is one Newton step,
    // valid only close to a root. With a height of 0.000005 degree climbing 0.0025 degree a
    // second, the result is 0.002 s. The sign tells the direction, so callers take the absolute
    // value.
    const double slope = (f(t + 10.0 * Second) - f(t - 10.0 * Second)) / (20.0 * Second);
    return f(t) / slope / Second;
}

// Puts each time found back into the full theory and turns what is left of the height or hour
// angle into seconds, which needs no second root finder.
TEST(MoonDay, EventTimesMeetTheFullTheory) {
    int events = 0;
    for (const TPlaceDay& day : RandomPlaceDays(1, 300)) {
        const TMoonDay moon = MoonDay(day.From, day.From + 1.0, day.Where);
        const auto height = [&](double t) { return LimbHeight(t, day.Where); };
        const auto hourAngle = [&](double t) { return HourAngle(t, day.Where); };
        for (const double t :
             {moon.Rise.First, moon.Rise.Second, moon.Set.First, moon.Set.Second}) {
            if (!std::isnan(t)) {
                EXPECT_LT(std::abs(TimeError(height, t)), 0.005) << day.From;
                ++events;
            }
        }
        for (const double t : {moon.Transit.First, moon.Transit.Second}) {
            if (!std::isnan(t)) {
                EXPECT_LT(std::abs(TimeError(hourAngle, t)), 0.005) << day.From;
            }
        }
        // A day with neither a rising nor a setting must carry a flag, and a day with either must
        // carry none.
        EXPECT_EQ(moon.AlwaysUp || moon.AlwaysDown,
                  std::isnan(moon.Rise.First) && std::isnan(moon.Set.First));
    }
    // Missing events are skipped above, so this makes sure that enough times were really checked;
    // 300 days with about one rising and one setting each give somewhat under 600.
    EXPECT_GT(events, 500);
}

// The instant From + 1 is where an event could be dropped or counted twice. A repeated event would
// take the second place in the joined list and differ from the second event of the two-day span.
TEST(MoonDay, ConsecutiveDatesNeitherLoseNorRepeatAnEvent) {
    // Two one-day spans against the two-day span that covers both, at latitudes where the
    // Moon rises twice or not at all in a date.
    for (const TPlaceDay& day : RandomPlaceDays(2, 100)) {
        const TMoonDay first = MoonDay(day.From, day.From + 1.0, day.Where);
        const TMoonDay second = MoonDay(day.From + 1.0, day.From + 2.0, day.Where);
        const TMoonDay both = MoonDay(day.From, day.From + 2.0, day.Where);
        // The earlier span is passed first, so the joined list is in time order without sorting.
        const auto all = [](const daylit::sky::TSpanTimes& a, const daylit::sky::TSpanTimes& b) {
            std::vector<double> times;
            for (const double t : {a.First, a.Second, b.First, b.Second}) {
                if (!std::isnan(t)) {
                    times.push_back(t);
                }
            }
            return times;
        };
        const auto expectSame = [&](const std::vector<double>& split,
                                    const daylit::sky::TSpanTimes& whole) {
            // A two-day span holds at most two of a kind; compare what it can hold.
            ASSERT_GE(split.size(),
                      std::isnan(whole.Second) ? std::isnan(whole.First) ? 0u : 1u : 2u);
            // If the split spans find two events where the whole has one, the second is compared
            // with NaN, which fails.
            for (std::size_t i = 0; i < std::min<std::size_t>(split.size(), 2); ++i) {
                EXPECT_NEAR(split[i], i == 0 ? whole.First : whole.Second, 0.01 * Second);
            }
        };
        expectSame(all(first.Rise, second.Rise), both.Rise);
        expectSame(all(first.Set, second.Set), both.Set);
        expectSame(all(first.Transit, second.Transit), both.Transit);
    }
}

TEST(MoonDay, HighLatitudesHaveDatesAlwaysUpAndAlwaysDown) {
    // At 75 degrees north the Moon stays up for days near its greatest northern declination
    // and down near its southern one.
    const TObserver north = Observer(75.0, 20.0, 0.0);
    int up = 0;
    int down = 0;
    // Thirty days cover more than one full swing of the Moon's declination, about 27.3 days, so
    // both extremes occur whatever the starting date.
    for (int i = 0; i < 30; ++i) {
        const TMoonDay day = MoonDay(8766.0 + i, 8767.0 + i, north); // from 2024-01-01 12h UT
        up += day.AlwaysUp ? 1 : 0;
        down += day.AlwaysDown ? 1 : 0;
        EXPECT_FALSE(day.AlwaysUp && day.AlwaysDown);
    }
    EXPECT_GE(up, 3);
    EXPECT_GE(down, 3);
}

TEST(MoonDay, SpansThatAreNotOneOrTwoDaysAreRefused) {
    const TObserver where = Observer(0.0, 0.0, 0.0);
    EXPECT_THROW(MoonDay(10.0, 10.0, where), std::invalid_argument);
    EXPECT_THROW(MoonDay(10.0, 12.5, where), std::invalid_argument);
    // NaN makes every ordering comparison false, so a check written only as "to <= from" would let
    // it through.
    EXPECT_THROW(MoonDay(NAN, 1.0, where), std::invalid_argument);
}

TEST(MoonPhase, NamesTheNearestEighth) {
    const std::vector<std::pair<double, std::string_view>> cases{
        {0.0, "New Moon"},        {0.06, "New Moon"},      {0.07, "Waxing Crescent"},
        {0.25, "First Quarter"},  {0.4, "Waxing Gibbous"}, {0.5, "Full Moon"},
        {0.62, "Waning Gibbous"}, {0.75, "Last Quarter"},  {0.9, "Waning Crescent"},
        {0.95, "New Moon"},       {0.999, "New Moon"}};
    for (const auto& [phase, name] : cases) {
        EXPECT_EQ(MoonPhaseName(phase), name) << phase;
    }
}

TEST(MoonPhase, PrincipalPhasesFollowInTurnAQuarterMonthApart) {
    const std::vector<TPhaseInstant> phases = PrincipalPhases(0.0, 365.0);
    // A year has 365 / 29.53 = 12.4 lunar months and so about 49 principal phases.
    ASSERT_GE(phases.size(), 48u);
    for (std::size_t i = 1; i < phases.size(); ++i) {
        // The phases are numbered 0 to 3 in their order in time, and the remainder leads from the
        // last back to the first.
        EXPECT_EQ(static_cast<int>(phases[i].Phase),
                  (static_cast<int>(phases[i - 1].Phase) + 1) % 4);
        // The Moon's uneven speed along its orbit makes the quarters unequal, hence the wide
        // tolerance around 7.38 days.
        EXPECT_NEAR(phases[i].Time - phases[i - 1].Time, 29.53 / 4.0, 1.6);
    }
    EXPECT_THROW(PrincipalPhases(5.0, 4.0), std::invalid_argument);
}

TEST(MoonReference, AgreesWithAstronomyEngine) {
    std::ifstream file(DAYLIT_MOON_REFERENCE);
    ASSERT_TRUE(file) << DAYLIT_MOON_REFERENCE;
    const std::vector<TReferenceMoonDay> days = ReadReferenceMoonDays(file);
    ASSERT_GE(days.size(), 200u);
    TMoonComparison comparison;
    for (const TReferenceMoonDay& day : days) {
        Compare(day, ModelMoonDay(day), comparison);
    }
    // One-sided events, differing flags and missing phases each fail the test here, while grazing
    // events and those at a span's ends are only counted.
    for (const std::string& problem : comparison.Problems) {
        ADD_FAILURE() << problem;
    }
    for (std::size_t kind = 0; kind < EventKinds.size(); ++kind) {
        const std::vector<double>& seconds = comparison.Seconds[kind];
        // A kind without a single event fails as well, because Percentile then returns NaN and NaN
        // <= 3.0 is false.
        EXPECT_LE(Percentile(seconds, 0.99), 3.0) << EventKinds[kind];
        EXPECT_LE(Percentile(seconds, 1.0), 10.0) << EventKinds[kind];
        std::printf("%s: %zu events, median %.2f s, p99 %.2f s, max %.2f s\n",
                    std::string(EventKinds[kind]).c_str(), seconds.size(), Percentile(seconds, 0.5),
                    Percentile(seconds, 0.99), Percentile(seconds, 1.0));
    }
    EXPECT_LE(Percentile(comparison.PhaseSeconds, 1.0), 30.0);
    EXPECT_LE(Percentile(comparison.IlluminationDifferences, 1.0), 0.002);
    std::printf("phases: max %.2f s; illumination: max %.5f; grazing events %ld\n",
                Percentile(comparison.PhaseSeconds, 1.0),
                Percentile(comparison.IlluminationDifferences, 1.0), comparison.Grazing);
}

TEST(MoonSpanSeries, FollowsTheFullTheoryOverOneAndTwoDays) {
    // The worst difference in arcseconds over random spans, against the full theory with the
    // nutation of each instant.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> start(-36524.0, 36889.0);
    double worstAngle = 0.0;
    double worstDistanceKm = 0.0;
    for (int i = 0; i < 200; ++i) {
        const double from = start(random);
        const double length = i % 2 == 0 ? 1.0 : 2.0;
        // One series is fitted for the whole span and then evaluated at many instants, so the
        // error is sought all along the span.
        const TMoonSpanSeries series(from, from + length);
        // Includes both ends, where a fitted curve tends to be worst; the steps are half an hour
        // for one day and an hour for two.
        for (int k = 0; k <= 48; ++k) {
            const double t = from + length * k / 48.0;
            const TMoonSpanSeries::TPlace fitted = series.At(t);
            const TApparentMoon moon = ApparentMoon(t);
            const double dec = moon.Declination * daylit::sky::Radian;
            // A difference in right ascension shrinks on the sky with the cosine of the
            // declination: at 28 degrees, 1 arcsecond counts as 0.88. SignedTurn is there for
            // pairs on either side of the wrap, which would otherwise differ by almost a full
            // turn.
            worstAngle = std::max(
                {worstAngle,
                 std::abs(daylit::sky::SignedTurn(fitted.RightAscension - moon.RightAscension)) *
                     std::cos(dec),
                 std::abs(fitted.Declination - moon.Declination)});
            worstDistanceKm =
                std::max(worstDistanceKm, std::abs(fitted.DistanceKm - moon.DistanceKm));
        }
    }
    std::printf("span series: %.4f\", %.4f km\n", worstAngle * 3600.0, worstDistanceKm);
    // The sky turns past the Moon by about 14.5 arcseconds a second, so 0.3 arcsecond is worth
    // about 0.02 s of transit time.
    EXPECT_LT(worstAngle * 3600.0, 0.3);
    EXPECT_LT(worstDistanceKm, 0.05);
}

} // namespace
