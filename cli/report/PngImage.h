// Turns the chart's SVG into a PNG picture.
#pragma once

#include <ostream>
#include <string>

namespace daylit {

// Whether this build can write PNG (it needs librsvg, which exists for the Linux build only).
bool PngAvailable();

// Rasterises the SVG at its own size on a white ground and writes the PNG; throws
// std::runtime_error with the library's reason when the picture cannot be made. A reader
// that has gone leaves the stream failed, with errno EPIPE.
void WritePng(const std::string& svg, std::ostream& out);

} // namespace daylit
