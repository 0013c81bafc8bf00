#include "HgtTile.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

namespace daylit::terrain {

namespace {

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
    const double step = 1.0 / (samples - 1);
    TElevationGrid grid;
    grid.Source = path;
    const double north = corner->Latitude + 1.0;
    const double west = corner->Longitude;
    const TIndexRange rows = IndexRangeOf(-north, step, samples, -window.North, -window.South);
    const TIndexRange columns = IndexRangeOf(west, step, samples, window.West, window.East);
    if (rows.First == rows.End || columns.First == columns.End) {
        return grid;
    }
    const int stride = ReadStride(std::max(rows.End - rows.First, columns.End - columns.First));
    grid.North = north - rows.First * step;
    grid.West = west + columns.First * step;
    grid.LatitudeStep = step * stride;
    grid.LongitudeStep = step * stride;
    grid.Rows = (rows.End - rows.First + stride - 1) / stride;
    grid.Columns = (columns.End - columns.First + stride - 1) / stride;
    grid.Heights.reserve(static_cast<std::size_t>(grid.Rows) *
                         static_cast<std::size_t>(grid.Columns));
    std::vector<unsigned char> line(static_cast<std::size_t>(columns.End - columns.First) * 2);
    for (int row = rows.First; row < rows.End; row += stride) {
        file.seekg(static_cast<std::streamoff>(
            (static_cast<long long>(row) * samples + columns.First) * 2));
        file.read(reinterpret_cast<char*>(line.data()), static_cast<std::streamsize>(line.size()));
        if (!file) {
            throw TElevationDataError(path + ": cannot read it: the file ends early");
        }
        for (int column = 0; column < columns.End - columns.First; column += stride) {
            const auto index = static_cast<std::size_t>(column) * 2;
            const auto value = static_cast<std::int16_t>(
                static_cast<std::uint16_t>(line[index] << 8 | line[index + 1]));
            if (value == HgtVoid) {
                grid.Heights.push_back(std::numeric_limits<float>::quiet_NaN());
                continue;
            }
            CheckHeight(path, value, north - row * step, west + (columns.First + column) * step);
            grid.Heights.push_back(value);
        }
    }
    FillVoids(grid);
    return grid;
}

} // namespace daylit::terrain
