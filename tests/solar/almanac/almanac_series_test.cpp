// The almanac Sun's series: the derivative bound their error rests on, the series against the
// model, and the day found on them against the day the root-finder finds on the model.
#include "AlmanacDay.h"
#include "AlmanacSun.h"
#include "AlmanacSunPath.h"
#include "AlmanacSunSeries.h"
#include "Angles.h"
#include "RootFinderSunPath.h"
#include "TimeScales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

namespace daylit::almanac {
namespace {

using sky::Radian;
using sky::TDirection;
using sky::TSpanTimes;
using sky::UtDaysOfDate;

using namespace std::chrono;

const double FirstDay = UtDaysOfDate(1601y / January / 1);
const double LastDay = UtDaysOfDate(9999y / December / 31);

// Sampled every 61.3 days over the calendar's years, and daily around the years where Delta T
// moves fastest (its ends) and where the model's terms are at their largest.
TEST(AlmanacSunSeries, SixthDerivativesStayWellInsideTheirBound) {
    double largest = 0.0;
    const auto look = [&](double center) {
        const TAlmanacSunJets<AlmanacSeriesOrder + 1> jets =
            AlmanacSunJetsAt<AlmanacSeriesOrder + 1>(center);
        for (const auto* jet :
             {&jets.SinDeclination, &jets.CosDeclination, &jets.GreenwichHourAngle}) {
            largest = std::max(largest, std::abs(jet->c[AlmanacSeriesOrder + 1]) * 720.0);
        }
    };
    const int spread = static_cast<int>((LastDay - FirstDay) / 61.3);
    for (int i = 0; i <= spread; ++i) {
        look(FirstDay + 61.3 * i);
    }
    for (const double from : {FirstDay, 0.0, LastDay - 800.0}) {
        for (int i = 0; i <= 2162; ++i) {
            look(from + 0.37 * i);
        }
    }
    EXPECT_LT(largest, 0.5 * AlmanacSeriesDerivativeBound);
    EXPECT_GT(largest, 0.2 * AlmanacSeriesDerivativeBound) << "the bound no longer fits";
}

TEST(AlmanacSunSeries, FollowsTheModelWithinItsError) {
    std::mt19937_64 random(1601);
    std::uniform_real_distribution<double> day(FirstDay, LastDay),
        offset(-AlmanacSeriesReach, AlmanacSeriesReach);
    double worstDeclination = 0.0;
    double worstHourAngle = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const double from = day(random);
        const TAlmanacSunSeries series(from, from + AlmanacSeriesLongestSpan);
        const TAlmanacSunJets<AlmanacSeriesOrder>& jets = series.Jets();
        const double x = offset(random);
        const TApparentSun sun = ApparentSun(jets.Center + x);
        const double declination = sun.Declination * Radian;
        const double hourAngle = (sun.SiderealTime - sun.RightAscension) * Radian;
        worstDeclination =
            std::max({worstDeclination, std::abs(jets.SinDeclination.At(x) - std::sin(declination)),
                      std::abs(jets.CosDeclination.At(x) - std::cos(declination))});
        worstHourAngle = std::max(worstHourAngle,
                                  std::abs(std::remainder(jets.GreenwichHourAngle.At(x) - hourAngle,
                                                          2.0 * std::numbers::pi)));
    }
    EXPECT_LT(worstDeclination, AlmanacSeriesError);
    EXPECT_LT(worstHourAngle, AlmanacHourAngleError);
    std::printf("largest difference of the series from the model: %.3g in sin or cos Dec (bound "
                "%.3g), %.3g radians in hour angle (bound %.3g)\n",
                worstDeclination, AlmanacSeriesError, worstHourAngle, AlmanacHourAngleError);
}

TEST(AlmanacSunSeries, RejectsSpansItCannotServe) {
    EXPECT_THROW(TAlmanacSunSeries(0.0, 0.0), std::invalid_argument);
    EXPECT_THROW(TAlmanacSunSeries(0.0, 2.3), std::invalid_argument);
    const TAlmanacSunSeries series(0.0, 1.5);
    EXPECT_THROW(TSunPath(series, -0.1, 0.9, 0.0, 0.0), std::invalid_argument);
    EXPECT_THROW(TSunPath(series, 0.6, 1.6, 0.0, 0.0), std::invalid_argument);
    EXPECT_NO_THROW(TSunPath(series, 0.5, 1.5, 0.0, 0.0));
}

// Every time of a day, each side's NaN where the other's is.
struct TDayTimes {
    std::vector<double> Times;
    std::vector<double> Altitudes;
    std::vector<bool> Flags;
};

void Add(TDayTimes& day, const TSpanTimes& t) {
    day.Times.push_back(t.First);
    day.Times.push_back(t.Second);
}

void Add(TDayTimes& day, const TPeriod& p) {
    day.Times.push_back(p.Start);
    day.Times.push_back(p.End);
}

template <class TPath>
TDayTimes DayTimes(const TPath& path, double elevationMetres,
                   const std::vector<double>& extraAltitudes) {
    const TAlmanacDay a = AlmanacDay(path, elevationMetres);
    TDayTimes day;
    for (const TSpanTimes* t :
         {&a.Noon, &a.AstronomicalDawn, &a.NauticalDawn, &a.CivilDawn, &a.Sunrise, &a.Sunset,
          &a.CivilDusk, &a.NauticalDusk, &a.AstronomicalDusk}) {
        Add(day, *t);
    }
    for (const TPeriod* p :
         {&a.MorningBlueHour, &a.MorningGoldenHour, &a.EveningGoldenHour, &a.EveningBlueHour}) {
        Add(day, *p);
    }
    Add(day, path.Transits(false));
    for (const double altitude : extraAltitudes) {
        Add(day, path.Crossings(altitude, TDirection::Rising));
        Add(day, path.Crossings(altitude, TDirection::Setting));
    }
    day.Times.push_back(path.Start() + a.DayLength);
    day.Altitudes = {a.NoonAltitude, a.LowestAltitude, path.AltitudeAtStart(),
                     path.AltitudeAtEnd()};
    day.Flags = {a.PolarDay, a.PolarNight};
    return day;
}

// Random place-days over the calendar's years: one in four beyond the polar circles, zones up to
// three hours from the place's own, dates of 23 and 25 hours, raised observers and extra
// altitudes; half of them on series shared by every zone's date.
TEST(AlmanacSunPath, AgreesWithTheRootFinderToTheMillisecond) {
    std::mt19937_64 random(20021004);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    constexpr int Cases = 100000;
    double worst = 0.0;
    double worstAltitude = 0.0;
    long events = 0;
    for (int i = 0; i < Cases; ++i) {
        const double latitude = i % 4 == 0
                                    ? (unit(random) < 0.5 ? -1 : 1) * (66.0 + 24.0 * unit(random))
                                    : -66.0 + 132.0 * unit(random);
        const double longitude = -180.0 + 360.0 * unit(random);
        const double date = std::floor(FirstDay + (LastDay - FirstDay) * unit(random)) + 0.5;
        const double zoneHours =
            std::clamp(std::round(longitude / 15.0 + 6.0 * unit(random) - 3.0), -12.0, 14.0);
        const double from = date - zoneHours / 24.0;
        const double hours = i % 10 == 0 ? 23.0 : i % 10 == 1 ? 25.0 : 24.0;
        const double to = from + hours / 24.0;
        const double elevation = i % 3 == 0 ? 0.0 : 3000.0 * unit(random);
        std::vector<double> extra;
        for (int k = i % 3; k > 0; --k) {
            extra.push_back(-20.0 + 80.0 * unit(random));
        }

        const TDayTimes expected =
            DayTimes(TRootFinderSunPath(from, to, latitude, longitude), elevation, extra);
        const TDayTimes found =
            i % 2 == 0
                ? DayTimes(TSunPath(from, to, latitude, longitude), elevation, extra)
                : DayTimes(TSunPath(TAlmanacSunSeries(date - 14.0 / 24.0, date + 38.0 / 24.0), from,
                                    to, latitude, longitude),
                           elevation, extra);
        ASSERT_EQ(found.Flags, expected.Flags) << latitude << " " << longitude << " " << from;
        for (std::size_t k = 0; k < expected.Times.size(); ++k) {
            ASSERT_EQ(std::isnan(found.Times[k]), std::isnan(expected.Times[k]))
                << "time " << k << " at " << latitude << " " << longitude << " " << from;
            if (!std::isnan(expected.Times[k])) {
                const double d = std::abs(found.Times[k] - expected.Times[k]) * 86400.0;
                worst = std::max(worst, d);
                ++events;
            }
        }
        for (std::size_t k = 0; k < expected.Altitudes.size(); ++k) {
            ASSERT_EQ(std::isnan(found.Altitudes[k]), std::isnan(expected.Altitudes[k]));
            if (!std::isnan(expected.Altitudes[k])) {
                worstAltitude =
                    std::max(worstAltitude, std::abs(found.Altitudes[k] - expected.Altitudes[k]));
            }
        }
    }
    std::printf("%ld times over %d place-days: largest difference %.3f ms, altitudes %.2g "
                "degrees\n",
                events, Cases, worst * 1000.0, worstAltitude);
    // The root-finder stops within about a millisecond of its root, and near the poles, where the
    // Sun's altitude barely moves, a few: the largest differences are its own (2.3 ms at this
    // seed, 86.7 degrees south, where the series' root lies within 0.01 ms of the model's).
    EXPECT_LT(worst, 0.005);
    EXPECT_LT(worstAltitude, 1e-6);
}

// A crossing's azimuth is worked from the hour angle its search solved for; it must be the one
// the instant itself gives, as a path that found no crossings works it, to far below the
// hundredth of a degree written: over places up to the poles and altitudes up to near the zenith,
// where the search's angle lies close to a transit.
TEST(AlmanacSunPath, AzimuthAtACrossingIsTheInstantsOwn) {
    std::mt19937_64 random(20260101);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double worst = 0.0;
    long crossings = 0;
    for (int i = 0; i < 20000; ++i) {
        const double latitude = -89.9 + 179.8 * unit(random);
        const double longitude = -180.0 + 360.0 * unit(random);
        const double from = std::floor(UtDaysOfDate(2026y / January / 1) + 3650.0 * unit(random)) -
                            longitude / 360.0;
        const TSunPath searched(from, from + 1.0, latitude, longitude);
        const TSunPath fresh(from, from + 1.0, latitude, longitude);
        std::vector<double> times;
        for (const double altitude : {-18.0, -0.833, 30.0, 85.0 * unit(random), 89.5}) {
            for (const TDirection direction : {TDirection::Rising, TDirection::Setting}) {
                const TSpanTimes t = searched.Crossings(altitude, direction);
                times.insert(times.end(), {t.First, t.Second});
            }
        }
        for (const double t : times) {
            if (!std::isnan(t)) {
                const double d = std::abs(searched.Azimuth(t) - fresh.Azimuth(t));
                worst = std::max(worst, std::min(d, 360.0 - d));
                ++crossings;
            }
        }
    }
    std::printf("%ld crossings: largest azimuth difference %.2g degrees\n", crossings, worst);
    EXPECT_GT(crossings, 100000);
    EXPECT_LT(worst, 1e-10);
}

} // namespace
} // namespace daylit::almanac
