#include "ReportSeries.h"

#include <array>
#include <random>

namespace daylit {
namespace {

// mt19937's numbers are fixed by the standard; the distributions' are not, so that a seed
// names the same series whatever library built the program.
double Between(std::mt19937& random, double low, double high) {
    return low + (high - low) * (static_cast<double>(random()) / 4294967296.0);
}

constexpr std::array<const char*, 5> IgnoredNames = {"map_click", "MAP_DBLCLICK", "map_dblclick ",
                                                     "map_dblclickx", ""};

TPracticeReport MadeReport(std::mt19937& random) {
    const double latitude = Between(random, -90.0, 90.0);
    const double longitude = Between(random, -180.0, 180.0);
    TPracticeReport report = MapClickReport(latitude, longitude);
    const std::uint32_t kind = random() % 35; // seven ways in 35 not to be a double-click
    if (kind < IgnoredNames.size()) {
        report.EventName = {TTextAddress::Text, IgnoredNames[kind]};
    } else if (kind == IgnoredNames.size()) {
        report.EventName = {TTextAddress::NullAddress, {}};
    } else if (kind == IgnoredNames.size() + 1) {
        report.EventName = {TTextAddress::NullText, {}};
    }
    return report;
}

} // namespace

std::vector<TPracticeReport> ReportSeries(std::size_t count, std::uint32_t seed,
                                          const TPracticeReport& last) {
    std::mt19937 random(seed);
    std::vector<TPracticeReport> series;
    series.reserve(count);
    while (series.size() + 1 < count) {
        series.push_back(MadeReport(random));
    }
    series.push_back(last);
    return series;
}

} // namespace daylit
