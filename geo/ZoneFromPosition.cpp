#include "ZoneFromPosition.h"

#include "ZoneBoundaryData.h"

#include <cmath>
#include <stdexcept>

namespace daylit {

namespace {

constexpr std::size_t GridColumns = 48;
constexpr std::size_t GridRows = 24;
constexpr std::size_t TopLevelCharacters = 2 * GridColumns * GridRows;
// A cell's two characters c1 c2 hold 56 * c1 + c2 - CellBase. Values below
// ZoneCodeLimit - (number of names) point to a quadtree node; the rest name a zone.
constexpr int CellBase = 1995;
constexpr int ZoneCodeLimit = 3136;

int CellValue(std::size_t at) {
    return 56 * ZoneBoundaryCells[at] + ZoneBoundaryCells[at + 1] - CellBase;
}

} // namespace

std::string_view ZoneNameAt(double latitude, double longitude) {
    if (!(latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0)) {
        throw std::invalid_argument("a position outside -90..90 latitude, -180..180 longitude");
    }
    if (latitude >= 90.0) {
        return "Etc/GMT";
    }
    const int nameCount = static_cast<int>(ZoneBoundaryNameCount);
    // The divisors are a hair over 360 and 180 so that 180°E and 90°S stay inside the grid.
    double x = GridColumns * (180.0 + longitude) / 360.00000000000006;
    double y = GridRows * (90.0 - latitude) / 180.00000000000003;
    auto column = static_cast<std::size_t>(x);
    auto row = static_cast<std::size_t>(y);
    int value = CellValue(2 * (GridColumns * row + column));
    int node = -1;
    while (value + nameCount < ZoneCodeLimit) {
        node += value + 1;
        y = std::fmod(2.0 * (y - static_cast<double>(row)), 2.0);
        x = std::fmod(2.0 * (x - static_cast<double>(column)), 2.0);
        row = static_cast<std::size_t>(y);
        column = static_cast<std::size_t>(x);
        const std::size_t at =
            8 * static_cast<std::size_t>(node) + 4 * row + 2 * column + TopLevelCharacters;
        if (at + 1 >= ZoneBoundaryCellCount) {
            throw std::logic_error("the zone boundary grid is damaged");
        }
        value = CellValue(at);
    }
    const int name = value + nameCount - ZoneCodeLimit;
    if (name < 0 || name >= nameCount) {
        throw std::logic_error("the zone boundary grid is damaged");
    }
    return ZoneBoundaryNames[name];
}

} // namespace daylit
