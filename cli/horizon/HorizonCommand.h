// daylit horizon: the skyline of elevation data round a place, and the date's Sun over it.
#pragma once

#include "CommandLine.h"
#include "CommandStreams.h"

namespace daylit {

// 0 once written; 2, said on standard error, when the elevation data cannot be used.
int RunHorizonCommand(const TCommandOptions& options, TCommandStreams& streams);

} // namespace daylit
