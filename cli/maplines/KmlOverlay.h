// A map overlay as KML 2.2: each place a placemark with its times as extended data, and each line
// a placemark of its own with the event's.
#pragma once

#include "MapOverlay.h"

#include <ostream>

namespace daylit {

void WriteKmlOverlay(const TMapOverlay& overlay, std::ostream& out);

} // namespace daylit
