// The zone boundary grid: generated data (see ZoneBoundaryData.md).
#pragma once

#include <cstddef>

namespace daylit {

// Two characters a cell: the 48 x 24 top-level cells, then the quadtree nodes, four children
// each.
extern const unsigned char ZoneBoundaryCells[];
extern const std::size_t ZoneBoundaryCellCount;

// The zone names that the grid's leaves index.
extern const char* const ZoneBoundaryNames[];
extern const std::size_t ZoneBoundaryNameCount;

} // namespace daylit
