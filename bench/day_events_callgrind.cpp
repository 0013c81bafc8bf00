// Runs one search over the benchmark's place-days, for callgrind to count the instructions of
// (scripts/bench collects only inside the Measure functions):
//   valgrind --tool=callgrind --toggle-collect='Measure*' day_events_callgrind SEARCH
// SEARCH: fast, reference (the window model); almanac, almanac-on-series, almanac-root-finder,
// almanac-all-events (AlmanacDays.h).
#include "AlmanacDays.h"
#include "BenchmarkDays.h"
#include "DS03SUN.h"
#include "DayEventSearch.h"

#include <cstdio>
#include <cstring>

using namespace daylit;

namespace {

// Every search adds its results here and main prints the total, which keeps the compiler from
// dropping the searches as unused work.
double checksum = 0.0;

} // namespace

// Without noinline the compiler could fold this function into main, and no symbol would be left
// for the Measure* pattern to match. The same holds for the other Measure functions.
[[gnu::noinline]] void MeasureFastSearch() {
    for (const BenchmarkDay& day : BenchmarkDays()) {
        // Each day starts from a value-initialised result, so nothing carries over from the day
        // before.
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

[[gnu::noinline]] void MeasureAlmanac() {
    checksum += AlmanacDaysOnOwnSeries();
}

// The dates arrive already grouped, so the count covers the work on the shared series and not the
// grouping.
[[gnu::noinline]] void MeasureAlmanacOnSeries(const TAlmanacDates& dates) {
    checksum += AlmanacDaysOnSharedSeries(dates);
}

[[gnu::noinline]] void MeasureAlmanacRootFinder() {
    checksum += AlmanacDaysByRootFinder();
}

[[gnu::noinline]] void MeasureAlmanacAllEvents() {
    checksum += WholeAlmanacDays();
}

int main(int argc, char** argv) {
    const char* search = argc == 2 ? argv[1] : "";
    BenchmarkDays(); // built outside the measured function
    // Only almanac-on-series reads the groups, but they are built for every search; the work falls
    // outside the Measure functions and so outside the count.
    const TAlmanacDates dates = GroupByDate(BenchmarkDays());
    if (std::strcmp(search, "fast") == 0) {
        MeasureFastSearch();
    } else if (std::strcmp(search, "reference") == 0) {
        MeasureReferenceSearch();
    } else if (std::strcmp(search, "almanac") == 0) {
        MeasureAlmanac();
    } else if (std::strcmp(search, "almanac-on-series") == 0) {
        MeasureAlmanacOnSeries(dates);
    } else if (std::strcmp(search, "almanac-root-finder") == 0) {
        MeasureAlmanacRootFinder();
    } else if (std::strcmp(search, "almanac-all-events") == 0) {
        MeasureAlmanacAllEvents();
    } else {
        // An unknown search name ends with status 2 and prints no checksum line.
        std::fprintf(stderr, "usage: day_events_callgrind fast|reference|almanac|"
                             "almanac-on-series|almanac-root-finder|almanac-all-events\n");
        return 2;
    }
    std::printf("%zu days, checksum %.6f\n", BenchmarkDays().size(), checksum);
    return 0;
}
