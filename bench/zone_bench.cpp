// What named zones cost: a century of dates in a named zone against the same in a fixed
// offset (the goal: at most 1.2 times), and finding the zone from coordinates (the goal: well
// under a microsecond), over the whole globe and over Europe's many borders.
#include "DayModel.h"
#include "DayTime.h"
#include "ZoneDatabase.h"
#include "ZoneFromPosition.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace daylit;
using namespace std::chrono;

namespace {

void Century(benchmark::State& state, const TPlaceZone& zone) {
    TPlace place;
    place.Latitude = 60.17;
    place.Longitude = 24.94;
    place.Zone = zone;
    const sys_days first = sys_days{2000y / January / 1};
    const sys_days last = sys_days{2099y / December / 31};
    for (auto _ : state) {
        for (sys_days date = first; date <= last; date += days{1}) {
            const TDayRecord day = WindowModel()->Day(place, year_month_day{date});
            benchmark::DoNotOptimize(EventTimeOf(day.Events[SunsetKind], day));
        }
    }
    state.counters["days"] = static_cast<double>((last - first).count() + 1);
}

void BM_CenturyFixedZone(benchmark::State& state) {
    Century(state, TPlaceZone(TZone{120}));
}
BENCHMARK(BM_CenturyFixedZone)->Unit(benchmark::kMillisecond);

void BM_CenturyNamedZone(benchmark::State& state) {
    Century(state, TPlaceZone(*FindNamedZone("Europe/Helsinki")));
}
BENCHMARK(BM_CenturyNamedZone)->Unit(benchmark::kMillisecond);

void ZoneNameAtPoints(benchmark::State& state, double south, double north, double west,
                      double east) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> latitude(south, north);
    std::uniform_real_distribution<double> longitude(west, east);
    std::vector<std::pair<double, double>> points(4096);
    for (auto& point : points) {
        point = {latitude(random), longitude(random)};
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [lat, lon] = points[i++ % points.size()];
        benchmark::DoNotOptimize(ZoneNameAt(lat, lon));
    }
}

void BM_ZoneNameAt(benchmark::State& state) {
    ZoneNameAtPoints(state, -90.0, 90.0, -180.0, 180.0);
}
BENCHMARK(BM_ZoneNameAt);

void BM_ZoneNameAtEurope(benchmark::State& state) {
    ZoneNameAtPoints(state, 36.0, 60.0, -10.0, 30.0);
}
BENCHMARK(BM_ZoneNameAtEurope);

} // namespace

BENCHMARK_MAIN();
