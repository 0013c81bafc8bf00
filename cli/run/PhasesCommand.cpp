#include "PhasesCommand.h"

#include "DayModel.h"
#include "DayTime.h"
#include "PhasesReport.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace daylit {

using namespace std::chrono;

namespace {

// The writer of the format: the parser accepts only formats that have one.
std::unique_ptr<TPhasesWriter> PhasesWriter(const TCommandOptions& options,
                                            const TPhasesWriterInput& input) {
    const TFormatEntry& format = FormatEntry(options.Format);
    if (format.Phases == nullptr) {
        throw std::logic_error("daylit phases has no writer for --format " +
                               std::string(format.Name));
    }
    return format.Phases(input);
}

// Gives the writer the date's phases, and the date when it has one.
void WritePhases(const TDayRecord& day, TPhasesWriter& writer) {
    if (day.Skipped) {
        return;
    }
    const std::vector<TValueColumn>& phases = PhaseValueColumns();
    const std::size_t first = day.Values.size() - phases.size();
    bool anyPhase = false;
    for (std::size_t i = 0; i < phases.size(); ++i) {
        if (const auto time = EventTimeOf(std::get<TEventPair>(day.Values[first + i]).First, day)) {
            writer.Phase(phases[i], *time);
            anyPhase = true;
        }
    }
    if (anyPhase) {
        writer.DayWithPhase(day);
    }
}

} // namespace

int RunPhasesCommand(const TCommandOptions& options, TCommandStreams& streams) {
    const TPlace& place = *options.Place;
    sys_days first{options.First};
    sys_days last{options.Last};
    if (options.FromToday) {
        const sys_days today = floor<days>(streams.Now + seconds{place.Zone.OffsetAt(streams.Now)});
        last = today + (last - first);
        first = today;
    }
    const std::unique_ptr<TPhasesWriter> writer = PhasesWriter(
        options, {streams.Out, place, year_month_day{first}, year_month_day{last}, streams.Now});
    int dropped = 0;
    for (sys_days date = first; date <= last && streams.Out; date += days{1}) {
        TDayRecord day = options.Model->Day(place, year_month_day{date});
        dropped += DropEventsPastLastDate(day);
        WritePhases(day, *writer);
    }
    NoteEventsPastLastDate(streams, dropped);
    writer->Finish();
    return FlushedStatus(streams, 0);
}

} // namespace daylit
