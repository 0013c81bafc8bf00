// daylit path: the Sun's (and the Moon's) azimuth and altitude through a date, at a step.
#pragma once

#include "CommandLine.h"
#include "CommandStreams.h"

namespace daylit {

// 0 once written.
int RunPathCommand(const TCommandOptions& options, TCommandStreams& streams);

} // namespace daylit
