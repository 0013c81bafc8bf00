// Google Benchmark: a day of the moon model (moonrise, moonset, transit and the illumination at
// the date's noon) over the same place-days as BM_AlmanacDay, so that the two run side by side.
#include "BenchmarkDays.h"
#include "MoonDay.h"
#include "MoonPhase.h"

#include <benchmark/benchmark.h>

namespace {

using namespace daylit;
using namespace daylit::moon;
using daylit::sky::Observer;
using daylit::sky::TObserver;

void BM_MoonDay(benchmark::State& state) {
    const std::vector<BenchmarkDay>& days = BenchmarkDays();
    for (auto _ : state) {
        for (const BenchmarkDay& day : days) {
            // Day number 1.0 is 2000-01-01 00:00 local time; J2000.0 is 12:00 UT that day.
            const double from = day.d - 1.5 - day.zone;
            const TObserver where = Observer(day.lat, day.lon, 0.0);
            benchmark::DoNotOptimize(MoonDay(from, from + 1.0, where));
            benchmark::DoNotOptimize(MoonIllumination(from + 0.5));
        }
    }
    const double dayCount = static_cast<double>(days.size());
    state.SetItemsProcessed(state.iterations() * static_cast<long>(days.size()));
    state.counters["days"] = dayCount;
    state.counters["time_per_day"] = benchmark::Counter(
        dayCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_MoonDay)->Unit(benchmark::kMicrosecond);
