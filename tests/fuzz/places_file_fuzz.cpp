// Any places list: every row comes out as a usable place or as a reason on its own line,
// in order, and the reader always reaches the end; names and reasons are safe to show, and
// no line longer than the reader's limit is ever taken whole.
#include "PlacesFile.h"
#include "SafeText.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

using namespace daylit;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    TPlacesReader reader(in, TZone{60});
    TPlaceRow row;
    int lastLine = 0;
    std::size_t rows = 0;
    while (reader.Next(row)) {
        if (row.Line <= lastLine || ++rows > size + 1) {
            std::abort();
        }
        lastLine = row.Line;
        if (row.Error.find('\n') != std::string::npos || SafeText(row.Error) != row.Error) {
            std::abort();
        }
        if (row.Place) {
            const TPlace& p = *row.Place;
            if (!row.Error.empty() || SafeText(p.Name) != p.Name ||
                p.Name.size() > TPlacesReader::LongestLine || !std::isfinite(p.Latitude) ||
                std::fabs(p.Latitude) > 90 || !std::isfinite(p.Longitude) ||
                std::fabs(p.Longitude) > 180 ||
                (!p.Zone.IsNamed() &&
                 (p.Zone.OffsetAt(std::chrono::sys_seconds{}) < WestmostZoneMinutes * 60 ||
                  p.Zone.OffsetAt(std::chrono::sys_seconds{}) > EastmostZoneMinutes * 60))) {
                std::abort();
            }
        } else if (row.Error.empty()) {
            std::abort();
        }
    }
    return 0;
}
