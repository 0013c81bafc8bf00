// Astronomy Engine's lunar eclipses (generate-lunar-eclipses.js) read back, and ours matched to
// them: for the test of 1900-2100 and for scripts/compare-eclipses.
#pragma once

#include "LunarEclipse.h"

#include <array>
#include <istream>
#include <string>
#include <vector>

namespace daylit::eclipse {

struct TReferenceLunarEclipse {
    TLunarEclipseKind Kind;
    // As TLunarEclipse's, from the peak and the semi-durations; NaN for a phase it lacks.
    std::array<double, LunarContactCount> Contacts;
    double UmbralMagnitude;
    double PenumbralMagnitude;
};

// Throws std::runtime_error for a line that is not one of the generator's.
std::vector<TReferenceLunarEclipse> ReadReferenceLunarEclipses(std::istream& in);

struct TLunarEclipseComparison {
    int Matched = 0;
    std::vector<std::string> Problems; // an eclipse one side lacks, or kinds that differ
    double PeakSeconds = 0.0;          // the largest differences over the matched eclipses
    double ContactSeconds = 0.0;
    std::string WorstContact; // the eclipse and the contact of ContactSeconds
    // The contacts of a phase the Moon only grazes, counted apart: where the limb runs nearly
    // along the shadow's edge, a kilometre's difference in the Moon's place moves a contact by
    // many seconds.
    double GrazingContactSeconds = 0.0;
    double UmbralMagnitude = 0.0;
    double PenumbralMagnitude = 0.0;
};

// A phase is grazed when the Moon reaches less than this fraction of its diameter past the phase's
// edge at the greatest eclipse.
inline constexpr double GrazingDepth = 0.05;

// Pairs the eclipses by their greatest instants (within a day) and measures the differences.
TLunarEclipseComparison CompareLunarEclipses(const std::vector<TReferenceLunarEclipse>& reference,
                                             const std::vector<TLunarEclipse>& ours);

} // namespace daylit::eclipse
