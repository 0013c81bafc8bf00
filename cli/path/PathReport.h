// The writers of daylit path: the rows of a sky path, one format each.
#pragma once

#include "SkyPath.h"

#include <ostream>
#include <string>

namespace daylit {

// Degrees rounded to hundredths, with no negative zero: what every format writes.
double Hundredths(double degrees);
// ... as text with two decimals: "3.21".
std::string HundredthsText(double degrees);
// ... right-aligned as wide as any altitude or azimuth, with the degree sign: "  3.21°".
std::string DegreesColumn(double degrees);

void WritePathText(const TSkyPath& path, std::ostream& out);
void WritePathCsv(const TSkyPath& path, std::ostream& out);
void WritePathJson(const TSkyPath& path, std::ostream& out);

} // namespace daylit
