// The practice map: the whole world in an equirectangular projection filling a rectangle of
// pixels, longitude -180 at the left edge to 180 at the right, latitude 90 at the top to -90
// at the bottom.
#pragma once

namespace daylit {

struct TGeoPoint {
    double Latitude;
    double Longitude;
};

struct TPixel {
    int X;
    int Y;
};

// The point at the centre of pixel (x, y) of a width x height map.
TGeoPoint PixelToGeo(TPixel pixel, int width, int height);

// The pixel a point falls in; points on the right or bottom edge fall in the last pixel.
TPixel GeoToPixel(TGeoPoint point, int width, int height);

} // namespace daylit
