// The skyline cast from elevation data: a profile round a place from 1-arc-second tiles out to
// 50 km, as daylit horizon computes it, with and without reading the tiles.
#include "DemHorizon.h"
#include "terrain/SyntheticDem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

namespace dem = daylit::terrain::testing;
using namespace daylit::terrain;

constexpr double Latitude = 46.5;
constexpr double Longitude = 7.5;

// Three tiles of rolling ground with ridges, so that rays meet hills at all distances; written
// once per run.
const std::vector<std::string>& Tiles() {
    static const std::vector<std::string> tiles = [] {
        const auto field = [](double latitude, double longitude) {
            return 800.0 + 600.0 * std::sin(latitude * 40.0) * std::cos(longitude * 25.0) +
                   300.0 * std::sin(longitude * 97.0 + latitude * 13.0);
        };
        const auto folder = dem::DemFolder("bench-1arcsec");
        std::vector<std::string> paths;
        for (const int west : {6, 7, 8}) {
            paths.push_back(dem::WriteHgtTile(folder, 46, west, field, 3601));
        }
        return paths;
    }();
    return tiles;
}

const TGeoWindow& Window() {
    static const TGeoWindow window = WindowAround(Latitude, Longitude, 50'000.0);
    return window;
}

void BM_HorizonFromDem(benchmark::State& state) {
    const TElevationModel model = LoadElevationModel(Tiles(), Window());
    for (auto _ : state) {
        const TDemHorizon horizon =
            HorizonFromElevation(model, Latitude, Longitude, THorizonSettings{});
        benchmark::DoNotOptimize(horizon.Profile.Samples().data());
    }
}
BENCHMARK(BM_HorizonFromDem)->Unit(benchmark::kMillisecond);

void BM_HorizonFromDemFiles(benchmark::State& state) {
    for (auto _ : state) {
        const TElevationModel model = LoadElevationModel(Tiles(), Window());
        const TDemHorizon horizon =
            HorizonFromElevation(model, Latitude, Longitude, THorizonSettings{});
        benchmark::DoNotOptimize(horizon.Profile.Samples().data());
    }
}
BENCHMARK(BM_HorizonFromDemFiles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
