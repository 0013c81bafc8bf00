/*
 * Reads SRTM .hgt tiles, which have no header: the file's name gives the tile's place and its size
 * gives the sample spacing. Both are settled before any height is read, since they fix where each
 * sample lies. The rows the window needs are then loaded as one block, decoded at the stride into
 * floats with NaN for voids, checked against the ground's limits and filled. A tile outside the
 * window gives an empty grid.
 */
#include "HgtTile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

namespace daylit::terrain {

namespace {

// This lies below LowestGround, so voids must be recognised before the limits are tested.
constexpr std::int16_t HgtVoid = -32768;

bool Digits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string BaseName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

// The length is tested first so that the fixed positions below exist, and the digits before stoi
// so that it cannot throw. The name gives the south-west corner, so N stops at 89 and E at 179,
// one degree short of the edge. S00 and W000 are refused because N00 and E000 already name those
// corners: S34W071 gives -34, -71.
std::optional<TTileCorner> HgtTileCorner(std::string_view path) {
    const std::string name = BaseName(path);
    // "N46E007.hgt"
    if (name.size() != 11) {
        return std::nullopt;
    }
    const char ns = Upper(name[0]);
    const char ew = Upper(name[3]);
    std::string extension = name.substr(7);
    for (char& c : extension) {
        c = Upper(c);
    }
    if ((ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W') || extension != ".HGT" ||
        !Digits(name.substr(1, 2)) || !Digits(name.substr(4, 3))) {
        return std::nullopt;
    }
    const int latitude = std::stoi(name.substr(1, 2));
    const int longitude = std::stoi(name.substr(4, 3));
    if (latitude > (ns == 'N' ? 89 : 90) || longitude > (ew == 'E' ? 179 : 180) ||
        (ns == 'S' && latitude == 0) || (ew == 'W' && longitude == 0)) {
        return std::nullopt;
    }
    return TTileCorner{ns == 'N' ? latitude : -latitude, ew == 'E' ? longitude : -longitude};
}

// A sample takes two bytes, so 1201 by 1201 samples make 2884802 bytes. The match must be exact,
// which turns away truncated files.
std::optional<int> HgtSamplesAcross(unsigned long long bytes) {
    for (const int samples : {3601, 1201}) {
        if (bytes == 2ULL * static_cast<unsigned long long>(samples) *
                         static_cast<unsigned long long>(samples)) {
            return samples;
        }
    }
    return std::nullopt;
}

TElevationGrid ReadHgtTile(const std::string& path, const TGeoWindow& window) {
    const auto corner = HgtTileCorner(path);
    if (!corner) {
        throw TElevationDataError(path +
                                  ": not an SRTM tile's name: expected the south-west corner of "
                                  "its degree, such as N46E007.hgt or S34W071.hgt");
    }
    // Opening at the end lets tellg give the file's size. A failed tellg returns -1, which becomes
    // a huge number and fails the size test.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        throw TElevationDataError(path +
                                  ": cannot open it: " + std::generic_category().message(errno));
    }
    const auto bytes = static_cast<unsigned long long>(file.tellg());
    const auto across = HgtSamplesAcross(bytes);
    if (!across) {
        throw TElevationDataError(path + ": " + std::to_string(bytes) +
                                  " bytes is not an SRTM tile's size: expected 25934402 (1 "
                                  "arc-second, 3601 by 3601) or 2884802 (3 arc-seconds, 1201 by "
                                  "1201)");
    }
    const int samples = *across;
    // Samples stand on both edges of the degree, so 3601 of them have 3600 steps between them.
    const double step = 1.0 / (samples - 1);
    TElevationGrid grid;
    grid.Source = path;
    // Rows start at the tile's north edge, one degree above the named corner: 47 for N46.
    const double north = corner->Latitude + 1.0;
    const double west = corner->Longitude;
    const TIndexRange rows = IndexRangeOf(-north, step, samples, -window.North, -window.South);
    const TIndexRange columns = IndexRangeOf(west, step, samples, window.West, window.East);
    if (rows.First == rows.End || columns.First == columns.End) {
        return grid;
    }
    const int stride = ReadStride(WindowSamples(window, step));
    grid.North = north - rows.First * step;
    grid.West = west + columns.First * step;
    grid.LatitudeStep = step * stride;
    grid.LongitudeStep = step * stride;
    grid.Rows = (rows.End - rows.First + stride - 1) / stride;
    grid.Columns = (columns.End - columns.First + stride - 1) / stride;
    grid.Heights.resize(static_cast<std::size_t>(grid.Rows) *
                        static_cast<std::size_t>(grid.Columns));
    // The rows of the window in one read: seeking row by row costs more than the bytes beside
    // the window.
    const auto width = static_cast<std::size_t>(samples) * 2;
    std::vector<unsigned char> block(static_cast<std::size_t>(rows.End - rows.First) * width);
    // The stream still stands at the end from the size query, so it must be moved even when the
    // first row is 0.
    file.seekg(static_cast<std::streamoff>(static_cast<std::size_t>(rows.First) * width));
    file.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()));
    if (!file) {
        throw TElevationDataError(path + ": cannot read it: the file ends early");
    }
    float* out = grid.Heights.data();
    // Starting from 0, which lies within the limits, a tile of voids alone skips the search below
    // and is left to FillVoids to refuse.
    std::int16_t lowest = 0;
    std::int16_t highest = 0;
    for (int row = 0; row < grid.Rows; ++row) {
        // The block begins at rows.First but holds full-width lines, so only the column offset is
        // added. With 3601 samples, stride 2 and first column 10, row 3 starts at byte 6 * 7202 +
        // 20 = 43232.
        const unsigned char* line =
            block.data() +
            static_cast<std::size_t>(row) * static_cast<std::size_t>(stride) * width +
            static_cast<std::size_t>(columns.First) * 2;
        for (int column = 0; column < grid.Columns; ++column) {
            const unsigned char* bytes = line + static_cast<std::size_t>(column) * stride * 2;
            // Samples are big-endian and signed: bytes 0xFF 0xF6 make 65526, which becomes -10 as
            // a 16-bit integer.
            const auto value =
                static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]));
            const bool isVoid = value == HgtVoid;
            *out++ = isVoid ? std::numeric_limits<float>::quiet_NaN() : value;
            lowest = isVoid ? lowest : std::min(lowest, value);
            highest = isVoid ? highest : std::max(highest, value);
        }
    }
    // A height beyond the ground's limits is looked for again only to say where it is.
    if (lowest < LowestGround || highest > HighestGround) {
        for (int row = 0; row < grid.Rows; ++row) {
            for (int column = 0; column < grid.Columns; ++column) {
                const float height = grid.At(row, column);
                // CheckHeight refuses NaN, so voids are passed over.
                if (!std::isnan(height)) {
                    CheckHeight(path, height, grid.North - row * grid.LatitudeStep,
                                grid.West + column * grid.LongitudeStep);
                }
            }
        }
    }
    // Filling waits until the limits are checked, so means are taken of accepted heights only.
    FillVoids(grid);
    return grid;
}

} // namespace daylit::terrain
