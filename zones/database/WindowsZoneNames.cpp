/*
 * Maps a Windows zone name and a territory to a database zone by binary search in the generated
 * table. An exact row for the territory wins; otherwise the row for the whole world is tried.
 */
#include "WindowsZoneNames.h"

#include <algorithm>
#include <tuple>

namespace daylit {

namespace {

constexpr std::string_view WholeWorld = "001";

const TWindowsZoneName* FindRow(std::string_view windows, std::string_view territory) {
    const TWindowsZoneName* const end = WindowsZoneTable + WindowsZoneCount;
    // The key's order, name then territory, must match the table's sorting, or the search misses
    // rows that exist.
    const auto key = std::tie(windows, territory);
    const TWindowsZoneName* const found =
        std::lower_bound(WindowsZoneTable, end, key, [](const TWindowsZoneName& entry, auto name) {
            return std::tie(entry.Windows, entry.Territory) < name;
        });
    // lower_bound gives the first row not below the key, which may be another zone's.
    if (found == end || found->Windows != windows || found->Territory != territory) {
        return nullptr;
    }
    return found;
}

} // namespace

std::optional<std::string_view> DatabaseZoneOfWindowsZone(std::string_view windows,
                                                          std::string_view territory) {
    const TWindowsZoneName* row = FindRow(windows, territory);
    if (!row) {
        row = FindRow(windows, WholeWorld);
    }
    if (!row) {
        return std::nullopt;
    }
    return row->Database;
}

} // namespace daylit
