/*
 * Copies the host's texts and numbers into a report that owns its memory.
 */
#include "PositionReport.h"

namespace daylit {

std::optional<std::string> ReadHostText(const char* const* textAddress) {
    // The outer address is tested first, as reading the inner one through a null address would
    // crash.
    if (textAddress == nullptr || *textAddress == nullptr) {
        return std::nullopt;
    }
    return std::string(*textAddress);
}

TPositionReport CopyPositionReport(const char* const* eventName, double latitude, double longitude,
                                   const char* const* gridZone, double easting, double northing) {
    return TPositionReport{ReadHostText(eventName), latitude, longitude,
                           ReadHostText(gridZone),  easting,  northing};
}

} // namespace daylit
