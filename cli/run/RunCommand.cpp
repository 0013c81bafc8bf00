#include "RunCommand.h"

#include "NowCommand.h"
#include "TimesCommand.h"

namespace daylit {

int RunCommand(const TCommandOptions& options, TCommandStreams& streams) {
    return options.Action == TCommandAction::Times ? RunTimesCommand(options, streams)
                                                   : RunNowCommand(options, streams);
}

} // namespace daylit
