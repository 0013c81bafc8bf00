// The Sun's and the Moon's sights for the alignment search, on the same theories the almanac
// model places them with (its Sun now, the Moon among its bodies).
#pragma once

#include "AlignmentSearch.h"
#include "Observer.h"

namespace daylit::align {

// The almanac model takes the Sun's disc as 16 arcminutes across its radius wherever it rises.
inline constexpr double SunSemidiameter = 16.0 / 60.0;

TSightAt SunSight(const sky::TObserver& observer);
TSightAt MoonSight(const sky::TObserver& observer);

} // namespace daylit::align
