// A map overlay as GeoJSON (RFC 7946): a FeatureCollection with each place's point, its times as
// properties, followed by its lines.
#pragma once

#include "MapOverlay.h"

#include <ostream>

namespace daylit {

void WriteGeoJsonOverlay(const TMapOverlay& overlay, std::ostream& out);

} // namespace daylit
