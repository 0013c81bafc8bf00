// The solar eclipses of a span as the rows daylit eclipses writes.
#pragma once

#include "EclipseRow.h"
#include "Observer.h"

#include <optional>
#include <vector>

namespace daylit {

// Every solar eclipse whose greatest instant falls in [from, to) (universal-time days from
// J2000.0): without an observer, over the whole Earth with the point of greatest eclipse of a
// central one; with one, those it sees, with its contacts, the Sun at each and the span the Sun
// is up through.
std::vector<TEclipseRow> SolarEclipseRows(double from, double to,
                                          const std::optional<sky::TObserver>& observer);

} // namespace daylit
