/*
 * Picks a reader for each file by its extension, gathers the grids in the order given and answers
 * height queries from them. A grid that came back empty, because its file lies outside the window,
 * is dropped when the model is built. Queries share the index of the grid that answered last, so
 * where grids overlap that one is asked first.
 */
#include "ElevationModel.h"

#include "GdalRaster.h"
#include "HgtTile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace daylit::terrain {

namespace {

bool NamedHgt(const std::string& path) {
    // On a shorter path size() - 4 would wrap round and substr would throw.
    if (path.size() < 4) {
        return false;
    }
    std::string extension = path.substr(path.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".hgt";
}

// The grid's height at the point, which must lie within it.
double Bilinear(const TElevationGrid& grid, double row, double column) {
    // On the last row the cell above it is used, with full weight on its lower edge: with 10 rows,
    // row 9.0 gives r = 8 and down = 1. Without the limit At would read past the grid. This needs
    // two rows and two columns, which the constructor ensures.
    const int r = std::min(static_cast<int>(row), grid.Rows - 2);
    const int c = std::min(static_cast<int>(column), grid.Columns - 2);
    const double down = row - r;
    const double across = column - c;
    const double top = grid.At(r, c) + (grid.At(r, c + 1) - grid.At(r, c)) * across;
    const double bottom = grid.At(r + 1, c) + (grid.At(r + 1, c + 1) - grid.At(r + 1, c)) * across;
    return top + (bottom - top) * down;
}

} // namespace

TElevationModel::TElevationModel(std::vector<TElevationGrid> grids) {
    for (TElevationGrid& grid : grids) {
        // One row or column cannot be interpolated across: its neighbour tile covers it.
        if (grid.Rows >= 2 && grid.Columns >= 2) {
            Grids_.push_back(std::move(grid));
        }
    }
}

std::optional<double> TElevationModel::HeightAt(double latitude, double longitude) const {
    for (std::size_t tried = 0; tried < Grids_.size(); ++tried) {
        const std::size_t index = (LastGrid_ + tried) % Grids_.size();
        const TElevationGrid& grid = Grids_[index];
        // Rows count southward from North: with North 47 and a step of 0.25, latitude 46.5 is row
        // 2.
        const double row = (grid.North - latitude) / grid.LatitudeStep;
        const double column = (longitude - grid.West) / grid.LongitudeStep;
        if (row >= 0.0 && row <= grid.Rows - 1 && column >= 0.0 && column <= grid.Columns - 1) {
            LastGrid_ = index;
            return Bilinear(grid, row, column);
        }
    }
    return std::nullopt;
}

double TElevationModel::FinestLatitudeStep() const {
    // Stays infinite when the model holds no grids.
    double finest = std::numeric_limits<double>::infinity();
    for (const TElevationGrid& grid : Grids_) {
        finest = std::min(finest, grid.LatitudeStep);
    }
    return finest;
}

std::size_t TElevationModel::FilledVoids() const {
    std::size_t count = 0;
    for (const TElevationGrid& grid : Grids_) {
        count += grid.FilledVoids;
    }
    return count;
}

TElevationModel LoadElevationModel(const std::vector<std::string>& files,
                                   const TGeoWindow& window) {
    std::vector<TElevationGrid> grids;
    grids.reserve(files.size());
    for (const std::string& file : files) {
        grids.push_back(NamedHgt(file) ? ReadHgtTile(file, window) : ReadGdalRaster(file, window));
    }
    return TElevationModel(std::move(grids));
}

} // namespace daylit::terrain
