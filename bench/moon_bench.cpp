// Google Benchmark: a day of the moon model (moonrise, moonset, transit and the illumination at
// the date's noon) over the same place-days as BM_AlmanacDay, so that the two run side by side;
// and the seasons' search over a year and over a date.
#include "BenchmarkDays.h"
#include "MoonDay.h"
#include "MoonPhase.h"
#include "Seasons.h"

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

// The seasons' search over one year's span, as phases --seasons over a range would have it, and
// over one date's, as every record of a model with the seasons asks for it.
void BM_SeasonsYear(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SeasonEvents(8765.5, 9131.5));
    }
}

void BM_SeasonsDate(benchmark::State& state) {
    double from = 8765.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SeasonEvents(from, from + 1.0));
        from = from < 9130.5 ? from + 1.0 : 8765.5;
    }
}

} // namespace

BENCHMARK(BM_MoonDay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeasonsYear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeasonsDate)->Unit(benchmark::kMicrosecond);
