// The zone boundary index: generated data (see generated/ZoneBoundaryData.md).
#pragma once

#include <cstddef>
#include <cstdint>

namespace daylit {

// Square tiles of ZoneBoundaryTileDegrees, row by row from the north-west corner; each is a
// quadtree at most ZoneBoundaryDepth levels deep.
extern const double ZoneBoundaryTileDegrees;
extern const int ZoneBoundaryTileColumns;
extern const int ZoneBoundaryTileRows;
extern const int ZoneBoundaryDepth;

// A tile's entry: with the top bit set, the whole tile's zone code in the low 16 bits; else the
// tile's offset in ZoneBoundaryTiles.
extern const std::uint32_t ZoneBoundaryTileDirectory[];
constexpr std::uint32_t ZoneBoundaryUniformTile = 0x80000000u;
// The zone code of the open sea, where the zone is the nautical zone of the longitude.
constexpr std::uint16_t ZoneBoundarySeaCode = 0xffff;

// The tiles' quadtrees (the layout is described in tools/zone-boundaries-to-cpp.js).
extern const unsigned char ZoneBoundaryTiles[];
extern const std::size_t ZoneBoundaryTilesSize;

// The zone names that the zone codes index; from ZoneBoundaryNauticalFirst on, the 25
// nautical zones from 180°W eastwards (Etc/GMT+12 to Etc/GMT-12).
extern const char* const ZoneBoundaryNames[];
extern const std::size_t ZoneBoundaryNameCount;
extern const std::size_t ZoneBoundaryNauticalFirst;

} // namespace daylit
