// Runs the daylit command once its options are valid: computes every place and date and
// streams them to the chosen writer.
#pragma once

#include "CommandLine.h"

#include <chrono>
#include <istream>
#include <ostream>

namespace daylit {

struct TCommandStreams {
    std::istream& In;
    std::ostream& Out;
    std::ostream& Err;
    bool ErrIsTerminal = false;
    std::chrono::sys_seconds Now;      // stamps calendar files
    bool OutIsTerminal = false;        // a PNG picture is not written there
    bool OutSharesErrTerminal = false; // the progress line is cleared before rows are written
};

// Exit status: 0 when everything was computed, 1 when a place row was unusable or the
// output could not be written, 2 when the places file cannot be opened or a PNG picture
// would go to a terminal.
int RunCommand(const TCommandOptions& options, TCommandStreams& streams);

// The status once the output is flushed: 1, said on standard error, if it could not be written.
int FlushedStatus(TCommandStreams& streams, int status);

} // namespace daylit
