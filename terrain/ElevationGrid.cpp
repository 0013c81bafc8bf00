/*
 * Shared steps for turning elevation files into a TElevationGrid. A reader has its window turned
 * into index ranges and a stride, loads the samples, has the known heights checked and last has
 * the voids filled. The check must come before the fill, or a wrong height would be averaged into
 * its neighbours.
 */
#include "ElevationGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace daylit::terrain {

// Every pass fills the voids that touch a known height, diagonals included, so one known height is
// enough for the loop to end. In a single row of 10, void, void, void, 40 the first pass gives 10
// and 40 to the outer voids and the second gives 25 to the middle one.
void FillVoids(TElevationGrid& grid) {
    std::vector<std::size_t> voids;
    for (std::size_t i = 0; i < grid.Heights.size(); ++i) {
        if (std::isnan(grid.Heights[i])) {
            voids.push_back(i);
        }
    }
    if (voids.size() == grid.Heights.size() && !voids.empty()) {
        throw TElevationDataError(grid.Source + ": every height within the radius is a void");
    }
    grid.FilledVoids += voids.size();
    const auto columns = static_cast<std::size_t>(grid.Columns);
    std::vector<std::pair<std::size_t, float>> filled;
    while (!voids.empty()) {
        std::vector<std::size_t> left;
        filled.clear();
        for (const std::size_t cell : voids) {
            const std::size_t row = cell / columns;
            const std::size_t column = cell % columns;
            double sum = 0.0;
            int count = 0;
            for (std::size_t r = row == 0 ? 0 : row - 1;
                 r <= std::min(row + 1, static_cast<std::size_t>(grid.Rows) - 1); ++r) {
                for (std::size_t c = column == 0 ? 0 : column - 1;
                     c <= std::min(column + 1, columns - 1); ++c) {
                    const float height = grid.Heights[r * columns + c];
                    if (!std::isnan(height)) {
                        sum += height;
                        ++count;
                    }
                }
            }
            if (count == 0) {
                left.push_back(cell);
            } else {
                filled.emplace_back(cell, static_cast<float>(sum / count));
            }
        }
        // A pass reads only the heights known before it, so the fill does not lean to one side.
        for (const auto& [cell, height] : filled) {
            grid.Heights[cell] = height;
        }
        voids = std::move(left);
    }
}

void CheckHeight(const std::string& source, double height, double latitude, double longitude) {
    // The negated test also turns away NaN, so callers set voids aside first.
    if (!(height >= LowestGround && height <= HighestGround)) {
        char where[96];
        std::snprintf(where, sizeof where, "%.0f m at %.5f, %.5f", height, latitude, longitude);
        throw TElevationDataError(source + ": a height of " + where +
                                  " is not terrain: expected heights from -1000 to 9000 m");
    }
}

TIndexRange IndexRangeOf(double first, double step, int count, double low, double high) {
    const double from = std::floor((low - first) / step) - 1.0;
    const double to = std::ceil((high - first) / step) + 2.0;
    // Clamping comes before the cast, since a double beyond int's range has no defined conversion.
    // With first 0, step 1 and count 10, a window from 3.2 to 5.5 gives 2 to 8, end excluded.
    const int begin = static_cast<int>(std::clamp(from, 0.0, static_cast<double>(count)));
    const int end = static_cast<int>(std::clamp(to, 0.0, static_cast<double>(count)));
    return {begin, std::max(begin, end)};
}

int WindowSamples(const TGeoWindow& window, double step) {
    const double widest = std::max(window.North - window.South, window.East - window.West);
    // The cap keeps the rounding sum in ReadStride within an int.
    return static_cast<int>(std::min(widest / step, 1e9));
}

int ReadStride(int samplesInWindow) {
    // Rounds up: 6000 samples give stride 1, 6001 give 2.
    return std::max(1, (samplesInWindow + MostSamplesAcross - 1) / MostSamplesAcross);
}

} // namespace daylit::terrain
