// Windows' own zone names and the time zone database's zone for each, from CLDR's table
// (generated at build time by tools/generate-windows-zones).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace daylit {

struct TWindowsZoneName {
    std::string_view Windows;  // "W. Europe Standard Time"
    std::string_view Database; // "Europe/Berlin"
};

extern const std::string_view WindowsZonesVersion;
extern const TWindowsZoneName WindowsZoneTable[]; // sorted by the Windows name
extern const std::size_t WindowsZoneCount;

// The database's zone for the Windows zone name, or nothing when the table lacks it.
std::optional<std::string_view> DatabaseZoneOfWindowsZone(std::string_view windows);

} // namespace daylit
