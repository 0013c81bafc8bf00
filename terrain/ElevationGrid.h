// Heights on a north-up grid of geographic coordinates: what every elevation file is read into,
// whatever its format, cut to the part a horizon needs.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace daylit::terrain {

// Elevation data that cannot be used as given: a file that is missing, of the wrong size or
// kind, without coordinates, or a place it does not cover. The message names the file.
class TElevationDataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The part of the Earth a horizon looks over, degrees; West may exceed East by nothing: a window
// across the antimeridian is not read.
struct TGeoWindow {
    double South;
    double North;
    double West;
    double East;
};

// The lowest and highest ground a file may hold, metres: anything beyond is not terrain.
inline constexpr double LowestGround = -1000.0;
inline constexpr double HighestGround = 9000.0;

struct TElevationGrid {
    std::string Source;         // the file, for messages
    double North = 0.0;         // latitude of the first row's samples
    double West = 0.0;          // longitude of the first column's samples
    double LatitudeStep = 0.0;  // degrees from a row to the next, southward
    double LongitudeStep = 0.0; // degrees from a column to the next, eastward
    int Rows = 0;
    int Columns = 0;
    std::vector<float> Heights; // row after row; NaN where the file has a void
    std::size_t FilledVoids = 0;

    bool Empty() const { return Rows == 0 || Columns == 0; }
    double South() const { return North - (Rows - 1) * LatitudeStep; }
    double East() const { return West + (Columns - 1) * LongitudeStep; }
    float At(int row, int column) const {
        return Heights[static_cast<std::size_t>(row) * static_cast<std::size_t>(Columns) +
                       static_cast<std::size_t>(column)];
    }
};

// Gives each void the mean of its neighbours with heights, pass after pass inward from the edges
// of the gap, and counts them in FilledVoids. Throws TElevationDataError when the grid holds no
// height at all.
void FillVoids(TElevationGrid& grid);

// Throws TElevationDataError naming the file when a height lies beyond the ground's limits.
void CheckHeight(const std::string& source, double height, double latitude, double longitude);

// The rows, or columns, of a grid with samples `step` apart whose first lies at `first`, that a
// window from `low` to `high` needs, widened by one on each side for interpolation and clamped
// to the `count` there are: first and one past the last; equal when none.
struct TIndexRange {
    int First;
    int End;
};
TIndexRange IndexRangeOf(double first, double step, int count, double low, double high);

// The whole multiple of the sample spacing read, so that a window of any radius holds at most
// about MostSamplesAcross samples each way, however many files it spans.
inline constexpr int MostSamplesAcross = 6000;
int ReadStride(int samplesInWindow);
// Samples `step` degrees apart across the window's wider side.
int WindowSamples(const TGeoWindow& window, double step);

} // namespace daylit::terrain
