// A year of a place's days with a skyline: the visible sunrises and sunsets and the sunlit
// periods beside the almanac model's own events, over a skyline of 360 bearings (one a degree,
// as elevation data gives it) with a peak at noon.
#include "DayModel.h"
#include "HorizonProfile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace daylit;
using namespace std::chrono;

namespace {

std::shared_ptr<const terrain::THorizonProfile> Skyline() {
    std::vector<terrain::THorizonSample> samples;
    for (int azimuth = 0; azimuth < 360; ++azimuth) {
        const double ridge = 4.0 + 3.0 * std::sin(azimuth * 0.1);
        const double peak = std::abs(azimuth - 180) < 8 ? 30.0 : 0.0;
        samples.push_back({static_cast<double>(azimuth), ridge + peak, 0.0});
    }
    return std::make_shared<const terrain::THorizonProfile>(std::move(samples));
}

// Each of a year's dates at one place, with the skyline's values (1) and without (0), the
// difference being what the skyline costs.
void BM_VisibleDay(benchmark::State& state) {
    TPlace place;
    place.Latitude = 46.5;
    place.Longitude = 7.9;
    place.Zone = TZone{60};
    const std::shared_ptr<const TDayModel> model =
        state.range(0) != 0 ? WithSkyline(AlmanacModel(), Skyline(), false, 0.0) : AlmanacModel();
    const sys_days first = sys_days{2024y / January / 1};
    for (auto _ : state) {
        for (int i = 0; i < 366; ++i) {
            const TDayRecord day = model->Day(place, year_month_day{first + days{i}});
            benchmark::DoNotOptimize(day.Values.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * 366);
}

} // namespace

BENCHMARK(BM_VisibleDay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
