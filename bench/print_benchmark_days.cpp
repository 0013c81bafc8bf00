// Prints the benchmark's place-days as JSON, so that a peer library timed under another runtime
// (scripts/bench --peers) works through exactly the days that BM_DayEvents does.
#include "BenchmarkDays.h"

#include <cstdio>

int main() {
    std::printf("[\n");
    const auto& days = daylit::BenchmarkDays();
    for (std::size_t i = 0; i < days.size(); ++i) {
        const daylit::BenchmarkDay& day = days[i];
        std::printf("{\"d\": %.17g, \"zone\": %.17g, \"lat\": %.17g, \"lon\": %.17g}%s\n", day.d,
                    day.zone, day.lat, day.lon, i + 1 < days.size() ? "," : "");
    }
    std::printf("]\n");
    return 0;
}
