// The long randomized comparison of the day-event search DayEvents runs with the straightforward
// scan:
//   compare_search [cases] [seed] [jobs] [reference|bounds]
// "bounds" compares it with the bounds search of BoundsDayEventSearch.h instead, which the scan
// comparison has already held to the scan: a thousand times faster, for runs of many millions.
// Random places (a quarter of them polar), dates from 1601 to 9999 and zones (the place's own
// whole-hour zone, any whole hour, any quarter hour from -12:00 to +14:00). Every one of the
// nine day numbers must be the same double. Prints each disagreement with its arguments, then a
// summary; the exit status is 1 if anything disagreed. Case i depends only on (seed, i), so the
// number of jobs does not change which cases run.
#include "BoundsDayEventSearch.h"
#include "CalendarDay.h"
#include "DS03SUN.h"
#include "DayEventScan.h"
#include "DayEventSearch.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace daylit;

namespace {

// TSplitMix64: a small generator whose whole state is one seed, so case i is reproducible alone.
struct TSplitMix64 {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    double Uniform(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53;
    }
    int Integer(int lo, int hi) { return lo + static_cast<int>(Next() % (hi - lo + 1)); }
};

struct TPlaceDay {
    double d, zone, lat, lon;
};

TPlaceDay MakeCase(std::uint64_t seed, long i) {
    using namespace std::chrono;
    static const double firstDay = DayNumberOfDate(1601y / January / 1);
    static const double lastDay = DayNumberOfDate(9999y / December / 31);
    TSplitMix64 random{seed * 0x100000001b3ULL + static_cast<std::uint64_t>(i)};
    TPlaceDay c{};
    c.d = std::floor(random.Uniform(firstDay, lastDay + 1));
    c.lat = random.Uniform(-90, 90);
    if (i % 4 == 0) {
        c.lat = std::copysign(random.Uniform(60, 90), c.lat);
    }
    c.lon = random.Uniform(-180, 180);
    switch (i % 3) {
    case 0:
        c.zone = std::round(c.lon / 15) / 24;
        break;
    case 1:
        c.zone = random.Integer(-12, 14) / 24.0;
        break;
    default:
        c.zone = random.Integer(-48, 56) / 96.0;
        break;
    }
    return c;
}

struct TCountingAltitude {
    long* calls;
    double operator()(double t, double zone, double lat, double lon) const {
        ++*calls;
        return SunAltitude(t, zone, lat, lon);
    }
};

const char* const FieldNames[9] = {"AstronomicalDawn", "NauticalDawn", "CivilDawn",
                                   "Sunrise",          "Noon",         "Sunset",
                                   "CivilDusk",        "NauticalDusk", "AstronomicalDusk"};

void Fields(const TSunEvents& e, double out[9]) {
    const double values[9] = {e.AstronomicalDawn, e.NauticalDawn, e.CivilDawn,
                              e.Sunrise,          e.Noon,         e.Sunset,
                              e.CivilDusk,        e.NauticalDusk, e.AstronomicalDusk};
    std::copy(values, values + 9, out);
}

} // namespace

int main(int argc, char** argv) {
    const long cases = argc > 1 ? std::atol(argv[1]) : 1000000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const int jobs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    const std::string against = argc > 4 ? argv[4] : "reference";
    if (cases <= 0 || (against != "reference" && against != "bounds")) {
        std::fprintf(stderr, "usage: compare_search [cases] [seed] [jobs] [reference|bounds]\n");
        return 2;
    }

    std::atomic<long> done{0}, mismatches{0}, fastCalls{0}, mostCalls{0};
    std::mutex output;
    const auto start = std::chrono::steady_clock::now();
    const auto work = [&](int job) {
        for (long i = job; i < cases; i += jobs) {
            const TPlaceDay c = MakeCase(seed, i);
            TSunEvents fast{};
            TSunEvents scan{};
            long calls = 0;
            SearchModelDayEvents(TCountingAltitude{&calls}, c.d, c.zone, c.lat, c.lon,
                                 SunPlaceAt(c.zone, c.lat, c.lon), fast);
            if (against == "bounds") {
                SearchDayEventsOnBounds(TSunAltitudeModel{}, c.d, c.zone, c.lat, c.lon, scan);
            } else {
                DayEventsReference(c.d, c.zone, c.lat, c.lon, scan);
            }
            fastCalls += calls;
            long most = mostCalls.load();
            while (calls > most && !mostCalls.compare_exchange_weak(most, calls)) {
            }
            double f[9], s[9];
            Fields(fast, f);
            Fields(scan, s);
            for (int field = 0; field < 9; ++field) {
                if (std::bit_cast<std::uint64_t>(f[field]) !=
                    std::bit_cast<std::uint64_t>(s[field])) {
                    ++mismatches;
                    const std::lock_guard<std::mutex> lock(output);
                    std::printf("MISMATCH case %ld: d %.17g zone %.17g lat %.17g lon %.17g: %s "
                                "DayEvents %.17g %s %.17g\n",
                                i, c.d, c.zone, c.lat, c.lon, FieldNames[field], f[field],
                                against.c_str(), s[field]);
                    std::fflush(stdout);
                    break;
                }
            }
            const long n = ++done;
            if (n % 10000 == 0) {
                const std::lock_guard<std::mutex> lock(output);
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                std::fprintf(stderr, "%ld of %ld cases, %ld mismatches, %.0f s\n", n, cases,
                             mismatches.load(), seconds);
            }
        }
    };
    std::vector<std::thread> threads;
    for (int job = 0; job < jobs; ++job) {
        threads.emplace_back(work, job);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("compare_search: %ld cases (seed %llu) against the %s search, %ld mismatches; "
                "DayEvents: %.3f SunAltitude calls per day on average, at most %ld; %.0f s\n",
                cases, static_cast<unsigned long long>(seed),
                against == "bounds" ? "bounds" : "reference", mismatches.load(),
                static_cast<double>(fastCalls.load()) / static_cast<double>(cases),
                mostCalls.load(), seconds);
    return mismatches.load() == 0 ? 0 : 1;
}
