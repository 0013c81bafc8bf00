// Where a local date begins on the clocks of a zone: the bounds of the span of universal time
// that carries the date's events.
#pragma once

#include "PlaceZone.h"

#include <chrono>

namespace daylit {

// The first instant at which the clocks read the local date or a later one: its 00:00 as a rule;
// the jump where the clocks skip midnight (23:59:59 -> 01:00); the first of two midnights where
// they go back over it. A date the clocks skip whole begins where the next one does.
std::chrono::sys_seconds LocalDateStart(const TOffsetChanges& offsets,
                                        std::chrono::sys_days localDate);

// Whether the clocks skip the whole date (as Samoa skipped 2011-12-30).
bool LocalDateSkipped(const TOffsetChanges& offsets, std::chrono::sys_days localDate);

} // namespace daylit
