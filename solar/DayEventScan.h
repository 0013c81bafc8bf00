// The straightforward day-event search: every 30-second sample of the day for noon, then sample
// by sample back and forward from noon to each threshold, once per threshold. This is the search
// that defines the results; the fast search must return exactly what it returns.
//
// Templates over the altitude function (called as altitude(t, zone, lat, lon)), so that tests and
// benchmarks can count its calls; the program passes SunAltitudeModel.
#pragma once

#include "DS03SUN.h"

namespace daylit {

// One day less 1e-8 day: how far either side scan may walk from noon.
inline constexpr double SideScanSpan = 0.99999999;

// The end of the noon scan after the day's start: 23:59.
inline constexpr double NoonScanLength = 1439.0 / 1440.0;

struct SunAltitudeModel {
    double operator()(double t, double zone, double lat, double lon) const {
        return SunAltitude(t, zone, lat, lon);
    }
};

template <class Altitude>
void ScanThreshold(const Altitude& altitude, double h0, double d, double zone, double lat,
                   double lon, TThresholdTimes& result) {
    const double scanEnd = d + NoonScanLength;

    // Sample times come from repeated addition, exactly as the day is walked; every loop
    // also stops when a step no longer moves t (a NaN or astronomically large day number),
    // which never happens for a calendar date.
    double t = d - 2.0 * SampleStep;
    double noon = t;
    double highest = 0.0;
    bool first = true;
    for (;;) {
        const double next = t + SampleStep;
        if (!(next > t)) {
            break;
        }
        t = next;
        const double a = altitude(t, zone, lat, lon);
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
            const double next = t - SampleStep;
            if (!(next < t)) {
                break;
            }
            t = next;
            if (altitude(t, zone, lat, lon) <= h0) {
                rise = t;
                break;
            }
            if (t <= noon - SideScanSpan) {
                break;
            }
        }
        t = noon;
        for (;;) {
            const double next = t + SampleStep;
            if (!(next > t)) {
                break;
            }
            t = next;
            if (altitude(t, zone, lat, lon) <= h0) {
                set = t;
                break;
            }
            if (t >= noon + SideScanSpan) {
                break;
            }
        }
    }
    if (set == NoEvent) {
        rise = NoEvent;
    }
    result = TThresholdTimes{rise, set, noon};
}

template <class Altitude>
void ScanDayEvents(const Altitude& altitude, double d, double zone, double lat, double lon,
                   TSunEvents& events) {
    TThresholdTimes sun{};
    TThresholdTimes civil{};
    TThresholdTimes nautical{};
    TThresholdTimes astronomical{};
    ScanThreshold(altitude, SunriseAltitude, d, zone, lat, lon, sun);
    ScanThreshold(altitude, CivilAltitude, d, zone, lat, lon, civil);
    ScanThreshold(altitude, NauticalAltitude, d, zone, lat, lon, nautical);
    ScanThreshold(altitude, AstronomicalAltitude, d, zone, lat, lon, astronomical);
    events = TSunEvents{astronomical.Rise, nautical.Rise, civil.Rise,   sun.Rise,        sun.Noon,
                        sun.Set,           civil.Set,     nautical.Set, astronomical.Set};
}

} // namespace daylit
