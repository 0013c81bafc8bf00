// Runs the daylit command once its options are valid.
#pragma once

#include "CommandLine.h"
#include "CommandStreams.h"

namespace daylit {

// Exit status: 0 when everything was computed, 1 when a place row was unusable or the
// output could not be written, 2 when the places file cannot be opened or a PNG picture
// would go to a terminal. now and wait: see RunNowCommand.
int RunCommand(const TCommandOptions& options, TCommandStreams& streams);

} // namespace daylit
