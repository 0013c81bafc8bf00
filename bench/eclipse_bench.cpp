// Google Benchmark: 200 years of lunar eclipses (1900-2100) seen from one place, each with its
// contacts, the Moon at each and the share of each phase up: what daylit eclipses computes for
// its longest common ranges. Two centuries of solar eclipses seen from one place (2001-2200 at
// Helsinki), contacts and all; and two centuries over the whole Earth.
#include "LunarEclipse.h"
#include "LunarEclipseSky.h"
#include "Observer.h"
#include "SolarEclipse.h"
#include "SolarEclipseSeen.h"
#include "TimeScales.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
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

const double From = sky::UtDaysOfDate(2001y / 1 / 1);
const double To = sky::UtDaysOfDate(2201y / 1 / 1);

void BM_SolarEclipsesSeen(benchmark::State& state) {
    const sky::TObserver helsinki = sky::Observer(60.17, 24.94, 10.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(eclipse::SolarEclipsesSeen(From, To, helsinki));
    }
    state.counters["eclipses"] =
        static_cast<double>(eclipse::SolarEclipsesSeen(From, To, helsinki).size());
}

void BM_SolarEclipses(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(eclipse::SolarEclipses(From, To));
    }
    state.counters["eclipses"] = static_cast<double>(eclipse::SolarEclipses(From, To).size());
}

} // namespace

BENCHMARK(BM_Eclipses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolarEclipsesSeen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolarEclipses)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
