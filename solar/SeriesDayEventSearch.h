// The day-event search on the day's series (SunDaySeries.h): the straightforward scan's nine day
// numbers, bit for bit, mostly without asking the model for a single altitude.
//
// How it stays exact:
// - It looks at the scans' own samples (the grids of DayEventScan.h) and makes the scans' own
// decisions on them:
//   the first highest sample, the first sample at or below each threshold.
// - The series gives every sample's sin(altitude) to within Doubt of the model's computed
//   altitude. A decision whose margin is wider than that is taken on the series; any other is
//   taken on the model's own altitude, with the scan's own comparison.
// - Samples it does not look at are left out on the day curve's shape: away from the transits,
//   where |sin HA| is above a bound worked out from the series, the curve falls from upper transit
//   to lower transit and rises after, so a stretch of samples is settled by its end samples. Near
//   the transits it looks at every sample, or bounds the whole stretch.
//
// Where the day's shape is not one it can settle this way (within a fraction of a degree of the
// poles, or a stretch that would need too many samples), it says so and leaves the day to the
// bounds search (BoundsDayEventSearch.h); DayEvents (DayEventSearch.h) runs the two in turn.
#pragma once

#include "DS03SUN.h"
#include "DayEventScan.h"

namespace daylit {

// The nine event times of day d as the straightforward scan gives them with the model's altitude
// `altitude` (SunAltitude, or a stand-in that returns the same values). `place` is
// SunPlaceAt(zoneOffsetDays, lat, lon). False, with `events` untouched, when the day is not one it
// settles.
bool SearchDayEventsOnSeries(TAltitudeFunction altitude, double d, double zoneOffsetDays,
                             double lat, double lon, const TSunPlace& place, TSunEvents& events);

} // namespace daylit
