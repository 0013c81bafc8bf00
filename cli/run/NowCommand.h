// daylit now and daylit wait: the Sun at this moment, and sleeping until its next event.
#pragma once

#include "CommandLine.h"
#include "CommandStreams.h"

namespace daylit {

// now: 0 once written (with --is: 0 when the light is that phase, 1 when not). wait: 0 once
// the moment has come, 1 when the event does not come within a year.
int RunNowCommand(const TCommandOptions& options, TCommandStreams& streams);

} // namespace daylit
