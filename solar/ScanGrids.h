// The sample grids the straightforward scan (DayEventScan.h) walks, for the searches that look at
// its samples directly: the samples are 1..Last of each grid.
#pragma once

#include "DayEventScan.h"
#include "SampleClock.h"

namespace daylit {

struct ScanGrid {
    SampleGrid Grid;
    int Last = 0;
};

// The noon scan of day d: from the day's start less two steps, up to the first sample at or past
// NoonScanLength.
inline ScanGrid NoonScanGrid(double d) {
    const SampleGrid grid(d - 2.0 * SampleStep, SampleStep);
    return {grid, grid.FirstIndexReaching(d + NoonScanLength, 2880)};
}

// A side scan from the noon sample, a step of +-SampleStep at a time, up to SideScanSpan away.
inline ScanGrid SideScanGrid(double noon, double step) {
    const SampleGrid grid(noon, step);
    return {grid,
            grid.FirstIndexReaching(step > 0.0 ? noon + SideScanSpan : noon - SideScanSpan, 2880)};
}

} // namespace daylit
