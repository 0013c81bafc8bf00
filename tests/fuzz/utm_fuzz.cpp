// Any latitude and longitude: refused, outside the grid, or a grid position inside its zone's
// bounds with a band letter of the grid.
#include "FuzzInput.h"
#include "Utm.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const double latitude = in.Take<double>();
    const double longitude = in.Take<double>();
    std::optional<daylit::TUtmPosition> utm;
    try {
        utm = daylit::ToUtm(latitude, longitude);
    } catch (const std::invalid_argument&) {
        if (std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90.0) {
            std::abort();
        }
        return 0;
    }
    if (!utm) {
        if (latitude >= -80.0 && latitude < 84.0) {
            std::abort();
        }
        return 0;
    }
    if (utm->Zone < 1 || utm->Zone > 60 ||
        std::strchr("CDEFGHJKLMNPQRSTUVWX", utm->Band) == nullptr ||
        !(utm->Easting > 0.0 && utm->Easting < 1000000.0) ||
        !(utm->Northing >= 0.0 && utm->Northing <= 10000000.0)) {
        std::abort();
    }
    return 0;
}
