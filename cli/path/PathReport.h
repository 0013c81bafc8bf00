// The writers of daylit path: the rows of a sky path, one format each.
#pragma once

#include "SkyPath.h"

#include <ostream>

namespace daylit {

// Degrees rounded to hundredths, with no negative zero: what every format writes.
double Hundredths(double degrees);

void WritePathText(const TSkyPath& path, std::ostream& out);
void WritePathCsv(const TSkyPath& path, std::ostream& out);
void WritePathJson(const TSkyPath& path, std::ostream& out);

} // namespace daylit
