/*
 * Runs the path subcommand: takes the first date, the place and the model from the options, has
 * the sky path computed and passes it to the chosen format's writer.
 */
#include "PathCommand.h"

#include "SkyPath.h"

#include <stdexcept>
#include <string>

namespace daylit {

using namespace std::chrono;

int RunPathCommand(const TCommandOptions& options, TCommandStreams& streams) {
    const TPlace& place = *options.Place;
    const year_month_day date = RunDates(options, streams.Now).First;
    const TFormatEntry& format = FormatEntry(options.Format);
    // Asked before anything is computed, so a refused picture costs no work.
    if (PictureRefusedAtTerminal(streams, format.Picture)) {
        return 2;
    }
    if (format.Path == nullptr) {
        throw std::logic_error("daylit path has no writer for --format " +
                               std::string(format.Name));
    }
    format.Path(SkyPathOf(place, *options.Model, date, minutes{options.StepMinutes}), streams.Out);
    return FlushedStatus(streams, 0);
}

} // namespace daylit
