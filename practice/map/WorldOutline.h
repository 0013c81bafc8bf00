// A coarse outline of the continents and larger islands for the practice map, good for
// finding a place at a glance, not for measuring.
#pragma once

#include <span>

namespace daylit {

struct TOutlinePoint {
    double Longitude;
    double Latitude;
};

// Closed outlines: the last point joins the first.
std::span<const std::span<const TOutlinePoint>> WorldOutlines();

} // namespace daylit
