// The zone database's records as tools/generate-zone-database writes them into the program at
// build time (the layout of a record is told there).
#pragma once

#include <cstddef>
#include <cstdint>

namespace daylit::embedded {

struct TZoneEntry {
    const char* Name;
    std::uint32_t Offset; // of its record in ZoneBytes
};

extern const char TzdataVersion[];
extern const TZoneEntry Zones[]; // sorted by name
extern const std::size_t ZoneCount;
extern const unsigned char ZoneBytes[];
extern const std::size_t ZoneByteCount;

} // namespace daylit::embedded
