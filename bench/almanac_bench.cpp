// Google Benchmark: a day of the almanac model (noon and the eight threshold crossings) over the
// same place-days as BM_DayEvents, so that the two run side by side in one program: on the
// path's own series (BM_AlmanacDay), on series shared by the places of a date
// (BM_AlmanacDayOnSeries), and by the root-finder on the model (BM_AlmanacDayRootFinder); and
// the whole AlmanacDay the command writes (BM_AlmanacDayAllEvents).
#include "AlmanacDays.h"
#include "BenchmarkDays.h"

#include <benchmark/benchmark.h>

namespace {

using namespace daylit;

void Report(benchmark::State& state) {
    const double dayCount = static_cast<double>(BenchmarkDays().size());
    state.SetItemsProcessed(state.iterations() * static_cast<long>(BenchmarkDays().size()));
    state.counters["days"] = dayCount;
    state.counters["time_per_day"] = benchmark::Counter(
        dayCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AlmanacDay(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(AlmanacDaysOnOwnSeries());
    }
    Report(state);
}

void BM_AlmanacDayOnSeries(benchmark::State& state) {
    const TAlmanacDates dates = GroupByDate(BenchmarkDays());
    for (auto _ : state) {
        benchmark::DoNotOptimize(AlmanacDaysOnSharedSeries(dates));
    }
    Report(state);
}

void BM_AlmanacDayAllEvents(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(WholeAlmanacDays());
    }
    Report(state);
}

void BM_AlmanacDayRootFinder(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(AlmanacDaysByRootFinder());
    }
    Report(state);
}

} // namespace

BENCHMARK(BM_AlmanacDay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlmanacDayOnSeries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlmanacDayAllEvents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AlmanacDayRootFinder)->Unit(benchmark::kMicrosecond);
