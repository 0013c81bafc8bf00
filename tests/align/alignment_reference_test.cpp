// The search on the program's own Sun and Moon against alignments found by brute force on
// Astronomy Engine's positions (generate-alignments.js): the same events, each within 2 seconds.
// An event whose miss lies within a hundredth of a degree of the tolerance may fall either side
// of it between two ephemerides, and is not held against either.
#include "AlignmentSearch.h"
#include "BodySights.h"
#include "CsvCells.h"
#include "Observer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace daylit::align {
namespace {

using testing::CsvCells;

constexpr double Second = 1.0 / 86400.0;
constexpr double Borderline = 0.01; // degrees

// Universal-time days from J2000.0 of "2024-02-23T08:13:56.470Z" or of a date's 00:00.
double UtDaysOfText(const std::string& text) {
    // Fields that the text does not supply keep these zeros, so a bare date means its midnight.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0.0;
    std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lfZ", &year, &month, &day, &hour, &minute, &second);
    // Days from 2000-03-01 by the civil calendar's cycle, then from J2000.0.
    const int y = month <= 2 ? year - 1 : year;
    // Integer division truncates towards zero, so negative years are shifted first to round down.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const double civil = era * 146097.0 + dayOfEra - 719468.0; // days from 1970-01-01
    // For 2000-01-01T12:00 the civil count is 10957, and 10957 - 10957.5 + 0.5 gives 0, the
    // J2000.0 epoch.
    return civil - 10957.5 + (hour + (minute + second / 60.0) / 60.0) / 24.0;
}

struct TEvent {
    double UtDays;
    std::string Kind;
    double Azimuth;
    double Miss;
};

struct TCase {
    std::vector<std::string> Cells;
    std::map<std::string, std::vector<TEvent>> Events; // by body
};

// The table's order matters: a "span" row opens a case and the event rows after it belong to that
// case, so the first row after the header must be a span.
std::vector<TCase> ReadCases() {
    std::ifstream in(DAYLIT_ALIGNMENT_REFERENCE);
    std::string line;
    std::getline(in, line);
    std::vector<TCase> cases;
    while (std::getline(in, line)) {
        const auto cells = CsvCells(line);
        // Cell 11 tells the kind of row, so a line too short to have it, such as a blank one, is
        // passed over.
        if (cells.size() < 12) {
            continue;
        }
        if (cells[11] == "span") {
            cases.push_back({cells, {}});
        } else {
            cases.back().Events[cells[9]].push_back(
                {UtDaysOfText(cells[10]), cells[11], std::stod(cells[12]), std::stod(cells[14])});
        }
    }
    return cases;
}

// These words must match cell 11 of the event rows, with which they are compared.
std::string KindName(TAlignmentKind kind) {
    return kind == TAlignmentKind::Rise ? "rise" : kind == TAlignmentKind::Set ? "set" : "passage";
}

// Compares in both directions: each clear reference event must be found, and each clear event
// found must be in the reference. Either check alone would miss spurious or lost events.
TEST(AlignmentReference, SameEventsAsABruteForceSearch) {
    const std::vector<TCase> cases = ReadCases();
    // An unreadable table would give no cases, and the loops below would then pass without testing
    // anything.
    ASSERT_GE(cases.size(), 5U);
    int compared = 0;
    for (const TCase& c : cases) {
        const auto& cells = c.Cells;
        SCOPED_TRACE(cells[0]);
        const sky::TObserver observer =
            sky::Observer(std::stod(cells[1]), std::stod(cells[2]), 0.0);
        const bool horizon = cells[4] == "horizon";
        TAlignmentRules rules{{std::stod(cells[3]), horizon ? 0.0 : std::stod(cells[4]), horizon},
                              std::nullopt,
                              std::stod(cells[5])};
        // For "disc" the tolerance stays empty, and the check below uses the body's semidiameter
        // at the event's instant instead.
        if (cells[6] != "disc") {
            rules.Tolerance = std::stod(cells[6]);
        }
        const double from = UtDaysOfText(cells[7] + "T00:00:00Z");
        const double to = from + std::stod(cells[8]);
        for (const auto& [body, sight] : {std::pair{std::string("sun"), SunSight(observer)},
                                          std::pair{std::string("moon"), MoonSight(observer)}}) {
            SCOPED_TRACE(body);
            const auto found = FindAlignments(sight, rules, from, to);
            // A body without events in this case has no entry in the map, and at() would throw for
            // it.
            const auto reference = c.Events.count(body) ? c.Events.at(body) : std::vector<TEvent>{};
            const auto clear = [&](double miss, double t) {
                const double tolerance = rules.Tolerance.value_or(sight(t).Semidiameter);
                // With a tolerance of 0.5, a miss of 0.495 is too close to call and is skipped,
                // while 0.47 is compared.
                return std::abs(miss - tolerance) > Borderline;
            };
            for (const TEvent& expected : reference) {
                if (!clear(expected.Miss, expected.UtDays)) {
                    continue;
                }
                // Events are paired by time alone; kind, azimuth and miss are checked afterwards,
                // so a disagreement there is reported as such and not as a missing event.
                const auto match =
                    std::find_if(found.begin(), found.end(), [&](const TAlignment& a) {
                        return std::abs(a.UtDays - expected.UtDays) <= 2.0 * Second;
                    });
                // This has to be an ASSERT, which leaves the test, because the lines below
                // dereference the match.
                ASSERT_NE(match, found.end()) << "missing at " << expected.UtDays;
                EXPECT_EQ(KindName(match->Kind), expected.Kind);
                EXPECT_NEAR(match->Azimuth, expected.Azimuth, 0.02);
                EXPECT_NEAR(match->Miss, expected.Miss, 0.02);
                ++compared;
            }
            for (const TAlignment& a : found) {
                // Judged by the found event's own miss, since it may have no counterpart to take
                // one from.
                if (!clear(a.Miss, a.UtDays)) {
                    continue;
                }
                EXPECT_TRUE(std::any_of(
                    reference.begin(), reference.end(),
                    [&](const TEvent& e) { return std::abs(a.UtDays - e.UtDays) <= 2.0 * Second; }))
                    << "not in the reference: " << KindName(a.Kind) << " at " << a.UtDays;
            }
        }
    }
    // Keeps the test from passing when nearly every event was skipped as borderline or the cases
    // held few.
    EXPECT_GE(compared, 20);
}

} // namespace
} // namespace daylit::align
