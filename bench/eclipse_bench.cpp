// Google Benchmark: 200 years of lunar eclipses (1900-2100) seen from one place, each with its
// contacts, the Moon at each and the share of each phase up: what daylit eclipses computes for
// its longest common ranges.
#include "LunarEclipse.h"
#include "LunarEclipseSky.h"
#include "TimeScales.h"

#include <benchmark/benchmark.h>

namespace {

using namespace daylit;

void BM_Eclipses(benchmark::State& state) {
    const double from = sky::UtDaysOfDate(std::chrono::year{1900} / 1 / 1);
    const double to = sky::UtDaysOfDate(std::chrono::year{2100} / 1 / 1);
    const sky::TObserver helsinki = sky::Observer(60.17, 24.94, 0.0);
    long eclipses = 0;
    for (auto _ : state) {
        const auto found = eclipse::LunarEclipses(from, to);
        for (const eclipse::TLunarEclipse& e : found) {
            benchmark::DoNotOptimize(eclipse::LunarEclipseSeen(e, helsinki));
        }
        eclipses = static_cast<long>(found.size());
    }
    state.counters["eclipses"] = static_cast<double>(eclipses);
}

} // namespace

BENCHMARK(BM_Eclipses)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
