// Elevation files made in a test: SRTM tiles as bytes and ESRI ASCII grids (which GDAL reads)
// of heights from a function of latitude and longitude, in a folder of their own.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace daylit::terrain::testing {

using THeightField = std::function<double(double latitude, double longitude)>;

inline std::filesystem::path DemFolder(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / ("daylit-dem-" + name);
    std::filesystem::create_directories(folder);
    return folder;
}

// A tile of 3 arc-seconds (1201 samples a side) or 1 (3601) whose south-west corner is the whole
// degrees given.
inline std::string WriteHgtTile(const std::filesystem::path& folder, int south, int west,
                                const THeightField& height, int samples = 1201) {
    char name[32];
    std::snprintf(name, sizeof name, "%c%02d%c%03d.hgt", south >= 0 ? 'N' : 'S', std::abs(south),
                  west >= 0 ? 'E' : 'W', std::abs(west));
    const std::string path = (folder / name).string();
    const double spacing = samples - 1.0;
    std::vector<char> bytes;
    bytes.reserve(2 * static_cast<std::size_t>(samples) * static_cast<std::size_t>(samples));
    for (int row = 0; row < samples; ++row) {
        for (int column = 0; column < samples; ++column) {
            const double value = height(south + 1.0 - row / spacing, west + column / spacing);
            const auto metres = static_cast<std::int16_t>(std::lround(value));
            bytes.push_back(static_cast<char>(static_cast<std::uint16_t>(metres) >> 8));
            bytes.push_back(static_cast<char>(static_cast<std::uint16_t>(metres) & 0xFF));
        }
    }
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    return path;
}

inline constexpr const char* Wgs84Wkt =
    "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],"
    "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]]";

// An ASCII grid of cells `step` degrees wide, the first cell's south-west corner at the corner
// given, with a .prj beside it when a coordinate system's text is given.
inline std::string WriteAsciiGrid(const std::filesystem::path& folder, const std::string& name,
                                  double south, double west, double step, int rows, int columns,
                                  const THeightField& height, const char* prj = Wgs84Wkt) {
    const std::string path = (folder / (name + ".asc")).string();
    std::ofstream out(path);
    out.precision(10);
    out << "ncols " << columns << "\nnrows " << rows << "\nxllcorner " << west << "\nyllcorner "
        << south << "\ncellsize " << step << "\nNODATA_value -9999\n";
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            out << std::lround(
                       height(south + (rows - row - 0.5) * step, west + (column + 0.5) * step))
                << (column + 1 == columns ? '\n' : ' ');
        }
    }
    if (prj != nullptr) {
        std::ofstream(folder / (name + ".prj")) << prj;
    }
    return path;
}

// A cone of `height` metres above a plane at `plane`, its peak at the point, its foot `foot`
// metres round it.
inline THeightField Cone(double peakLatitude, double peakLongitude, double height, double foot,
                         double plane) {
    return [=](double latitude, double longitude) {
        constexpr double MetresPerDegree = 111'195.0;
        const double north = (latitude - peakLatitude) * MetresPerDegree;
        const double east = (longitude - peakLongitude) * MetresPerDegree *
                            std::cos(peakLatitude * std::numbers::pi / 180.0);
        const double from = std::hypot(north, east);
        return plane + std::max(0.0, height * (1.0 - from / foot));
    };
}

} // namespace daylit::terrain::testing
