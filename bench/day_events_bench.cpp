// Google Benchmark: the fast day-event search against the straightforward scan over the same
// place-days. Each reports the time per DayEvents, the SunAltitude calls per DayEvents
// (altitude_calls) and the heap allocations per DayEvents (allocations).
#include "AllocationCount.h"
#include "BenchmarkDays.h"
#include "BoundsDayEventSearch.h"
#include "DS03SUN.h"
#include "DayEventScan.h"
#include "DayEventSearch.h"

#include <benchmark/benchmark.h>

namespace {

using namespace daylit;

// SunAltitude, counting its calls in the caller's counter.
struct TCountingAltitude {
    long* calls;
    double operator()(double t, double zone, double lat, double lon) const {
        ++*calls;
        return SunAltitude(t, zone, lat, lon);
    }
};

using TSearch = void (*)(double, double, double, double, TSunEvents&);

template <class CountedSearch>
void RunOverTheDays(benchmark::State& state, TSearch search, CountedSearch counted) {
    const std::vector<BenchmarkDay>& days = BenchmarkDays();
    const double dayCount = static_cast<double>(days.size());

    // Untimed: the same searches with a counting altitude function, and the allocations of the
    // searches the program runs.
    long calls = 0;
    for (const BenchmarkDay& day : days) {
        TSunEvents events{};
        counted(TCountingAltitude{&calls}, day.d, day.zone, day.lat, day.lon, events);
    }
    const long allocationsBefore = AllocationCount();
    for (const BenchmarkDay& day : days) {
        TSunEvents events{};
        search(day.d, day.zone, day.lat, day.lon, events);
        benchmark::DoNotOptimize(events);
    }
    const long allocations = AllocationCount() - allocationsBefore;

    for (auto _ : state) {
        for (const BenchmarkDay& day : days) {
            TSunEvents events{};
            search(day.d, day.zone, day.lat, day.lon, events);
            benchmark::DoNotOptimize(events);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(days.size()));
    state.counters["days"] = dayCount;
    state.counters["time_per_day"] = benchmark::Counter(
        dayCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["altitude_calls"] = static_cast<double>(calls) / dayCount;
    state.counters["allocations"] = static_cast<double>(allocations) / dayCount;
}

void BM_DayEvents(benchmark::State& state) {
    RunOverTheDays(state, &DayEvents,
                   [](const TCountingAltitude& altitude, double d, double zone, double lat,
                      double lon, TSunEvents& events) {
                       SearchModelDayEvents(altitude, d, zone, lat, lon, SunPlaceAt(zone, lat, lon),
                                            events);
                   });
}

// The search that takes the days the series search leaves, over every day: what a day near a pole
// costs.
void BM_DayEventsOnBounds(benchmark::State& state) {
    RunOverTheDays(
        state,
        [](double d, double zone, double lat, double lon, TSunEvents& events) {
            SearchDayEventsOnBounds(TSunAltitudeModel{}, d, zone, lat, lon, events);
        },
        [](const TCountingAltitude& altitude, double d, double zone, double lat, double lon,
           TSunEvents& events) { SearchDayEventsOnBounds(altitude, d, zone, lat, lon, events); });
}

void BM_DayEventsReference(benchmark::State& state) {
    RunOverTheDays(state, &DayEventsReference,
                   [](const TCountingAltitude& altitude, double d, double zone, double lat,
                      double lon,
                      TSunEvents& events) { ScanDayEvents(altitude, d, zone, lat, lon, events); });
}

} // namespace

BENCHMARK(BM_DayEvents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayEventsOnBounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayEventsReference)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
