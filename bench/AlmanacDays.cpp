/*
 * Runs the almanac model over the benchmark's place-days in four ways and adds up the times found.
 * Each local day becomes a window one day long in universal time, starting at the date's 00:00
 * minus the zone. Three of the passes put the same questions to their paths through DayOn, so
 * their timings compare like with like; the fourth sums the results of AlmanacDay. The
 * shared-series pass takes its days already grouped by GroupByDate.
 */
#include "AlmanacDays.h"

#include "AlmanacDay.h"
#include "AlmanacSunPath.h"
#include "RootFinderSunPath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace daylit {

namespace {

using namespace almanac;
using sky::TDirection;
using sky::TSpanTimes;

constexpr std::array<double, 4> Thresholds{-18.0, -12.0, -6.0, -0.833};

// Day number 1.0 is 2000-01-01 00:00 local time; J2000.0 is 12:00 UT that day.
double UtStartOfDate(double dayNumber) {
    // Day 1.0 gives -0.5: that midnight is half a day before J2000.0.
    return dayNumber - 1.5;
}

double Sum(const TSpanTimes& times) {
    // NaN counts as zero, since a single one would turn the whole checksum into NaN.
    return (std::isnan(times.First) ? 0.0 : times.First) +
           (std::isnan(times.Second) ? 0.0 : times.Second);
}

template <class TPath> double DayOn(const TPath& path) {
    double sum = Sum(path.Transits(true));
    for (const double altitude : Thresholds) {
        sum += Sum(path.Crossings(altitude, TDirection::Rising));
        sum += Sum(path.Crossings(altitude, TDirection::Setting));
    }
    return sum;
}

} // namespace

TAlmanacDates GroupByDate(const std::vector<BenchmarkDay>& days) {
    TAlmanacDates dates;
    for (const BenchmarkDay& day : days) {
        const double start = UtStartOfDate(day.d);
        // Exact comparison of doubles works because equal day numbers go through the same
        // subtraction. The benchmark's 204 days fall into 12 dates of 17 places.
        auto date = std::find_if(dates.begin(), dates.end(),
                                 [&](const TAlmanacDate& d) { return d.UtStart == start; });
        if (date == dates.end()) {
            dates.push_back({start, {}});
            // push_back may move the elements and invalidate the iterator, so it is taken afresh.
            date = dates.end() - 1;
        }
        date->Days.push_back(day);
    }
    return dates;
}

double AlmanacDaysOnOwnSeries() {
    double sum = 0.0;
    for (const BenchmarkDay& day : BenchmarkDays()) {
        const double from = UtStartOfDate(day.d) - day.zone;
        sum += DayOn(TSunPath(from, from + 1.0, day.lat, day.lon));
    }
    return sum;
}

double AlmanacDaysOnSharedSeries(const TAlmanacDates& dates) {
    double sum = 0.0;
    for (const TAlmanacDate& date : dates) {
        // Every zone's local date, from UTC+14 to UTC-12, and an hour for a change of clocks.
        const TAlmanacSunSeries series(date.UtStart - 14.0 / 24.0, date.UtStart + 37.0 / 24.0);
        for (const BenchmarkDay& day : date.Days) {
            // The window must stay inside the series' span. A zone of +12.75 hours gives -12.75 to
            // +11.25 hours around the date's start, and -10 hours gives +10 to +34.
            const double from = date.UtStart - day.zone;
            sum += DayOn(TSunPath(series, from, from + 1.0, day.lat, day.lon));
        }
    }
    return sum;
}

double AlmanacDaysByRootFinder() {
    double sum = 0.0;
    for (const BenchmarkDay& day : BenchmarkDays()) {
        const double from = UtStartOfDate(day.d) - day.zone;
        // The windows match those of AlmanacDaysOnOwnSeries; only the path type differs.
        sum += DayOn(TRootFinderSunPath(from, from + 1.0, day.lat, day.lon));
    }
    return sum;
}

double WholeAlmanacDays() {
    double sum = 0.0;
    for (const BenchmarkDay& day : BenchmarkDays()) {
        const double from = UtStartOfDate(day.d) - day.zone;
        const TAlmanacDay a = AlmanacDay(TSunPath(from, from + 1.0, day.lat, day.lon), 0.0);
        // DayLength bypasses Sum, so a NaN there would reach the checksum.
        sum += Sum(a.Noon) + Sum(a.Sunrise) + Sum(a.Sunset) + a.DayLength;
    }
    return sum;
}

} // namespace daylit
