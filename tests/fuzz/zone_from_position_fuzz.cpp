// Any latitude and longitude: refused when outside -90..90, -180..180 (or not a number), else a
// zone name that the index's name list holds (the nautical zones included), never an error
// from the index itself.
#include "FuzzInput.h"
#include "ZoneBoundaryData.h"
#include "ZoneFromPosition.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const double latitude = in.Take<double>();
    const double longitude = in.Take<double>();
    const bool inside = std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 180.0;
    try {
        const std::string_view name = daylit::ZoneNameAt(latitude, longitude);
        if (!inside) {
            std::abort();
        }
        for (std::size_t i = 0; i < daylit::ZoneBoundaryNameCount; ++i) {
            if (name == daylit::ZoneBoundaryNames[i]) {
                return 0;
            }
        }
        std::abort();
    } catch (const std::invalid_argument&) {
        if (inside) {
            std::abort();
        }
    }
    return 0;
}
