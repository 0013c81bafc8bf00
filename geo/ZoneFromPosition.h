// The time zone in force at a point of the Earth, from the zone boundary grid.
#pragma once

#include <string_view>

namespace daylit {

// The time zone database name of the zone at the point, such as "Europe/Helsinki"; over the
// open sea the nautical zone of the longitude, "Etc/GMT+2" for 30°W (the database's Etc
// names count hours west as positive). Near a border the answer may be off by a few
// kilometres. A latitude outside -90..90, a longitude outside -180..180 or a value that is
// not finite throws std::invalid_argument.
std::string_view ZoneNameAt(double latitude, double longitude);

} // namespace daylit
