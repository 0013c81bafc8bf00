#include "LunarEclipse.h"
#include "LunarEclipseSky.h"
#include "ReferenceDays.h"
#include "ReferenceLunarEclipses.h"
#include "TimeScales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

using namespace daylit::eclipse;
using daylit::almanac::ParseUtc;

namespace {

double UtDaysOfYear(int year) {
    return daylit::sky::UtDaysOfDate(std::chrono::year{year} / 1 / 1);
}

} // namespace

// Every eclipse Astronomy Engine finds from 1900 to 2100 and no other, of the same kind, with the
// greatest eclipse within 30 seconds, the magnitudes within 0.005 and every contact within a
// minute; the contacts of a phase the Moon only grazes within three (the 0.0022 partial phase of
// 2042-09-29, 5 minutes long either side, is the worst: 2.6 minutes).
TEST(LunarEclipses, MatchAstronomyEngineFrom1900To2100) {
    std::ifstream file(DAYLIT_LUNAR_ECLIPSE_REFERENCE);
    ASSERT_TRUE(file) << DAYLIT_LUNAR_ECLIPSE_REFERENCE;
    const auto reference = ReadReferenceLunarEclipses(file);
    ASSERT_GT(reference.size(), 450U);
    const auto ours = LunarEclipses(UtDaysOfYear(1900), UtDaysOfYear(2101));
    const TLunarEclipseComparison comparison = CompareLunarEclipses(reference, ours);
    for (const std::string& problem : comparison.Problems) {
        ADD_FAILURE() << problem;
    }
    EXPECT_EQ(comparison.Matched, static_cast<int>(reference.size()));
    EXPECT_LT(comparison.PeakSeconds, 30.0);
    EXPECT_LT(comparison.ContactSeconds, 60.0) << comparison.WorstContact;
    EXPECT_LT(comparison.GrazingContactSeconds, 180.0);
    EXPECT_LT(comparison.UmbralMagnitude, 0.005);
    EXPECT_LT(comparison.PenumbralMagnitude, 0.005);
}

// NASA's Five Millennium Catalog of Lunar Eclipses (F. Espenak and J. Meeus, NASA Eclipse Web
// Site): the greatest eclipse in universal time and the umbral magnitude. The catalogue enlarges
// the Earth by Danjon's 1/85 of its radius, about 75 km against our 88: its umbral magnitudes run
// about 0.006 below ours, hence the wider margin.
TEST(LunarEclipses, AgreeWithNasasCatalogue) {
    struct TCase {
        const char* Greatest;
        TLunarEclipseKind Kind;
        double UmbralMagnitude;
    };
    const TCase cases[] = {
        {"2018-07-27T20:21:44Z", TLunarEclipseKind::Total, 1.6087},
        {"2019-01-21T05:12:14Z", TLunarEclipseKind::Total, 1.1953},
        {"2021-05-26T11:18:43Z", TLunarEclipseKind::Total, 1.0095},
        {"2021-11-19T09:02:55Z", TLunarEclipseKind::Partial, 0.9742},
        {"2022-11-08T10:59:11Z", TLunarEclipseKind::Total, 1.3589},
        {"2025-03-14T06:58:43Z", TLunarEclipseKind::Total, 1.1784},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Greatest);
        const double greatest = ParseUtc(c.Greatest);
        const TLunarEclipse eclipse = NextLunarEclipse(greatest - 1.0);
        EXPECT_NEAR(eclipse.Greatest(), greatest, 30.0 / 86400.0);
        EXPECT_EQ(eclipse.Kind, c.Kind);
        EXPECT_NEAR(eclipse.UmbralMagnitude, c.UmbralMagnitude, 0.012);
    }
}

TEST(LunarEclipses, ContactsComeInOrderAndPhasesMatchTheKind) {
    for (const TLunarEclipse& e : LunarEclipses(UtDaysOfYear(2020), UtDaysOfYear(2030))) {
        double previous = -INFINITY;
        for (const double t : e.Contacts) {
            if (!std::isnan(t)) {
                EXPECT_GT(t, previous);
                previous = t;
            }
        }
        EXPECT_EQ(std::isnan(e.Contact(TLunarContact::PartialBegins)),
                  e.Kind == TLunarEclipseKind::Penumbral);
        EXPECT_EQ(std::isnan(e.Contact(TLunarContact::TotalBegins)),
                  e.Kind != TLunarEclipseKind::Total);
        EXPECT_EQ(e.UmbralMagnitude >= 1.0, e.Kind == TLunarEclipseKind::Total);
        EXPECT_EQ(e.UmbralMagnitude > 0.0, e.Kind != TLunarEclipseKind::Penumbral);
    }
}

TEST(LunarEclipses, RefuseSpansTheyCannotSearch) {
    const double from = UtDaysOfYear(2000);
    for (const double to : {from, from - 1.0, from + 400000.0, double{NAN}}) {
        EXPECT_THROW(LunarEclipses(from, to), std::invalid_argument) << to;
    }
}

// The total eclipse of 8 November 2022 (greatest at 10:59 UT): the Moon high over Honolulu
// through all of it, down at Helsinki's midday, and setting at Chicago's dawn after totality,
// during the partial phase's end.
TEST(LunarEclipseSeen, TellsHowMuchOfEachPhaseIsUp) {
    const TLunarEclipse eclipse = NextLunarEclipse(ParseUtc("2022-11-07T00:00:00Z"));
    ASSERT_EQ(eclipse.Kind, TLunarEclipseKind::Total);
    struct TCase {
        const char* Name;
        double Latitude;
        double Longitude;
        bool Whole; // every phase wholly up
        bool None;  // none of it up
    };
    const TCase cases[] = {
        {"Honolulu", 21.31, -157.86, true, false},
        {"Helsinki", 60.17, 24.94, false, true},
        {"Chicago", 41.88, -87.63, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TLunarEclipseSeen seen =
            LunarEclipseSeen(eclipse, daylit::sky::Observer(c.Latitude, c.Longitude, 0.0));
        const double penumbral = seen.VisibleFraction[0];
        if (c.Whole) {
            EXPECT_EQ(penumbral, 1.0);
            EXPECT_EQ(seen.VisibleSpan[0], eclipse.Contacts.front());
            EXPECT_EQ(seen.VisibleSpan[1], eclipse.Contacts.back());
        } else if (c.None) {
            EXPECT_EQ(penumbral, 0.0);
            EXPECT_TRUE(std::isnan(seen.VisibleSpan[0]));
        } else {
            EXPECT_GT(penumbral, 0.0);
            EXPECT_LT(penumbral, 1.0);
            EXPECT_EQ(seen.VisibleSpan[0], eclipse.Contacts.front());
            EXPECT_LT(seen.VisibleSpan[1], eclipse.Contacts.back());
        }
        for (std::size_t i = 0; i < LunarContactCount; ++i) {
            // Up by its limb and the refraction: never more than a degree below.
            if (seen.MoonUp[i]) {
                EXPECT_GT(seen.Moon[i].Altitude, -1.0);
            } else if (!std::isnan(eclipse.Contacts[i])) {
                EXPECT_LT(seen.Moon[i].Altitude, 0.0);
            }
        }
    }
}
