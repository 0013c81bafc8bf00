// A place as the user gave it, with the zone its times are shown in.
#pragma once

#include "PlaceZone.h"

#include <string>

namespace daylit {

// The coordinates' own texts are echoed in CSV output.
struct TPlace {
    std::string Name; // empty for a place given by --lat/--lon
    std::string LatitudeText;
    std::string LongitudeText;
    double Latitude = 0.0;
    double Longitude = 0.0;
    TPlaceZone Zone;
};

} // namespace daylit
