// Runs one search over the benchmark's place-days, for callgrind to count the instructions of
// (scripts/bench collects only inside MeasureFastSearch / MeasureReferenceSearch):
//   valgrind --tool=callgrind --toggle-collect='Measure*' day_events_callgrind fast|reference
#include "BenchmarkDays.h"
#include "DS03SUN.h"
#include "DayEventSearch.h"

#include <cstdio>
#include <cstring>

using namespace daylit;

namespace {

double checksum = 0.0;

} // namespace

[[gnu::noinline]] void MeasureFastSearch() {
    for (const BenchmarkDay& day : BenchmarkDays()) {
        TSunEvents events{};
        DayEvents(day.d, day.zone, day.lat, day.lon, events);
        checksum += events.Noon + events.Sunrise + events.Sunset;
    }
}

[[gnu::noinline]] void MeasureReferenceSearch() {
    for (const BenchmarkDay& day : BenchmarkDays()) {
        TSunEvents events{};
        DayEventsReference(day.d, day.zone, day.lat, day.lon, events);
        checksum += events.Noon + events.Sunrise + events.Sunset;
    }
}

int main(int argc, char** argv) {
    if (argc != 2 ||
        (std::strcmp(argv[1], "fast") != 0 && std::strcmp(argv[1], "reference") != 0)) {
        std::fprintf(stderr, "usage: day_events_callgrind fast|reference\n");
        return 2;
    }
    BenchmarkDays(); // built outside the measured function
    if (std::strcmp(argv[1], "fast") == 0) {
        MeasureFastSearch();
    } else {
        MeasureReferenceSearch();
    }
    std::printf("%zu days, checksum %.6f\n", BenchmarkDays().size(), checksum);
    return 0;
}
