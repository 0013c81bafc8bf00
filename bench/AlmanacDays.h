// One pass of the almanac model over the benchmark's place-days (noon and the eight threshold
// crossings of each), for the timings and the instruction counts alike. Each returns a checksum
// of the times found, so that no pass can be left out.
#pragma once

#include "BenchmarkDays.h"

#include <vector>

namespace daylit {

// The place-days of one date of universal time, which one set of the Sun's series serves.
struct TAlmanacDate {
    double UtStart; // the date's 00:00 UT, in universal-time days from J2000.0
    std::vector<BenchmarkDay> Days;
};
using TAlmanacDates = std::vector<TAlmanacDate>;

TAlmanacDates GroupByDate(const std::vector<BenchmarkDay>& days);

// Each path building its own series (what TSunPath(from, to, latitude, longitude) does).
double AlmanacDaysOnOwnSeries();
// One series per date, shared by its places.
double AlmanacDaysOnSharedSeries(const TAlmanacDates& dates);
// The root-finder on the model itself.
double AlmanacDaysByRootFinder();
// Each date's whole AlmanacDay (twelve crossings with the golden and blue hours' ends, noon and
// the lower transit, the day's length), as suncalc's getTimes gives twelve crossings and noon.
double WholeAlmanacDays();

} // namespace daylit
