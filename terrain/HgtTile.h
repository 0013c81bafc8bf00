// SRTM height tiles (.hgt): big-endian 16-bit metres on a grid of one or three arc-seconds,
// named by the south-west corner of the degree they cover, N46E007.hgt; -32768 is a void.
#pragma once

#include "ElevationGrid.h"

#include <optional>
#include <string>
#include <string_view>

namespace daylit::terrain {

struct TTileCorner {
    int Latitude;  // of the south edge
    int Longitude; // of the west edge
};

// The corner a tile's file name gives ("N46E007.hgt", any case, in any folder), or none when the
// name is not a tile's.
std::optional<TTileCorner> HgtTileCorner(std::string_view path);

// Samples along a side of a tile of that many bytes: 3601 or 1201, or none for another size.
std::optional<int> HgtSamplesAcross(unsigned long long bytes);

// The tile's heights within the window, every `stride`-th sample where a wide window would
// otherwise hold more than it needs; an empty grid when the tile lies outside the window.
// Throws TElevationDataError naming the file when its name or size is not a tile's, when it
// cannot be read, or when a height is not terrain.
TElevationGrid ReadHgtTile(const std::string& path, const TGeoWindow& window);

} // namespace daylit::terrain
