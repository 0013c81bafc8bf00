// The writers of daylit path: the rows of a sky path, one format each.
#pragma once

#include "SkyPath.h"

#include <ostream>

namespace daylit {

void WritePathText(const TSkyPath& path, std::ostream& out);
void WritePathCsv(const TSkyPath& path, std::ostream& out);
void WritePathJson(const TSkyPath& path, std::ostream& out);

} // namespace daylit
