// Universal Transverse Mercator grid positions on the WGS84 ellipsoid.
#pragma once

#include <optional>
#include <string>

namespace daylit {

struct TUtmPosition {
    int Zone;        // 1 to 60
    char Band;       // latitude band letter, 'C' to 'X' (no 'I' or 'O')
    double Easting;  // metres, with the 500 000 m false easting
    double Northing; // metres, with the 10 000 000 m false northing south of the equator
};

// The grid position of a point in its standard zone, with the Norway and Svalbard
// exceptions. Longitudes of any size wrap to -180 (inclusive) .. 180 (exclusive), so 180
// itself lies in zone 1. The grid covers 80 degrees south (inclusive) to 84 degrees north
// (exclusive): outside it, in the polar caps, there is no UTM position and the result is
// empty. A latitude outside -90..90 or a value that is not finite throws
// std::invalid_argument.
std::optional<TUtmPosition> ToUtm(double latitude, double longitude);

// The zone as it is written before a grid position: zone number and band letter, "56H".
std::string UtmZoneText(const TUtmPosition& position);

} // namespace daylit
