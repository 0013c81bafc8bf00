// A map overlay as GPX 1.1: each place a waypoint, its times in its description, and each line a
// track after all the waypoints, as the schema orders them.
#pragma once

#include "MapOverlay.h"

#include <ostream>

namespace daylit {

void WriteGpxOverlay(const TMapOverlay& overlay, std::ostream& out);

} // namespace daylit
