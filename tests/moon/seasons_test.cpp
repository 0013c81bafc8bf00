// The equinoxes, solstices and apsides against Astronomy Engine's table (generate-seasons.js),
// the Earth-Sun distance against ERFA, and the search's spans: a year searched date by date
// finds what the whole year finds, each event once.
#include "Angles.h"
#include "CsvCells.h"
#include "RandomJulianDays.h"
#include "Seasons.h"
#include "SunLongitude.h"
#include "TimeScales.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using namespace daylit::moon;

constexpr double J2000 = 2451545.0;
constexpr double SecondsPerDay = 86400.0;

// In the order of TSeasonEvent.
constexpr std::array<std::string_view, 6> ReferenceNames{"march_equinox",     "june_solstice",
                                                         "september_equinox", "december_solstice",
                                                         "perihelion",        "aphelion"};

// ERFA's Earth (eraEpv00) at a terrestrial-time Julian day: the Sun's direction and distance.
struct TErfaSun {
    double Longitude; // apparent, on the ecliptic and equinox of date, degrees
    double DistanceAu;
};

TErfaSun ErfaSun(double julianDay) {
    double heliocentric[2][3];
    double barycentric[2][3];
    eraEpv00(julianDay, 0.0, heliocentric, barycentric);
    double sun[3];
    eraSxp(-1.0, heliocentric[0], sun);
    double rotation[3][3];
    eraEcm06(julianDay, 0.0, rotation);
    double ecliptic[3];
    eraRxp(rotation, sun, ecliptic);
    double theta = 0.0;
    double phi = 0.0;
    eraC2s(ecliptic, &theta, &phi);
    double dpsi = 0.0;
    double deps = 0.0;
    eraNut00b(julianDay, 0.0, &dpsi, &deps);
    const double distance = eraPm(sun);
    const double aberration = -20.4898 / 3600.0 / distance;
    return {eraAnp(theta + dpsi) / daylit::sky::Radian + aberration, distance};
}

// ERFA's instant of an event within 0.1 day of ours, by bisection to a millisecond, in
// terrestrial-time Julian days.
double ErfaEventNear(TSeasonEvent event, double julianDay) {
    const auto f = [event](double jd) {
        switch (event) {
        case TSeasonEvent::Perihelion:
        case TSeasonEvent::Aphelion: {
            const double slope = ErfaSun(jd + 0.01).DistanceAu - ErfaSun(jd - 0.01).DistanceAu;
            return event == TSeasonEvent::Perihelion ? slope : -slope;
        }
        default:
            return daylit::sky::SignedTurn(ErfaSun(jd).Longitude - 90.0 * static_cast<int>(event));
        }
    };
    double a = julianDay - 0.1;
    double b = julianDay + 0.1;
    for (int i = 0; i < 24; ++i) {
        const double middle = 0.5 * (a + b);
        (f(middle) < 0.0 ? a : b) = middle;
    }
    return 0.5 * (a + b);
}

// Astronomy Engine truncates its Earth further than Meeus does (28 longitude terms against 64,
// 14 radius terms against 40), and the apsides, whose instants the distance's slope sets, are
// where that shows: each search is held to ERFA's Earth as well, which both approximate.
TEST(Seasons, AgreesWithAstronomyEngineAndErfaFrom1600To2400) {
    std::ifstream file(DAYLIT_SEASONS_REFERENCE);
    ASSERT_TRUE(file) << DAYLIT_SEASONS_REFERENCE;
    std::string line;
    std::getline(file, line);
    // Seconds: [0] equinoxes and solstices, [1] apsides; against Astronomy Engine, against ERFA,
    // and Astronomy Engine's own against ERFA.
    std::array<std::array<double, 2>, 3> worst{};
    int rows = 0;
    while (std::getline(file, line)) {
        const std::vector<std::string> cells = daylit::testing::CsvCells(line);
        ASSERT_EQ(cells.size(), 3u) << line;
        const auto name = std::find(ReferenceNames.begin(), ReferenceNames.end(), cells[0]);
        ASSERT_NE(name, ReferenceNames.end()) << line;
        const auto event = static_cast<TSeasonEvent>(name - ReferenceNames.begin());
        const double expected = std::stod(cells[2]);
        const std::vector<TSeasonInstant> found = SeasonEvents(expected - 3.0, expected + 3.0);
        const auto match = std::find_if(found.begin(), found.end(), [event](const auto& instant) {
            return instant.Event == event;
        });
        ASSERT_NE(match, found.end()) << line;
        const std::size_t kind =
            event == TSeasonEvent::Perihelion || event == TSeasonEvent::Aphelion ? 1 : 0;
        const auto terrestrial = [](double utDays) {
            return J2000 + daylit::sky::TerrestrialCenturies(utDays) * 36525.0;
        };
        const double erfa = ErfaEventNear(event, terrestrial(match->Time));
        const std::array<double, 3> differences{
            match->Time - expected, terrestrial(match->Time) - erfa, terrestrial(expected) - erfa};
        for (std::size_t i = 0; i < differences.size(); ++i) {
            worst[i][kind] = std::max(worst[i][kind], std::abs(differences[i]) * SecondsPerDay);
        }
        ++rows;
    }
    EXPECT_GT(rows, 900);
    std::printf("equinoxes and solstices: max %.1f s from Astronomy Engine, %.1f s from ERFA (its "
                "own %.1f s)\nperihelia and aphelia: max %.0f s from Astronomy Engine, %.0f s "
                "from ERFA (its own %.0f s)\n",
                worst[0][0], worst[1][0], worst[2][0], worst[0][1], worst[1][1], worst[2][1]);
    EXPECT_LT(worst[0][0], 90.0);
    EXPECT_LT(worst[1][0], 40.0);
    EXPECT_LT(worst[0][1], 9000.0);
    EXPECT_LT(worst[1][1], 1800.0);
}

TEST(Seasons, EarthSunDistanceAgreesWithErfa) {
    double worst = 0.0;
    for (const double jd : daylit::testing::RandomDays(25, 2000)) {
        double heliocentric[2][3];
        double barycentric[2][3];
        eraEpv00(jd, 0.0, heliocentric, barycentric);
        worst = std::max(
            worst, std::abs(EarthSunDistance((jd - J2000) / 36525.0) - eraPm(heliocentric[0])));
    }
    std::printf("Earth-Sun distance against eraEpv00: %.2e au\n", worst);
    EXPECT_LT(worst, 6e-6);
}

TEST(Seasons, AYearHoldsEachEventOnceInTheirOrder) {
    // 2024-01-01 00:00 UT to 2025-01-01: perihelion on January 3, aphelion on July 5.
    const std::vector<TSeasonInstant> year = SeasonEvents(8765.5, 9131.5);
    const std::array<TSeasonEvent, 6> expected{
        TSeasonEvent::Perihelion, TSeasonEvent::MarchEquinox,     TSeasonEvent::JuneSolstice,
        TSeasonEvent::Aphelion,   TSeasonEvent::SeptemberEquinox, TSeasonEvent::DecemberSolstice};
    ASSERT_EQ(year.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(year[i].Event, expected[i]) << i;
    }
}

TEST(Seasons, DateByDateFindsWhatTheYearFinds) {
    const double from = -20000.5;
    const std::vector<TSeasonInstant> year = SeasonEvents(from, from + 366.0);
    std::vector<TSeasonInstant> dates;
    for (double day = from; day < from + 366.0; day += 1.0) {
        for (const TSeasonInstant& instant : SeasonEvents(day, day + 1.0)) {
            dates.push_back(instant);
        }
    }
    ASSERT_EQ(dates.size(), year.size());
    for (std::size_t i = 0; i < year.size(); ++i) {
        EXPECT_EQ(dates[i].Event, year[i].Event);
        EXPECT_NEAR(dates[i].Time, year[i].Time, 1e-6);
    }
    // A span that starts a second before an event holds it; one that ends there does not.
    const double equinox = year[0].Time;
    const double second = 1.0 / SecondsPerDay;
    const std::vector<TSeasonInstant> after = SeasonEvents(equinox - second, equinox + 0.5);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NEAR(after[0].Time, equinox, 1e-6);
    EXPECT_TRUE(SeasonEvents(equinox - 0.5, equinox - second).empty());
}

TEST(Seasons, RefusesSpansThatAreEmptyEndlessOrTooLong) {
    const std::array<std::pair<double, double>, 4> spans{{
        {5.0, 4.0},
        {5.0, 5.0},
        {0.0, INFINITY},
        {0.0, 40000.0},
    }};
    for (const auto& [from, to] : spans) {
        EXPECT_THROW(SeasonEvents(from, to), std::invalid_argument) << from << " " << to;
    }
}

} // namespace
