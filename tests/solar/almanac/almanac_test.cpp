// The almanac model against Astronomy Engine on the checked-in place-days
// (almanac-reference.csv; generate-reference.js says how it was made).
#include "AlmanacDay.h"
#include "AlmanacSun.h"
#include "AlmanacSunPath.h"
#include "ReferenceDays.h"
#include "RisingAltitude.h"
#include "RootFinderSunPath.h"
#include "SpanSearch.h"
#include "TimeScales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>

namespace daylit::almanac {
namespace {

using sky::DeltaTSeconds;
using sky::TDirection;
using sky::UtDaysOfDate;

std::vector<TReferenceDay> ReferenceTable() {
    std::ifstream file(DAYLIT_ALMANAC_REFERENCE);
    return ReadReferenceDays(file);
}

TEST(AlmanacModel, AgreesWithTheReferenceEphemerisToTheSecond) {
    const std::vector<TReferenceDay> days = ReferenceTable();
    ASSERT_GE(days.size(), 30u);
    for (const TReferenceDay& day : days) {
        const TModelDay model = ModelDay(day);
        for (std::size_t i = 0; i < ReferenceEvents.size(); ++i) {
            SCOPED_TRACE(day.Name + " " + day.Date + " " + std::string(ReferenceEvents[i].Name));
            ASSERT_EQ(std::isnan(model.Times[i]), std::isnan(day.Times[i]));
            // Away from grazing days the model's 0.01-degree Sun keeps every event within
            // ten seconds; near them no low-precision model can promise that.
            const double limit = model.Grazing[i] ? 60.0 : 10.0;
            if (!std::isnan(day.Times[i])) {
                EXPECT_NEAR(model.Times[i], day.Times[i], limit / 86400.0);
            }
        }
        EXPECT_EQ(model.PolarDay, day.PolarDay) << day.Name << " " << day.Date;
        EXPECT_EQ(model.PolarNight, day.PolarNight) << day.Name << " " << day.Date;
    }
}

// At the upper transit the Sun stands due south of a northern mid-latitude place, due north of
// a southern one; at sunrise in March it rises close to due east everywhere.
TEST(AlmanacModel, AzimuthAtTransitAndEquinoxSunrise) {
    const double march20 = UtDaysOfDate(std::chrono::year{2024} / 3 / 20);
    struct Case {
        double Latitude;
        double Longitude;
        double Azimuth;
    };
    for (const Case c : {Case{51.5, 0.0, 180.0}, Case{-33.9, 151.0, 0.0}}) {
        const TSunPath path(march20 - c.Longitude / 360.0, march20 - c.Longitude / 360.0 + 1.0,
                            c.Latitude, c.Longitude);
        const double noon = path.Transits(true).First;
        const double azimuth = SunHorizontal(noon, c.Latitude, c.Longitude).Azimuth;
        EXPECT_NEAR(std::remainder(azimuth - c.Azimuth, 360.0), 0.0, 0.01) << c.Latitude;
        const double sunrise = path.Crossings(-0.833, TDirection::Rising).First;
        EXPECT_NEAR(SunHorizontal(sunrise, c.Latitude, c.Longitude).Azimuth, 90.0, 1.5);
    }
}

// Each crossing found lies on the threshold, to the altitude the Sun moves in a second.
TEST(AlmanacModel, CrossingsLieOnTheirThreshold) {
    const double start = UtDaysOfDate(std::chrono::year{2024} / 6 / 21) - 2.0 / 24.0;
    for (const double latitude : {0.0, 45.0, 60.2, -60.2, 66.0}) {
        const TSunPath path(start, start + 1.0, latitude, 24.9);
        for (const double altitude : {-18.0, -12.0, -6.0, -0.833, 6.0}) {
            for (const TDirection direction : {TDirection::Rising, TDirection::Setting}) {
                const double t = path.Crossings(altitude, direction).First;
                if (!std::isnan(t)) {
                    EXPECT_NEAR(SunHorizontal(t, latitude, 24.9).Altitude, altitude, 0.004)
                        << latitude << " " << altitude;
                }
            }
        }
    }
}

// Meeus' worked example of the Sun's apparent place (Astronomical Algorithms, example 25.a):
// 1992 October 13.0 in terrestrial time, right ascension 198.38083 and declination -7.78507
// degrees by the method the model uses (198.378178 and -7.783871 by the full theory, which the
// model's 0.01 degree allows). Asked at the universal time ΔT (59 s) before that instant, the
// model gives the example's place to its printed digits (5e-6 degrees off in right ascension):
// ΔT taken the wrong way moves the Sun by two minutes of its course, 0.0013 degrees of right
// ascension, and ΔT left out by half that.
TEST(AlmanacSun, MeeusExampleOfTheApparentSun) {
    const double terrestrialDays = 2448908.5 - 2451545.0;
    const double universalDays = terrestrialDays - DeltaTSeconds(1992.78) / 86400.0;
    EXPECT_NEAR(universalDays + 1.0 / 1440.0, terrestrialDays, 2.0 / 86400.0);
    const TApparentSun sun = ApparentSun(universalDays);
    EXPECT_NEAR(sun.RightAscension, 198.38083, 2e-5);
    EXPECT_NEAR(sun.Declination, -7.78507, 2e-5);
    EXPECT_NEAR(sun.RightAscension, 198.378178, 0.01);
    EXPECT_NEAR(sun.Declination, -7.783871, 0.01);
}

// Each crossing is placed to a few milliseconds: what is left of its altitude, over the rate at
// which the Sun's altitude changes there, on both searches. (In altitude alone, a tolerance of a
// second would pass: the Sun moves 0.004 degrees in a second.)
TEST(AlmanacModel, CrossingsPlacedToAFewMilliseconds) {
    constexpr double Second = 1.0 / 86400.0;
    constexpr double Longitude = 24.9;
    const double start = UtDaysOfDate(std::chrono::year{2024} / 3 / 1) - 2.0 / 24.0;
    for (const double latitude : {0.0, 45.0, 60.2, -60.2, 65.0}) {
        for (const double altitude : {-18.0, -12.0, -6.0, -0.833, 6.0}) {
            for (const TDirection direction : {TDirection::Rising, TDirection::Setting}) {
                const double times[] = {TSunPath(start, start + 1.0, latitude, Longitude)
                                            .Crossings(altitude, direction)
                                            .First,
                                        TRootFinderSunPath(start, start + 1.0, latitude, Longitude)
                                            .Crossings(altitude, direction)
                                            .First};
                for (const double t : times) {
                    SCOPED_TRACE(testing::Message() << latitude << " " << altitude);
                    ASSERT_FALSE(std::isnan(t));
                    const auto altitudeAt = [&](double time) {
                        return SunHorizontal(time, latitude, Longitude).Altitude;
                    };
                    const double rate =
                        (altitudeAt(t + Second) - altitudeAt(t - Second)) / 2.0; // per second
                    const double offBySeconds = (altitudeAt(t) - altitude) / rate;
                    EXPECT_LT(std::abs(offBySeconds), 0.003);
                }
            }
        }
    }
}

// The almanac Sun as a body for the sky's one span search, on its full theory alone: the disc's
// centre against the sunrise altitude, as the root-finder takes it.
class TAlmanacSunBody final : public sky::TBody {
  public:
    TAlmanacSunBody(double latitude, double longitude)
        : latitude_(latitude), longitude_(longitude), horizon_(SunriseAltitudeAt(0.0)) {}
    double LimbHeight(double t) const override {
        return SunHorizontal(t, latitude_, longitude_).Altitude - horizon_;
    }
    double HourAngle(double t) const override {
        return almanac::HourAngle(ApparentSun(t), longitude_);
    }

  private:
    double latitude_;
    double longitude_;
    double horizon_;
};

// The span search knows nothing of the Sun: on random place-days away from the polar circles
// (where the root-finder may pass over a grazing pair) it finds the root-finder's sunrise,
// sunset and noon to the millisecond.
TEST(AlmanacModel, TheSkysSpanSearchFindsTheRootFindersEvents) {
    std::mt19937_64 random(1204);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 300; ++i) {
        const double latitude = -60.0 + 120.0 * unit(random);
        const double longitude = -180.0 + 360.0 * unit(random);
        const double from = std::floor(-36500.0 + 73000.0 * unit(random)) + 0.5 - longitude / 360.0;
        const double to = from + 1.0;
        SCOPED_TRACE(std::to_string(latitude) + " " + std::to_string(longitude) + " " +
                     std::to_string(from));
        const TRootFinderSunPath path(from, to, latitude, longitude);
        const sky::TRiseSetTransit found =
            sky::RiseSetTransit(TAlmanacSunBody(latitude, longitude), from, to);
        const double horizon = SunriseAltitudeAt(0.0);
        const std::pair<sky::TSpanTimes, sky::TSpanTimes> pairs[] = {
            {found.Rise, path.Crossings(horizon, TDirection::Rising)},
            {found.Set, path.Crossings(horizon, TDirection::Setting)},
            {found.Transit, path.Transits(true)}};
        for (const auto& [ours, reference] : pairs) {
            for (const auto& [t, expected] :
                 {std::pair{ours.First, reference.First}, {ours.Second, reference.Second}}) {
                ASSERT_EQ(std::isnan(t), std::isnan(expected));
                if (!std::isnan(t)) {
                    EXPECT_NEAR(t, expected, 0.001 / 86400.0);
                }
            }
        }
        EXPECT_EQ(found.AlwaysUp, path.StartsAtOrAbove(horizon) && std::isnan(found.Rise.First) &&
                                      std::isnan(found.Set.First));
    }
}

TEST(AlmanacModel, RejectsSpansItCannotBracket) {
    EXPECT_THROW(TSunPath(0.0, 0.0, 0.0, 0.0), std::invalid_argument);
    EXPECT_THROW(TSunPath(0.0, 3.0, 0.0, 0.0), std::invalid_argument);
    EXPECT_THROW(TSunPath(NAN, 1.0, 0.0, 0.0), std::invalid_argument);
}

} // namespace
} // namespace daylit::almanac

namespace daylit::almanac {
namespace {

TSunPath LocalDate(int y, unsigned m, unsigned d, double zoneHours, double lat, double lon) {
    const double from =
        UtDaysOfDate(std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}) -
        zoneHours / 24.0;
    return TSunPath(from, from + 1.0, lat, lon);
}

TEST(AlmanacDay, DayLengthFromSunriseToSunsetOrTheWholeDate) {
    struct Case {
        const char* Name;
        TSunPath Path;
        double Hours; // NaN: sunset less sunrise
        bool PolarDay;
        bool PolarNight;
    };
    const Case cases[] = {
        {"Sydney", LocalDate(2002, 10, 4, 10, -33.9, 151), NAN, false, false},
        {"Longyearbyen midnight sun", LocalDate(2024, 6, 21, 2, 78.2, 15.6), 24.0, true, false},
        {"Longyearbyen polar night", LocalDate(2024, 12, 21, 1, 78.2, 15.6), 0.0, false, true},
        // In a zone twelve hours from the place, the date runs from one noon to the next: the
        // Sun sets in the morning and rises in the evening, and is up on both sides.
        {"Wellington at UTC", LocalDate(2024, 8, 15, 0, -41.3, 174.8), NAN, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TAlmanacDay day = AlmanacDay(c.Path, 0.0);
        EXPECT_EQ(day.PolarDay, c.PolarDay);
        EXPECT_EQ(day.PolarNight, c.PolarNight);
        if (!std::isnan(c.Hours)) {
            EXPECT_DOUBLE_EQ(day.DayLength * 24.0, c.Hours);
            continue;
        }
        const double rise = day.Sunrise.First;
        const double set = day.Sunset.First;
        ASSERT_FALSE(std::isnan(rise) || std::isnan(set));
        const double expected =
            set > rise ? set - rise : (set - c.Path.Start()) + (c.Path.End() - rise);
        EXPECT_NEAR(day.DayLength, expected, 1e-9);
    }
}

// The dip of the horizon for a raised observer brings sunrise earlier and sunset later by the
// time the Sun takes to climb that dip; twilights stay where they were.
TEST(AlmanacDay, ObserverHeightLowersTheHorizon) {
    const TSunPath path = LocalDate(2024, 3, 20, 0, 0.0, 0.0);
    const TAlmanacDay level = AlmanacDay(path, 0.0);
    const TAlmanacDay raised = AlmanacDay(path, 100.0);
    // On the equator at the equinox the Sun climbs 15 degrees an hour, straight up.
    const double minutes = sky::HorizonDip(100.0) / 15.0 * 60.0;
    EXPECT_NEAR((level.Sunrise.First - raised.Sunrise.First) * 1440.0, minutes, 0.02);
    EXPECT_NEAR((raised.Sunset.First - level.Sunset.First) * 1440.0, minutes, 0.02);
    EXPECT_EQ(level.CivilDawn.First, raised.CivilDawn.First);
    EXPECT_EQ(SunriseAltitudeAt(100.0), -0.833 - sky::HorizonDip(100.0));
}

TEST(AlmanacDay, BlueHourMeetsGoldenHourAtMinusFourDegrees) {
    const TAlmanacDay day = AlmanacDay(LocalDate(2024, 9, 1, 3, 60.2, 24.9), 0.0);
    EXPECT_LT(day.MorningBlueHour.Start, day.MorningBlueHour.End);
    EXPECT_EQ(day.MorningBlueHour.End, day.MorningGoldenHour.Start);
    EXPECT_LT(day.MorningGoldenHour.Start, day.Sunrise.First);
    EXPECT_LT(day.Sunrise.First, day.MorningGoldenHour.End);
    EXPECT_LT(day.EveningGoldenHour.Start, day.Sunset.First);
    EXPECT_EQ(day.EveningGoldenHour.End, day.EveningBlueHour.Start);
    EXPECT_LT(day.EveningBlueHour.Start, day.EveningBlueHour.End);
}

// At midsummer in Helsinki the Sun bottoms out at -6.4 degrees after midnight: the evening blue
// hour that begins before midnight ends on the next date.
TEST(AlmanacDay, PeriodsThatRunPastMidnight) {
    const TAlmanacDay day = AlmanacDay(LocalDate(2024, 6, 21, 3, 60.2, 24.9), 0.0);
    EXPECT_FALSE(std::isnan(day.EveningBlueHour.Start));
    EXPECT_TRUE(std::isnan(day.EveningBlueHour.End));
    EXPECT_NEAR(day.NoonAltitude, 90.0 - 60.2 + 23.44, 0.02);
    EXPECT_NEAR(day.LowestAltitude, -(90.0 - 60.2 - 23.44), 0.02);
}

} // namespace
} // namespace daylit::almanac
