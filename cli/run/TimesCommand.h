// The sun times of dates: computes every place and date and streams them to the chosen writer.
#pragma once

#include "CommandLine.h"
#include "CommandStreams.h"

namespace daylit {

int RunTimesCommand(const TCommandOptions& options, TCommandStreams& streams);

} // namespace daylit
