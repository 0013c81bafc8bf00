/*
 * Converts between pixels and degrees by linear scaling; on a 360 x 180 map, pixel (0, 0) gives
 * latitude 89.5, longitude -179.5.
 */
#include "MapGrid.h"

#include <algorithm>
#include <cmath>

namespace daylit {

TGeoPoint PixelToGeo(TPixel pixel, int width, int height) {
    return {90.0 - (pixel.Y + 0.5) * 180.0 / height, -180.0 + (pixel.X + 0.5) * 360.0 / width};
}

TPixel GeoToPixel(TGeoPoint point, int width, int height) {
    const int x = static_cast<int>(std::floor((point.Longitude + 180.0) / 360.0 * width));
    const int y = static_cast<int>(std::floor((90.0 - point.Latitude) / 180.0 * height));
    // Longitude 180 scales to x = width, one past the end.
    return {std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1)};
}

} // namespace daylit
