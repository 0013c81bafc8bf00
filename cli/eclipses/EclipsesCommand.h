// daylit eclipses: the eclipses over dates, and how each looks from a place.
#pragma once

#include "CommandLine.h"
#include "CommandStreams.h"

namespace daylit {

// 0 once written.
int RunEclipsesCommand(const TCommandOptions& options, TCommandStreams& streams);

} // namespace daylit
