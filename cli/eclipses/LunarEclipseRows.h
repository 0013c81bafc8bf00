// The lunar eclipses of a span as the rows daylit eclipses writes.
#pragma once

#include "EclipseRow.h"
#include "Observer.h"

#include <optional>
#include <vector>

namespace daylit {

// Every lunar eclipse whose greatest instant falls in [from, to) (universal-time days from
// J2000.0), with the Moon at each contact and each phase's visible share when seen from the
// observer.
std::vector<TEclipseRow> LunarEclipseRows(double from, double to,
                                          const std::optional<sky::TObserver>& observer);

} // namespace daylit
