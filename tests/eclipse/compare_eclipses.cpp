// The comparison of the lunar eclipses with Astronomy Engine's over any years
// (scripts/compare-eclipses writes the reference with generate-lunar-eclipses.js, then runs
// this):
//   compare_eclipses REFERENCE.csv FIRST_YEAR LAST_YEAR
// Prints every eclipse only one side has or whose kinds differ, then the count matched and the
// largest differences. Exit status 1 if there is any such eclipse, or the greatest eclipse is off
// by more than 30 seconds, a contact by more than 60 (of a phase the Moon only grazes, 180) or the
// umbral magnitude by more than 0.005.
#include "ReferenceLunarEclipses.h"
#include "TimeScales.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

using namespace daylit::eclipse;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: compare_eclipses REFERENCE.csv FIRST_YEAR LAST_YEAR\n");
        return 2;
    }
    std::ifstream file(argv[1]);
    if (!file) {
        std::fprintf(stderr, "compare_eclipses: cannot open %s\n", argv[1]);
        return 2;
    }
    const auto yearStart = [](int year) {
        return daylit::sky::UtDaysOfDate(std::chrono::year{year} / 1 / 1);
    };
    const auto reference = ReadReferenceLunarEclipses(file);
    const auto ours =
        LunarEclipses(yearStart(std::stoi(argv[2])), yearStart(std::stoi(argv[3]) + 1));
    const TLunarEclipseComparison c = CompareLunarEclipses(reference, ours);
    for (const std::string& problem : c.Problems) {
        std::printf("%s\n", problem.c_str());
    }
    std::printf("%d of %zu eclipses matched\n", c.Matched, reference.size());
    std::printf("largest differences: greatest eclipse %.1f s, contacts %.1f s (%s), contacts "
                "of grazed phases %.1f s, umbral magnitude %.4f, penumbral magnitude %.4f\n",
                c.PeakSeconds, c.ContactSeconds, c.WorstContact.c_str(), c.GrazingContactSeconds,
                c.UmbralMagnitude, c.PenumbralMagnitude);
    const bool good = c.Problems.empty() && c.PeakSeconds <= 30.0 && c.ContactSeconds <= 60.0 &&
                      c.GrazingContactSeconds <= 180.0 && c.UmbralMagnitude <= 0.005;
    return good ? 0 : 1;
}
