// Solar eclipses seen from a handful of places, 2001-2040, against a search of the Sun's and the
// Moon's topocentric discs overlapping on Astronomy Engine's positions
// (solar-eclipses-overlap.csv) and against Astronomy Engine's own local search
// (solar-eclipses-engine.csv), which misses eclipses the Sun rises into and sets out of
// between the outer contacts.
#include "CsvCells.h"
#include "ReferenceDays.h"
#include "SolarEclipseSeen.h"
#include "SolarEclipseSky.h"
#include "TimeScales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace daylit::eclipse {
namespace {

using namespace std::chrono_literals;

struct TPlace {
    const char* Name;
    double Latitude;
    double Longitude;
    double Height;
};

// As generate-solar-eclipses.js has them.
constexpr TPlace Places[] = {
    {"equator", 0.0, 0.0, 0.0},          {"sydney", -33.87, 151.21, 58.0},
    {"austin", 30.27, -97.74, 149.0},    {"helsinki", 60.17, 24.94, 10.0},
    {"tromso", 69.65, 18.96, 0.0},       {"arctic69", 69.0, 30.0, 0.0},
    {"longyearbyen", 78.22, 15.65, 0.0}, {"mcmurdo", -77.85, 166.67, 10.0},
};

struct TReferenceSeen {
    std::string Kind;
    double First;
    double FirstAltitude;
    double Second; // NaN where none
    double Peak;
    double Third;
    double Fourth;
    double FourthAltitude;
    double Obscuration;
};

std::map<std::string, std::vector<TReferenceSeen>> ReadSeen(const char* path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error(std::string("cannot read ") + path);
    }
    std::map<std::string, std::vector<TReferenceSeen>> byPlace;
    std::string line;
    std::getline(file, line); // the header
    while (std::getline(file, line)) {
        const std::vector<std::string> c = testing::CsvCells(line);
        if (c.size() != 11) {
            throw std::runtime_error(std::string(path) + ": expected 11 fields in " + line);
        }
        byPlace[c[0]].push_back({c[1], almanac::ParseUtc(c[2]), std::stod(c[3]),
                                 almanac::ParseUtc(c[4]), almanac::ParseUtc(c[5]),
                                 almanac::ParseUtc(c[7]), almanac::ParseUtc(c[8]), std::stod(c[9]),
                                 std::stod(c[10])});
    }
    return byPlace;
}

const char* KindName(TSolarEclipseKind kind) {
    switch (kind) {
    case TSolarEclipseKind::Partial:
        return "partial";
    case TSolarEclipseKind::Annular:
        return "annular";
    case TSolarEclipseKind::Total:
        return "total";
    }
    return "?";
}

constexpr double Seconds = 86400.0;
// The contacts agree to this ...
constexpr double ContactSeconds = 20.0;
// ... or, where the limbs meet at a slant and the time of their touching is ill-defined, the
// reference's instant finds our limbs within this much (degrees) of touching: about what the
// Moon's theory (Meeus' chapter 47, some 10 arcseconds) allows.
constexpr double LimbGap = 12.0 / 3600.0;

struct TWorst {
    double Contact = 0.0; // seconds, of those held to ContactSeconds
    double Obscuration = 0.0;
    std::size_t Contacts = 0;
    std::size_t Slanting = 0; // held to LimbGap instead
    double SlantingGap = 0.0; // degrees
};

// The eclipse against the reference row: kind, contacts, the Sun's altitude there, obscuration.
void ExpectSame(const TSolarEclipseSeen& e, const TReferenceSeen& r, const sky::TObserver& observer,
                TWorst& worst) {
    EXPECT_STREQ(KindName(e.Kind), r.Kind.c_str());
    // How far apart the limbs stand at an instant: outside (first and fourth contact) or inside.
    const auto gap = [&](double t, bool inner) {
        const TDiscs discs = DiscsSeen(SunAndMoon(t), observer);
        return inner ? std::abs(discs.SunRadius - discs.MoonRadius) - discs.Separation
                     : discs.SunRadius + discs.MoonRadius - discs.Separation;
    };
    const auto contact = [&](double ours, double theirs, bool inner) {
        ++worst.Contacts;
        const double seconds = std::abs(ours - theirs) * Seconds;
        if (seconds <= ContactSeconds) {
            worst.Contact = std::max(worst.Contact, seconds);
            return;
        }
        ++worst.Slanting;
        const double limbs = std::abs(gap(theirs, inner));
        worst.SlantingGap = std::max(worst.SlantingGap, limbs);
        EXPECT_LT(limbs, LimbGap) << "contact " << seconds << " s away";
    };
    contact(e.First.Time, r.First, false);
    contact(e.Fourth.Time, r.Fourth, false);
    ASSERT_EQ(e.Second.has_value(), !std::isnan(r.Second));
    if (e.Second) {
        contact(e.Second->Time, r.Second, true);
        contact(e.Third->Time, r.Third, true);
    }
    // The Sun moves by a quarter of a degree a minute at most.
    const double altitude = 0.1 + 0.25 * std::abs(e.First.Time - r.First) * 1440.0;
    EXPECT_NEAR(e.First.Altitude, r.FirstAltitude, altitude);
    EXPECT_NEAR(e.Fourth.Altitude, r.FourthAltitude,
                0.1 + 0.25 * std::abs(e.Fourth.Time - r.Fourth) * 1440.0);
    if (std::abs(r.FirstAltitude) > altitude) {
        EXPECT_EQ(e.First.BelowHorizon, r.FirstAltitude < 0.0);
    }
    if (std::abs(r.FourthAltitude) > altitude) {
        EXPECT_EQ(e.Fourth.BelowHorizon, r.FourthAltitude < 0.0);
    }
    EXPECT_NEAR(e.Obscuration, r.Obscuration, 0.005);
    worst.Obscuration = std::max(worst.Obscuration, std::abs(e.Obscuration - r.Obscuration));
}

sky::TObserver Observer(const TPlace& place) {
    return sky::Observer(place.Latitude, place.Longitude, place.Height);
}

std::vector<TSolarEclipseSeen> Seen(const TPlace& place) {
    return SolarEclipsesSeen(sky::UtDaysOfDate(2001y / 1 / 1), sky::UtDaysOfDate(2041y / 1 / 1),
                             Observer(place));
}

TEST(SolarEclipsesSeen, EveryEclipseTheDiscsOverlapSearchFindsAndNoOther) {
    const auto reference = ReadSeen(DAYLIT_ECLIPSE_OVERLAP);
    TWorst worst;
    std::size_t count = 0;
    for (const TPlace& place : Places) {
        SCOPED_TRACE(place.Name);
        const std::vector<TSolarEclipseSeen> found = Seen(place);
        const auto it = reference.find(place.Name);
        const std::vector<TReferenceSeen> expected =
            it == reference.end() ? std::vector<TReferenceSeen>{} : it->second;
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectSame(found[i], expected[i], Observer(place), worst);
        }
        count += found.size();
    }
    EXPECT_GE(count, 40U);
    std::printf("%zu eclipses, %zu contacts: worst %.1f s but %zu slanting (limbs within %.1f "
                "arcseconds); obscuration worst %.4f\n",
                count, worst.Contacts, worst.Contact, worst.Slanting, worst.SlantingGap * 3600.0,
                worst.Obscuration);
}

// Astronomy Engine's local search lists an eclipse only where the Sun is up at the first or
// the fourth contact: every one it lists is ours too, and the discs' search finds the others.
TEST(SolarEclipsesSeen, EveryEclipseAstronomyEngineListsAndTheOnesItMisses) {
    const auto engine = ReadSeen(DAYLIT_ECLIPSE_ENGINE);
    TWorst worst;
    std::size_t missedByEngine = 0;
    for (const TPlace& place : Places) {
        SCOPED_TRACE(place.Name);
        const std::vector<TSolarEclipseSeen> found = Seen(place);
        const auto listed = engine.find(place.Name);
        const std::vector<TReferenceSeen> rows =
            listed == engine.end() ? std::vector<TReferenceSeen>{} : listed->second;
        std::size_t matched = 0;
        for (const TSolarEclipseSeen& e : found) {
            const auto match = std::find_if(rows.begin(), rows.end(), [&](const TReferenceSeen& r) {
                return std::abs(r.Peak - e.Greatest.Time) < 0.25;
            });
            if (match == rows.end()) {
                EXPECT_TRUE(e.First.BelowHorizon && e.Fourth.BelowHorizon);
                ++missedByEngine;
                continue;
            }
            ++matched;
            ExpectSame(e, *match, Observer(place), worst);
        }
        EXPECT_EQ(matched, rows.size());
    }
    EXPECT_GE(missedByEngine, 1U);
    std::printf("missed by the engine: %zu; %zu contacts: worst %.1f s but %zu slanting; "
                "obscuration worst %.4f\n",
                missedByEngine, worst.Contacts, worst.Contact, worst.Slanting, worst.Obscuration);
}

// Eclipses at the horizon: the Sun up between the contacts though below it at both (listed, its
// contacts flagged), or below it throughout (not listed, though the discs overlap).
TEST(SolarEclipsesSeen, AtTheHorizon) {
    struct TCase {
        const char* Name;
        TPlace Place;
        std::chrono::year_month_day Date; // of the new Moon
        bool Listed;
    };
    const TCase cases[] = {
        {"the Sun rises after the first contact and sets before the fourth",
         {"arctic69", 69.0, 30.0, 0.0},
         2037y / 1 / 16,
         true},
        {"the Sun below the horizon throughout",
         {"south pacific", -60.0, -120.0, 0.0},
         2026y / 2 / 17,
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const sky::TObserver observer = Observer(c.Place);
        const double day = sky::UtDaysOfDate(c.Date);
        const std::vector<double> newMoons = EclipseNewMoons(day, day + 1.0, 0.0);
        ASSERT_EQ(newMoons.size(), 1U);
        const std::optional<TSolarEclipseSeen> eclipse = SolarEclipseAt(newMoons[0], observer);
        ASSERT_TRUE(eclipse.has_value());
        EXPECT_TRUE(eclipse->First.BelowHorizon);
        EXPECT_TRUE(eclipse->Fourth.BelowHorizon);
        EXPECT_EQ(SunUpDuring(*eclipse, observer), c.Listed);
        EXPECT_EQ(SolarEclipsesSeen(day - 1.0, day + 2.0, observer).size(), c.Listed ? 1U : 0U);
    }
}

TEST(SolarEclipsesSeen, SpanMustBeFiniteAndNotEmpty) {
    const sky::TObserver observer = sky::Observer(60.0, 25.0, 0.0);
    EXPECT_THROW(SolarEclipsesSeen(10.0, 5.0, observer), std::invalid_argument);
    EXPECT_THROW(SolarEclipsesSeen(NAN, 5.0, observer), std::invalid_argument);
}

} // namespace
} // namespace daylit::eclipse
