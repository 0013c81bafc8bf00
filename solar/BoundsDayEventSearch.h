// The bounds search: the same nine day numbers as the straightforward scan (DayEventScan.h), bit
// for bit, from a few dozen altitudes instead of tens of thousands. DayEvents (DayEventSearch.h)
// runs the series search (SeriesDayEventSearch.h) first and brings this one in for the days that
// one hands over, near the poles.
//
// How it stays exact:
// - It looks only at samples of the scans themselves: the noon scan's grid (the day's start less
//   two steps, then repeated additions of the step) and the two side scans' grids (noon, then
//   repeated subtractions or additions). TSampleGrid reaches the k-th time of a grid bit for bit.
// - Every decision the scan makes on a sample it looks at (higher than the best so far, at or
//   below the threshold) is made here on the very same altitude, with the same comparison.
// - Every sample it does not look at is proven not to matter: lower than the highest sample (for
//   noon) or above the threshold (for a side scan), by the bounds of CurveBounds.h. Since sin is
//   increasing over the altitudes' range, sin a < sin b proves a < b.
// - Where a proof fails, the stretch is split at a sample that is then looked at, and each half
//   is proven or split again: in the worst case every sample is looked at, as the scan does.
// - Guesses (where noon and the crossings probably are) only choose which samples to look at,
//   never which samples may be left out.
//
// Day numbers, zones, latitudes and longitudes outside the range the bounds were worked out for
// (and NaNs) go to the straightforward scan.
#pragma once

#include "DS03SUN.h"
#include "DayEventScan.h"

namespace daylit {

// The nine event times of day d as the straightforward scan gives them with this altitude.
void SearchDayEventsOnBounds(TAltitudeFunction altitude, double d, double zoneOffsetDays,
                             double lat, double lon, TSunEvents& events);

} // namespace daylit
