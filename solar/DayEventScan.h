// The straightforward day-event search: every 30-second sample of the day for noon, then sample
// by sample back and forward from noon to each threshold, once per threshold. This is the search
// that defines the results; the fast searches must return exactly what it returns. Here too are
// the rules that turn what a search found into the day's result, and the scan's sample grids, for
// the fast searches that look at its samples directly.
//
// Templates over the altitude function (called as altitude(t, zoneOffsetDays, lat, lon)), so that
// tests and benchmarks can count its calls; the program passes TSunAltitudeModel.
#pragma once

#include "DS03SUN.h"
#include "SampleClock.h"

#include <concepts>

namespace daylit {

// One day less 1e-8 day: how far either side scan may walk from noon.
inline constexpr double SideScanSpanDays = 0.99999999;

// The end of the noon scan after the day's start: 23:59.
inline constexpr double NoonScanLengthDays = 1439.0 / 1440.0;

struct TSunAltitudeModel {
    double operator()(double t, double zoneOffsetDays, double lat, double lon) const {
        return SunAltitude(t, zoneOffsetDays, lat, lon);
    }
};

// The altitude a fast search looks at, called as altitude(t, zoneOffsetDays, lat, lon):
// SunAltitude for the program, a stand-in that counts its calls for tests and benchmarks. It
// refers to the callable and does not own it, so the callable must outlive the search.
class TAltitudeFunction {
  public:
    template <class F>
    requires(!std::same_as<F, TAltitudeFunction>) TAltitudeFunction(const F& function)
        : function_(&function), call_(&Call<F>) {}

    double operator()(double t, double zoneOffsetDays, double lat, double lon) const {
        return call_(function_, t, zoneOffsetDays, lat, lon);
    }

  private:
    template <class F>
    static double Call(const void* function, double t, double zoneOffsetDays, double lat,
                       double lon) {
        return (*static_cast<const F*>(function))(t, zoneOffsetDays, lat, lon);
    }

    const void* function_;
    double (*call_)(const void*, double, double, double, double);
};

// --- The rules of a day's result, for the scan and every search that must match it
// ----------------

// One threshold's result from the first samples at or below it before and after noon (NoEvent
// where a side scan found none, or did not run): a threshold without a Set has no Rise either.
inline TThresholdTimes ThresholdTimesOf(double rise, double set, double noon) {
    return TThresholdTimes{set == NoEvent ? NoEvent : rise, set, noon};
}

// The nine events from the four thresholds' results, in FallingThresholds order: the dawns from
// the lowest threshold up, the first threshold's noon, the dusks from the highest down.
inline TSunEvents SunEventsOf(const TThresholdTimes (&byThreshold)[4]) {
    const TThresholdTimes& sun = byThreshold[0];
    const TThresholdTimes& civil = byThreshold[1];
    const TThresholdTimes& nautical = byThreshold[2];
    const TThresholdTimes& astronomical = byThreshold[3];
    return TSunEvents{astronomical.Rise, nautical.Rise, civil.Rise,   sun.Rise,        sun.Noon,
                      sun.Set,           civil.Set,     nautical.Set, astronomical.Set};
}

// The same from a search's side scans: each threshold's Rise and Set in FallingThresholds order,
// and the noon sample.
inline TSunEvents SunEventsOf(const double (&rise)[4], const double (&set)[4], double noon) {
    TThresholdTimes byThreshold[4];
    for (int i = 0; i < 4; ++i) {
        byThreshold[i] = ThresholdTimesOf(rise[i], set[i], noon);
    }
    return SunEventsOf(byThreshold);
}

// --- The scan ---------------------------------------------------------------------------------

template <class Altitude>
void ScanThreshold(const Altitude& altitude, double h0, double d, double zoneOffsetDays, double lat,
                   double lon, TThresholdTimes& result) {
    const double scanEnd = d + NoonScanLengthDays;

    // Sample times come from repeated addition, exactly as the day is walked; every loop
    // also stops when a step no longer moves t (a NaN or astronomically large day number),
    // which never happens for a calendar date.
    double t = d - 2.0 * SampleStepDays;
    double noon = t;
    double highest = 0.0;
    bool first = true;
    for (;;) {
        const double next = t + SampleStepDays;
        if (!(next > t)) {
            break;
        }
        t = next;
        const double a = altitude(t, zoneOffsetDays, lat, lon);
        if (first || a > highest) {
            highest = a;
            noon = t;
            first = false;
        }
        if (t >= scanEnd) {
            break;
        }
    }

    double rise = NoEvent;
    double set = NoEvent;
    if (!(highest < h0)) {
        t = noon;
        for (;;) {
            const double next = t - SampleStepDays;
            if (!(next < t)) {
                break;
            }
            t = next;
            if (altitude(t, zoneOffsetDays, lat, lon) <= h0) {
                rise = t;
                break;
            }
            if (t <= noon - SideScanSpanDays) {
                break;
            }
        }
        t = noon;
        for (;;) {
            const double next = t + SampleStepDays;
            if (!(next > t)) {
                break;
            }
            t = next;
            if (altitude(t, zoneOffsetDays, lat, lon) <= h0) {
                set = t;
                break;
            }
            if (t >= noon + SideScanSpanDays) {
                break;
            }
        }
    }
    result = ThresholdTimesOf(rise, set, noon);
}

template <class Altitude>
void ScanDayEvents(const Altitude& altitude, double d, double zoneOffsetDays, double lat,
                   double lon, TSunEvents& events) {
    TThresholdTimes byThreshold[4];
    for (int i = 0; i < 4; ++i) {
        ScanThreshold(altitude, FallingThresholds[i], d, zoneOffsetDays, lat, lon, byThreshold[i]);
    }
    events = SunEventsOf(byThreshold);
}

// --- The scan's sample grids: its samples are 1..Last of each
// -------------------------------------

struct TScanGrid {
    TSampleGrid Grid;
    int Last = 0;
};

// The noon scan of day d: from the day's start less two steps, up to the first sample at or past
// NoonScanLengthDays.
inline TScanGrid NoonScanGrid(double d) {
    const TSampleGrid grid(d - 2.0 * SampleStepDays, SampleStepDays);
    return {grid, grid.FirstIndexReaching(d + NoonScanLengthDays, 2880)};
}

// A side scan from the noon sample, a step of +-SampleStepDays at a time, up to SideScanSpanDays
// away.
inline TScanGrid SideScanGrid(double noon, double stepDays) {
    const TSampleGrid grid(noon, stepDays);
    return {grid, grid.FirstIndexReaching(
                      stepDays > 0.0 ? noon + SideScanSpanDays : noon - SideScanSpanDays, 2880)};
}

} // namespace daylit
