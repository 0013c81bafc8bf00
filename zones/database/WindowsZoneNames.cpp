#include "WindowsZoneNames.h"

#include <algorithm>

namespace daylit {

std::optional<std::string_view> DatabaseZoneOfWindowsZone(std::string_view windows) {
    const TWindowsZoneName* const end = WindowsZoneTable + WindowsZoneCount;
    const TWindowsZoneName* const found = std::lower_bound(
        WindowsZoneTable, end, windows,
        [](const TWindowsZoneName& entry, std::string_view name) { return entry.Windows < name; });
    if (found == end || found->Windows != windows) {
        return std::nullopt;
    }
    return found->Database;
}

} // namespace daylit
