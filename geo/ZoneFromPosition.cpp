/*
 * Finds the zone by descending from a coarse grid to a fine one: a position picks a directory
 * entry, which either carries the zone code itself or leads to a quadtree walked down to a leaf.
 * The code then selects a name, the sea code standing for the nautical zone of the longitude. A
 * tree object only points into the constant index and is built anew for each lookup, so calls
 * share no changing state. ZoneNameAt checks the position first, because the conversions to tile
 * and cell numbers rely on its range.
 */
#include "ZoneFromPosition.h"

#include "ZoneBoundaryData.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>

namespace daylit {

namespace {

[[noreturn]] void Damaged() {
    throw std::logic_error("the zone boundary index is damaged");
}

// Little-endian reads, whatever the machine's byte order.
std::uint32_t Read16(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8;
}

std::uint32_t Read32(const unsigned char* at) {
    return Read16(at) | Read16(at + 2) << 16;
}

std::uint64_t Read64(const unsigned char* at) {
    return static_cast<std::uint64_t>(Read32(at)) | static_cast<std::uint64_t>(Read32(at + 4))
                                                        << 32;
}

// One tile's quadtree, read in place from its bytes.
class TTileTree {
  public:
    // The parts follow one another: a count byte, 2-byte zone codes, a 4-byte word count, 8-byte
    // node words, a 4-byte rank sample per four words, then the leaves. With 3 zones at offset 100
    // the words start at 111; 5 words put the samples at 151 and the leaves at 159.
    explicit TTileTree(std::size_t offset) {
        // Offsets, not pointers, until each part is known to lie inside the index.
        const std::size_t size = ZoneBoundaryTilesSize;
        if (offset >= size) {
            Damaged();
        }
        ZoneCount = ZoneBoundaryTiles[offset];
        const std::size_t words = offset + 1 + 2 * ZoneCount + 4;
        if (ZoneCount == 0 || words > size) {
            Damaged();
        }
        WordCount = Read32(ZoneBoundaryTiles + words - 4);
        const std::size_t samples = words + 8 * WordCount;
        const std::size_t leaves = samples + 4 * ((WordCount + 3) / 4);
        if (leaves > size) {
            Damaged();
        }
        Zones = ZoneBoundaryTiles + offset + 1;
        Words = ZoneBoundaryTiles + words;
        RankSamples = ZoneBoundaryTiles + samples;
        Leaves = ZoneBoundaryTiles + leaves;
        // Just enough bits for the largest index: none for 1 zone, 1 for 2 zones, 2 for 3 or 4.
        LeafBits = static_cast<unsigned>(std::bit_width(ZoneCount - 1));
        End = ZoneBoundaryTiles + size;
    }

    // The zone code of the cell x, y (counted from the north-west corner at the finest level).
    std::uint32_t CodeAt(std::uint32_t x, std::uint32_t y) const {
        std::size_t node = 0;
        for (int shift = ZoneBoundaryDepth - 1; shift >= 0; --shift) {
            const std::size_t quadrant = 2 * ((y >> shift) & 1) + ((x >> shift) & 1);
            const std::size_t slot = 4 * node + quadrant;
            if (slot >= 64 * WordCount) {
                Damaged();
            }
            const std::size_t before = SetBitsBefore(slot);
            // A set bit leads to an inner node, a clear one to a leaf. With 2 bits set before slot
            // 6, the slot leads to node 3 (the root is node 0) or to leaf 4.
            if ((Read64(Words + 8 * (slot / 64)) >> (slot % 64) & 1) != 0) {
                node = before + 1;
            } else {
                return LeafZone(slot - before);
            }
        }
        // An inner node below the finest level has no cells left to divide.
        Damaged();
    }

  private:
    // The sample counts the bits before a group of four words, so at most three whole words remain
    // to be counted. Slot 200 adds words 0 to 2 and the low 8 bits of word 3.
    std::size_t SetBitsBefore(std::size_t slot) const {
        const std::size_t word = slot / 64;
        std::size_t count = Read32(RankSamples + 4 * (word / 4));
        for (std::size_t w = word & ~std::size_t{3}; w < word; ++w) {
            count += static_cast<std::size_t>(std::popcount(Read64(Words + 8 * w)));
        }
        const std::uint64_t below = (std::uint64_t{1} << (slot % 64)) - 1;
        return count + static_cast<std::size_t>(std::popcount(Read64(Words + 8 * word) & below));
    }

    std::uint32_t LeafZone(std::size_t leaf) const {
        const std::size_t bit = leaf * LeafBits;
        const auto room = static_cast<std::size_t>(End - Leaves);
        if (bit / 8 >= room) {
            Damaged();
        }
        const unsigned char* at = Leaves + bit / 8;
        // An index may straddle two bytes, but at the index's last byte a second one must not be
        // read.
        const std::uint32_t window = bit / 8 + 1 < room ? Read16(at) : at[0];
        const std::uint32_t index = (window >> (bit % 8)) & ((1u << LeafBits) - 1);
        if (index >= ZoneCount) {
            Damaged();
        }
        return Read16(Zones + 2 * static_cast<std::size_t>(index));
    }

    std::size_t ZoneCount;
    const unsigned char* Zones;
    std::size_t WordCount;
    const unsigned char* Words;
    const unsigned char* RankSamples;
    const unsigned char* Leaves;
    unsigned LeafBits;
    // The end of the whole index, not of this tile.
    const unsigned char* End;
};

// Bands of 15° centred on the whole hours; on a band's edge the eastern band, and 180° in the
// band east of it.
std::string_view NauticalZoneName(double longitude) {
    // 30°W gives 157.5 / 15 = 10.5, so band 10, Etc/GMT+2.
    const auto band = std::min(24, static_cast<int>((longitude + 187.5) / 15.0));
    return ZoneBoundaryNames[ZoneBoundaryNauticalFirst + static_cast<std::size_t>(band)];
}

std::uint32_t ZoneCodeAt(double latitude, double longitude) {
    const double column = (longitude + 180.0) / ZoneBoundaryTileDegrees;
    const double row = (90.0 - latitude) / ZoneBoundaryTileDegrees;
    // 180°E and 90°S fall in the last tile and the last cell.
    const int tileColumn = std::min(static_cast<int>(column), ZoneBoundaryTileColumns - 1);
    const int tileRow = std::min(static_cast<int>(row), ZoneBoundaryTileRows - 1);
    const std::uint32_t entry =
        ZoneBoundaryTileDirectory[tileRow * ZoneBoundaryTileColumns + tileColumn];
    if ((entry & ZoneBoundaryUniformTile) != 0) {
        return entry & 0xffffu;
    }
    const double cells = static_cast<double>(std::uint32_t{1} << ZoneBoundaryDepth);
    const auto last = static_cast<std::uint32_t>(cells) - 1;
    // The fraction of the tile already passed, scaled to cells; at 180°E it is a full 1.0, which
    // the limit brings back to the last cell.
    const auto x = std::min(last, static_cast<std::uint32_t>((column - tileColumn) * cells));
    const auto y = std::min(last, static_cast<std::uint32_t>((row - tileRow) * cells));
    return TTileTree(entry).CodeAt(x, y);
}

} // namespace

std::string_view ZoneNameAt(double latitude, double longitude) {
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0)) {
        throw std::invalid_argument("a position outside -90..90 latitude, -180..180 longitude");
    }
    // Every zone meets at the North Pole, which is sea: the nautical zone of Greenwich.
    if (latitude >= 90.0) {
        return NauticalZoneName(0.0);
    }
    const std::uint32_t code = ZoneCodeAt(latitude, longitude);
    // Must come before the range check below, which the sea code would fail.
    if (code == ZoneBoundarySeaCode) {
        return NauticalZoneName(longitude);
    }
    if (code >= ZoneBoundaryNauticalFirst) {
        Damaged();
    }
    return ZoneBoundaryNames[code];
}

} // namespace daylit
