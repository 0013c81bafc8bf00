// daylit align: when the Sun or the Moon lines up with a landmark or a direction from a place.
#pragma once

#include "CommandLine.h"
#include "CommandStreams.h"

namespace daylit {

// 0 once written.
int RunAlignCommand(const TCommandOptions& options, TCommandStreams& streams);

} // namespace daylit
