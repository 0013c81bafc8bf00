// A skyline as people write it: "AZ:ALT,AZ:ALT,..." on the command line, or a CSV file of
// "azimuth,altitude" rows with a header line allowed. Degrees east of true north and degrees of
// apparent altitude.
#pragma once

#include "HorizonProfile.h"

#include <string_view>

namespace daylit::terrain {

// The widest gap between neighbouring azimuths, across north included, that a skyline given by
// hand may leave: wider, and the interpolation would draw a ridge the user never gave.
inline constexpr double WidestAzimuthGap = 90.0;

// Each throws std::invalid_argument with a message that names the faulty item: a bearing that is
// not AZ:ALT (or a row not azimuth,altitude), a number out of range, an azimuth given twice, or
// bearings that do not go round the circle (a gap wider than WidestAzimuthGap).
THorizonProfile HorizonOfList(std::string_view text);
THorizonProfile HorizonOfCsv(std::string_view text);

} // namespace daylit::terrain
