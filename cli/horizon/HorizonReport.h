// The writers of daylit horizon's profile: azimuth, apparent altitude and the ground's distance
// round the circle, one format each.
#pragma once

#include "HorizonView.h"

#include <ostream>

namespace daylit {

void WriteHorizonText(const THorizonView& view, std::ostream& out);
void WriteHorizonCsv(const THorizonView& view, std::ostream& out);
void WriteHorizonJson(const THorizonView& view, std::ostream& out);

} // namespace daylit
