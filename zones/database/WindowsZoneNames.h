// Windows' own zone names and the time zone database's zone for each, by territory, from
// CLDR's table (generated at build time by tools/generate-zone-database).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace daylit {

struct TWindowsZoneName {
    std::string_view Windows;   // "FLE Standard Time"
    std::string_view Territory; // "FI", or "001" for the world as a whole
    std::string_view Database;  // "Europe/Helsinki"
};

extern const std::string_view WindowsZonesVersion;
extern const TWindowsZoneName WindowsZoneTable[]; // sorted by the Windows name, then territory
extern const std::size_t WindowsZoneCount;

// The database's zone for the Windows zone name as used in the territory (an ISO 3166 code
// such as "FI", from the user's region): one Windows zone stands for the clocks of several
// countries, which the database tells apart. A territory the table does not name gets the
// zone for the world as a whole; nothing when the table lacks the Windows name.
std::optional<std::string_view> DatabaseZoneOfWindowsZone(std::string_view windows,
                                                          std::string_view territory);

} // namespace daylit
