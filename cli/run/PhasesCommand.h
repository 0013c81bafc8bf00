// daylit phases: the Moon's principal phases over dates, on the clocks of a zone.
#pragma once

#include "CommandLine.h"
#include "CommandStreams.h"

namespace daylit {

// 0 once written, also when no phase falls in the dates (an empty list; a calendar, which
// cannot be empty, is then refused with 1).
int RunPhasesCommand(const TCommandOptions& options, TCommandStreams& streams);

} // namespace daylit
