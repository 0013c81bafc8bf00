/*
 * Hands the options and streams unchanged to the one command that the action selects, and returns
 * that command's exit status as its own.
 */
#include "RunCommand.h"

#include "AlignCommand.h"
#include "EclipsesCommand.h"
#include "HorizonCommand.h"
#include "NowCommand.h"
#include "PathCommand.h"
#include "PhasesCommand.h"
#include "TimesCommand.h"

namespace daylit {

int RunCommand(const TCommandOptions& options, TCommandStreams& streams) {
    switch (options.Action) {
    case TCommandAction::Times:
        return RunTimesCommand(options, streams);
    case TCommandAction::Phases:
        return RunPhasesCommand(options, streams);
    case TCommandAction::Path:
        return RunPathCommand(options, streams);
    case TCommandAction::Align:
        return RunAlignCommand(options, streams);
    case TCommandAction::Horizon:
        return RunHorizonCommand(options, streams);
    case TCommandAction::Eclipses:
        return RunEclipsesCommand(options, streams);
    // Takes whatever action has no case above, so a new action without its own case would run here
    // too.
    default:
        return RunNowCommand(options, streams);
    }
}

} // namespace daylit
