// Google Benchmark: a day of the almanac model (noon and the eight threshold crossings) over the
// same place-days as BM_DayEvents, so that the two run side by side in one program.
#include "AlmanacSunPath.h"
#include "BenchmarkDays.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace daylit;
using namespace daylit::almanac;

constexpr std::array<double, 4> Thresholds{-18.0, -12.0, -6.0, -0.833};

void BM_AlmanacDay(benchmark::State& state) {
    const std::vector<BenchmarkDay>& days = BenchmarkDays();
    for (auto _ : state) {
        for (const BenchmarkDay& day : days) {
            // Day number 1.0 is 2000-01-01 00:00 local time; J2000.0 is 12:00 UT that day.
            const double from = day.d - 1.5 - day.zone;
            const TSunPath path(from, from + 1.0, day.lat, day.lon);
            benchmark::DoNotOptimize(path.Transits(true));
            for (const double altitude : Thresholds) {
                benchmark::DoNotOptimize(path.Crossings(altitude, TDirection::Rising));
                benchmark::DoNotOptimize(path.Crossings(altitude, TDirection::Setting));
            }
        }
    }
    const double dayCount = static_cast<double>(days.size());
    state.SetItemsProcessed(state.iterations() * static_cast<long>(days.size()));
    state.counters["days"] = dayCount;
    state.counters["time_per_day"] = benchmark::Counter(
        dayCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_AlmanacDay)->Unit(benchmark::kMicrosecond);
