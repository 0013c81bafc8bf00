// Elevation rasters in any format GDAL reads (GeoTIFF, ESRI grids, ...). GDAL is loaded when such
// a file is first read, so no other run pays for it; the Windows build has no GDAL and reads
// SRTM .hgt tiles only.
#pragma once

#include "ElevationGrid.h"

#include <string>

namespace daylit::terrain {

// Whether this build can read rasters through GDAL.
bool GdalAvailable();

// The first band's heights within the window, read as a sub-window of the raster (every few
// samples where a wide window would otherwise hold more than it needs); an empty grid when the
// raster lies outside the window. Throws TElevationDataError naming the file when GDAL cannot
// open it, when it is not in geographic coordinates on a north-up grid, or when a height is not
// terrain; in a build without GDAL, for every file.
TElevationGrid ReadGdalRaster(const std::string& path, const TGeoWindow& window);

} // namespace daylit::terrain
