// The sun-path diagram of daylit path: the sky seen from the place as a disc, north up and east
// right as on a map, the horizon its rim and the zenith its centre.
#pragma once

#include "SkyPath.h"

#include <ostream>
#include <string>

namespace daylit {

// The date's path of the Sun above the horizon with a dot at each whole hour of the clock, the
// solstices' and the March equinox's paths of its year, rays to where the Sun rises and sets on
// the date, and the Moon's path where the model carries it. The path's own rows set only the
// date: the lines are drawn at a finer step of their own.
std::string SunPathSvg(const TSkyPath& path);

void WritePathSvg(const TSkyPath& path, std::ostream& out);
void WritePathPng(const TSkyPath& path, std::ostream& out);

} // namespace daylit
