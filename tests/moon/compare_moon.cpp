// The randomized comparison of the moon model with Astronomy Engine
// (scripts/compare-moon writes the reference with generate-reference.js, then runs this):
//   compare_moon REFERENCE.csv
// Prints, by latitude band and event kind, the median, 99th percentile and largest difference in
// seconds, leaving out events of days whose extreme altitude grazes the moonrise altitude
// (counted apart); then the phases and the illumination, and every event only one side has.
// Exit status 1 if any event is one-sided or off by more than 10 seconds, or a phase by 30.
#include "ReferenceMoonDays.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

using namespace daylit::moon;

namespace {

std::string BandOf(double latitude) {
    const double a = std::abs(latitude);
    return a < 30 ? "0-30" : a < 45 ? "30-45" : "45-60";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: compare_moon REFERENCE.csv\n");
        return 2;
    }
    std::ifstream file(argv[1]);
    if (!file) {
        std::fprintf(stderr, "compare_moon: cannot open %s\n", argv[1]);
        return 2;
    }
    const std::vector<TReferenceMoonDay> days = ReadReferenceMoonDays(file);
    std::map<std::string, TMoonComparison> bands;
    TMoonComparison all;
    for (const TReferenceMoonDay& day : days) {
        const TModelMoonDay model = ModelMoonDay(day);
        Compare(day, model, bands[BandOf(day.Latitude)]);
        Compare(day, model, all);
    }
    for (const std::string& problem : all.Problems) {
        std::printf("%s\n", problem.c_str());
    }
    std::printf("%zu place-days\n", days.size());
    std::printf("%-6s %-9s %7s %9s %8s %8s %8s\n", "|lat|", "event", "count", "median s", "p99 s",
                "max s", "grazing");
    double worst = 0.0;
    for (const auto& [name, band] : bands) {
        for (std::size_t kind = 0; kind < EventKinds.size(); ++kind) {
            const std::vector<double>& seconds = band.Seconds[kind];
            const double max = Percentile(seconds, 1.0);
            worst = std::max(worst, std::isnan(max) ? 0.0 : max);
            std::printf("%-6s %-9s %7zu %9.2f %8.2f %8.2f %8ld\n", name.c_str(),
                        std::string(EventKinds[kind]).c_str(), seconds.size(),
                        Percentile(seconds, 0.5), Percentile(seconds, 0.99), max,
                        kind == 0 ? band.Grazing : 0L);
        }
    }
    const double phaseMax = Percentile(all.PhaseSeconds, 1.0);
    std::printf("phases: median %.2f s, p99 %.2f s, max %.2f s\n",
                Percentile(all.PhaseSeconds, 0.5), Percentile(all.PhaseSeconds, 0.99), phaseMax);
    std::printf("illumination: median %.6f, p99 %.6f, max %.6f\n",
                Percentile(all.IlluminationDifferences, 0.5),
                Percentile(all.IlluminationDifferences, 0.99),
                Percentile(all.IlluminationDifferences, 1.0));
    std::printf("events only one side has (not grazing): %ld, of which at the date's start or "
                "end: %ld; always up/down that differ: %ld\n",
                all.OneSided + all.AtSpanEnds, all.AtSpanEnds, all.FlagMismatches);
    return all.OneSided == 0 && all.FlagMismatches == 0 && worst <= 10.0 && phaseMax <= 30.0 ? 0
                                                                                             : 1;
}
