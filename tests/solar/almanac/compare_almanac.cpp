// The randomized comparison of the almanac model with Astronomy Engine
// (scripts/compare-almanac writes the reference with generate-reference.js, then runs this):
//   compare_almanac REFERENCE.csv
// Prints, by latitude band, the median, 99th percentile and largest difference in seconds over
// every event that both have, leaving out grazing events (counted separately), then events only
// one of the two has and disagreeing polar-day / polar-night flags. Exit status 1 if any of
// those last two happened or if, within 65 degrees, an event is off by more than 30 seconds.
#include "ReferenceDays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace daylit::almanac;

namespace {

struct Band {
    std::vector<double> Differences;
    long Grazing = 0;
    long GrazingWorst = 0;
};

std::string BandOf(double latitude) {
    const double a = std::abs(latitude);
    return a < 30 ? "0-30" : a < 50 ? "30-50" : a <= 65 ? "50-65" : "65-90";
}

double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) {
        return NAN;
    }
    const auto k = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
    return values[k];
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: compare_almanac REFERENCE.csv\n");
        return 2;
    }
    std::ifstream file(argv[1]);
    if (!file) {
        std::fprintf(stderr, "compare_almanac: cannot open %s\n", argv[1]);
        return 2;
    }
    const std::vector<TReferenceDay> days = ReadReferenceDays(file);
    std::map<std::string, Band> bands;
    long oneSided = 0;
    long flagMismatches = 0;
    double worstWithin65 = 0.0;
    for (const TReferenceDay& day : days) {
        const TModelDay model = ModelDay(day);
        Band& band = bands[BandOf(day.Latitude)];
        for (std::size_t i = 0; i < ReferenceEvents.size(); ++i) {
            const bool ours = !std::isnan(model.Times[i]);
            const bool theirs = !std::isnan(day.Times[i]);
            if (ours != theirs) {
                if (!model.Grazing[i]) {
                    ++oneSided;
                    std::printf("only %s: %s %.6f %.6f %s %s\n", ours ? "ours" : "reference",
                                day.Name.c_str(), day.Latitude, day.Longitude, day.Date.c_str(),
                                std::string(ReferenceEvents[i].Name).c_str());
                } else {
                    ++band.Grazing;
                }
                continue;
            }
            if (!ours) {
                continue;
            }
            const double seconds = std::abs(model.Times[i] - day.Times[i]) * 86400.0;
            if (model.Grazing[i]) {
                ++band.Grazing;
                continue;
            }
            band.Differences.push_back(seconds);
            if (std::abs(day.Latitude) <= 65.0) {
                worstWithin65 = std::max(worstWithin65, seconds);
            }
        }
        if (model.PolarDay != day.PolarDay || model.PolarNight != day.PolarNight) {
            ++flagMismatches;
            std::printf("flags differ: %s %.6f %.6f %s\n", day.Name.c_str(), day.Latitude,
                        day.Longitude, day.Date.c_str());
        }
    }
    std::printf("%zu place-days\n", days.size());
    std::printf("%-8s %8s %9s %8s %8s %9s\n", "|lat|", "events", "median s", "p99 s", "max s",
                "grazing");
    for (auto& [name, band] : bands) {
        const double max = band.Differences.empty() ? NAN
                                                    : *std::max_element(band.Differences.begin(),
                                                                        band.Differences.end());
        const double p99 = Percentile(band.Differences, 0.99);
        const double median = Percentile(band.Differences, 0.5);
        std::printf("%-8s %8zu %9.2f %8.2f %8.2f %9ld\n", name.c_str(), band.Differences.size(),
                    median, p99, max, band.Grazing);
    }
    std::printf("events only one side has (not grazing): %ld\n", oneSided);
    std::printf("polar flags that differ: %ld\n", flagMismatches);
    return oneSided == 0 && flagMismatches == 0 && worstWithin65 <= 30.0 ? 0 : 1;
}
