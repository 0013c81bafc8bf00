// Solar eclipses over the whole Earth against Astronomy Engine's global search
// (solar-eclipses-global.csv, 2001-2040), and the discs' overlap measures.
#include "CsvCells.h"
#include "ReferenceDays.h"
#include "SolarEclipse.h"
#include "SolarEclipseSky.h"
#include "TimeScales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace daylit::eclipse {
namespace {

// One row of the reference list. Peak is in the days ParseUtc gives, the scale of
// TSolarEclipse::Greatest, as the two are subtracted directly.
struct TReferenceEclipse {
    double Peak;
    std::string Kind;
    double Latitude; // NaN for a partial eclipse
    double Longitude;
    // NaN when the cell is missing or empty; read only for eclipses with a central point, where a
    // NaN would fail the comparison.
    double Obscuration;
};

// Throws when the file cannot be opened, when a row has fewer than two cells, or when a filled
// number cell does not parse.
std::vector<TReferenceEclipse> ReadGlobal() {
    std::ifstream file(DAYLIT_ECLIPSE_GLOBAL);
    if (!file) {
        throw std::runtime_error(std::string("cannot read ") + DAYLIT_ECLIPSE_GLOBAL);
    }
    std::vector<TReferenceEclipse> eclipses;
    std::string line;
    std::getline(file, line); // the header
    while (std::getline(file, line)) {
        const std::vector<std::string> cells = testing::CsvCells(line);
        // The latitude cell alone decides, and both coordinates follow it, so they are NaN
        // together. The size is tested first because a partial eclipse's row may end early.
        const bool central = cells.size() >= 4 && !cells[2].empty();
        eclipses.push_back({almanac::ParseUtc(cells.at(0)), cells.at(1),
                            central ? std::stod(cells[2]) : NAN,
                            central ? std::stod(cells[3]) : NAN,
                            cells.size() > 4 && !cells[4].empty() ? std::stod(cells[4]) : NAN});
    }
    return eclipses;
}

// Gives the words the reference list uses, so kinds compare as text; a value outside the
// enumeration yields "?", which matches no row.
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

using namespace std::chrono_literals;

const double From = sky::UtDaysOfDate(2001y / 1 / 1);
const double To = sky::UtDaysOfDate(2041y / 1 / 1);
// Seconds in a day: dividing turns seconds into days, multiplying turns days into seconds.
constexpr double Seconds = 86400.0;

TEST(SolarEclipses, FindsEveryEclipseOfAstronomyEngineAndNoOther) {
    const std::vector<TReferenceEclipse> reference = ReadGlobal();
    // Without a floor, an empty list and an empty search result would agree and the test would
    // pass.
    ASSERT_GE(reference.size(), 80U);
    const std::vector<TSolarEclipse> found = SolarEclipses(From, To);
    // Must stop here on a mismatch, since the loop pairs both lists by index.
    ASSERT_EQ(found.size(), reference.size());
    double worstPeak = 0.0;
    double worstPoint = 0.0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const TSolarEclipse& e = found[i];
        const TReferenceEclipse& r = reference[i];
        SCOPED_TRACE(i);
        EXPECT_STREQ(KindName(e.Kind), r.Kind.c_str());
        EXPECT_NEAR(e.Greatest, r.Peak, 30.0 / Seconds);
        worstPeak = std::max(worstPeak, std::abs(e.Greatest - r.Peak) * Seconds);
        // A point is expected exactly where the reference has one; going on after a mismatch would
        // compare against NaN or leave a missing point unnoticed.
        ASSERT_EQ(e.Point.has_value(), !std::isnan(r.Latitude));
        // The flattening moves the axis' reach by up to a third of a percent.
        EXPECT_TRUE(e.Point ? e.Gamma < 1.0 : e.Gamma > 0.996);
        if (e.Point) {
            const double dLat = e.Point->Latitude - r.Latitude;
            // The remainder takes the short way round the date line: 179.9 against -179.9 differs
            // by 359.8, which becomes -0.2. The cosine then scales longitude to the length of a
            // latitude degree, so 0.4 degrees at latitude 60 counts as 0.2.
            const double dLon = std::remainder(e.Point->Longitude - r.Longitude, 360.0) *
                                std::cos(r.Latitude * 3.14159265358979 / 180.0);
            const double offset = std::hypot(dLat, dLon);
            EXPECT_LT(offset, 0.3);
            worstPoint = std::max(worstPoint, offset);
            // For a central eclipse the magnitude is the ratio of the discs' diameters, so its
            // square is the share of the Sun's area covered: 0.952 gives about 0.906. A total
            // eclipse covers everything, hence 1.
            EXPECT_NEAR(e.Kind == TSolarEclipseKind::Annular ? e.Magnitude * e.Magnitude : 1.0,
                        r.Obscuration, 0.005);
            EXPECT_EQ(e.Magnitude > 1.0, e.Kind == TSolarEclipseKind::Total);
        } else {
            EXPECT_GT(e.Magnitude, 0.0);
            EXPECT_LT(e.Magnitude, 1.0);
        }
    }
    std::printf("greatest eclipse: worst %.1f s; point: worst %.3f degrees\n", worstPeak,
                worstPoint);
}

// Magnitude and gamma at greatest eclipse as NASA's Five Millennium Canon of Solar Eclipses
// (Espenak and Meeus) gives them, its gamma signed by the hemisphere. Its central magnitudes
// run about 0.001 below ours: it takes a smaller Moon for the umbra (0.272281 Earth radii
// against the mean 0.272481) and a larger Sun (959.63 arcseconds at 1 au).
TEST(SolarEclipses, MagnitudeAndGammaAsTheCanonGivesThem) {
    struct TCase {
        std::chrono::year_month_day Date;
        TSolarEclipseKind Kind;
        double Magnitude;
        // Signed as in the canon; the comparison drops the sign because the search reports gamma
        // as a distance without one.
        double Gamma;
    };
    const TCase cases[] = {
        {2021y / 12 / 4, TSolarEclipseKind::Total, 1.0367, -0.9526},
        {2022y / 10 / 25, TSolarEclipseKind::Partial, 0.8619, 1.0701},
        {2023y / 4 / 20, TSolarEclipseKind::Total, 1.0132, -0.3952}, // hybrid
        {2023y / 10 / 14, TSolarEclipseKind::Annular, 0.9520, 0.3753},
        {2024y / 4 / 8, TSolarEclipseKind::Total, 1.0566, 0.3431},
        {2025y / 3 / 29, TSolarEclipseKind::Partial, 0.9376, 1.0405},
    };
    for (const TCase& c : cases) {
        const double day = sky::UtDaysOfDate(c.Date);
        // One UT day from midnight to midnight, enough to hold the single eclipse of that date.
        const std::vector<TSolarEclipse> found = SolarEclipses(day, day + 1.0);
        ASSERT_EQ(found.size(), 1U);
        EXPECT_EQ(found[0].Kind, c.Kind);
        // The tolerance leaves room for the systematic 0.001 difference: 1.0566 accepts 1.0546 to
        // 1.0586.
        EXPECT_NEAR(found[0].Magnitude, c.Magnitude, 0.002);
        EXPECT_NEAR(found[0].Gamma, std::abs(c.Gamma), 0.001);
    }
}

TEST(SolarEclipses, SpanMustBeFiniteAndNotEmpty) {
    EXPECT_THROW(SolarEclipses(100.0, 100.0), std::invalid_argument);
    // NaN compares false with everything, so an order check such as "end not after start" would
    // let it through.
    EXPECT_THROW(SolarEclipses(100.0, NAN), std::invalid_argument);
    EXPECT_THROW(SolarEclipses(-INFINITY, 0.0), std::invalid_argument);
}

TEST(SolarEclipses, NoneInAMonthWithoutOne) {
    // The new Moon of 2024-05-08 passes far from the node.
    EXPECT_TRUE(
        SolarEclipses(sky::UtDaysOfDate(2024y / 5 / 1), sky::UtDaysOfDate(2024y / 6 / 1)).empty());
}

// Magnitude is the covered part of the Sun's diameter, (Sun + Moon - separation) / (2 * Sun).
// Apart: (0.25 + 0.26 - 0.60) / 0.50 = -0.18, so it goes negative with a gap and above 1 when the
// Moon is larger and centred. Obscuration is a share of area and stays within 0 to 1; a Moon
// wholly inside gives (0.24 / 0.25)^2 = 0.9216 wherever it sits.
TEST(EclipseDiscs, OverlapMeasures) {
    struct TCase {
        const char* Name;
        // The first number is the separation of the centres, in degrees like the radii.
        TDiscs Discs;
        double Magnitude;
        double Obscuration;
    };
    // Radii in degrees; the Sun's first.
    const TCase cases[] = {
        {"apart", {0.60, 0.25, 0.26, {}}, -0.18, 0.0},
        {"touching", {0.51, 0.25, 0.26, {}}, 0.0, 0.0},
        {"equal discs half a radius apart", {0.125, 0.25, 0.25, {}}, 0.75, 0.6850},
        {"centred, the Moon smaller", {0.0, 0.25, 0.24, {}}, 0.98, 0.9216},
        {"centred, the Moon larger", {0.0, 0.25, 0.26, {}}, 1.02, 1.0},
        {"nested off centre", {0.005, 0.25, 0.24, {}}, 0.97, 0.9216},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_NEAR(EclipseMagnitude(c.Discs), c.Magnitude, 1e-12);
        // Looser than the magnitude because the partial overlap's expected area, 0.6850, is
        // rounded to four decimals.
        EXPECT_NEAR(Obscuration(c.Discs), c.Obscuration, 1e-4);
    }
}

} // namespace
} // namespace daylit::eclipse
