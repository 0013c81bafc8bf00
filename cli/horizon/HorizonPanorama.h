// The panorama of daylit horizon: the skyline round the place unrolled, azimuth across and
// altitude up, with the Sun's paths over it.
#pragma once

#include "HorizonView.h"

#include <ostream>
#include <string>

namespace daylit {

// The skyline with the ground under it, the date's Sun path (solid where it stands above the
// skyline, dotted behind the terrain) with its whole hours of the clock, the solstices' paths,
// the Moon's with the model's Moon, and where the Sun's path crosses the skyline with the clock
// time. South stands in the middle for a place north of the equator, north south of it; the
// altitudes are stretched, by a factor the picture states, so that the skyline reads.
std::string HorizonPanoramaSvg(const THorizonView& view);

void WriteHorizonSvg(const THorizonView& view, std::ostream& out);
void WriteHorizonPng(const THorizonView& view, std::ostream& out);

} // namespace daylit
