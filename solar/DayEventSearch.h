// The window's day-event searches behind one entry. DayEvents runs the series search
// (SeriesDayEventSearch.h) and hands the days it leaves, near the poles, to the bounds search
// (BoundsDayEventSearch.h); both give the straightforward scan's nine day numbers (DayEventScan.h)
// bit for bit, which DayEventsReference runs in full.
#pragma once

#include "DS03SUN.h"
#include "DayEventScan.h"

namespace daylit {

// The nine event times of day d, as day numbers or NoEvent: the same as DayEventsReference, bit
// for bit, at a small fraction of the cost.
void DayEvents(double d, double zoneOffsetDays, double lat, double lon, TSunEvents& events);

// The search DayEvents runs, with the model's altitude `altitude` (SunAltitude, or a stand-in that
// returns the same values; tests and benchmarks pass one that counts its calls). `place` is
// SunPlaceAt(zoneOffsetDays, lat, lon).
void SearchModelDayEvents(TAltitudeFunction altitude, double d, double zoneOffsetDays, double lat,
                          double lon, const TSunPlace& place, TSunEvents& events);

// The straightforward scan of day d (a whole day number) for one threshold of h0 degrees: its
// highest 30-second sample, and the samples at or below h0 on either side of it.
void SearchThreshold(double h0, double d, double zoneOffsetDays, double lat, double lon,
                     TThresholdTimes& result);

// The nine event times of day d by the straightforward scan: SearchThreshold for the four
// thresholds, with the first search's noon.
void DayEventsReference(double d, double zoneOffsetDays, double lat, double lon,
                        TSunEvents& events);

} // namespace daylit
