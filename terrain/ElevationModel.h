// The ground round a place from one or more elevation files, joined: its height anywhere they
// cover, interpolated between their samples.
#pragma once

#include "ElevationGrid.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace daylit::terrain {

class TElevationModel {
  public:
    // Grids that cover nothing are left out.
    explicit TElevationModel(std::vector<TElevationGrid> grids);

    // Metres above sea level, bilinear between the four samples round the point; none outside
    // every grid.
    std::optional<double> HeightAt(double latitude, double longitude) const;
    // The spacing of the finest grid's rows, degrees of latitude.
    double FinestLatitudeStep() const;
    // The voids filled from their neighbours, in all the grids.
    std::size_t FilledVoids() const;
    bool Empty() const { return Grids_.empty(); }

  private:
    std::vector<TElevationGrid> Grids_;
    // The grid that answered last: a ray's samples come from one grid for long stretches.
    mutable std::size_t LastGrid_ = 0;
};

// The files' heights within the window: .hgt tiles read natively, anything else through GDAL.
// Throws TElevationDataError naming the file that cannot be read.
TElevationModel LoadElevationModel(const std::vector<std::string>& files, const TGeoWindow& window);

} // namespace daylit::terrain
