/*
 * Walks the dates of a run one by one, asks the model for each day and hands the phases it finds
 * to the writer of the chosen format. A writer gets a day's phases in time order, then the day
 * itself, and Finish once after the last date. Days without a phase reach no writer, so Finish is
 * its only call when the dates hold none.
 */
#include "PhasesCommand.h"

#include "DayModel.h"
#include "DayTime.h"
#include "PhasesReport.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

// Gives the writer the date's events in time order, and the date when it has one.
void WritePhases(const TDayRecord& day, const std::vector<TValueColumn>& columns,
                 TPhasesWriter& writer) {
    if (day.Skipped) {
        return;
    }
    // Points into the columns and the day instead of copying, so both must outlive this list.
    std::vector<std::pair<const TValueColumn*, const TEventSlot*>> events;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Value i belongs to column i, and each must hold an event pair: std::get throws on
        // another kind. Only the pair's first slot is read, and an empty one is passed over.
        if (const TEventSlot& slot = std::get<TEventPair>(day.Values[i]).First) {
            events.emplace_back(&columns[i], &slot);
        }
    }
    // Stable, so that events at the same instant keep the order of their columns.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
        return (*a.second)->At < (*b.second)->At;
    });
    for (const auto& [column, event] : events) {
        writer.Phase(*column, *EventTimeOf(*event, day));
    }
    if (!events.empty()) {
        writer.DayWithPhase(day);
    }
}

} // namespace

int RunPhasesCommand(const TCommandOptions& options, TCommandStreams& streams) {
    const TPlace& place = *options.Place;
    const TRunDates dates = RunDates(options, streams.Now);
    const sys_days first{dates.First};
    const sys_days last{dates.Last};
    const std::unique_ptr<TPhasesWriter> writer =
        PhasesWriter(options, {streams.Out, place, year_month_day{first}, year_month_day{last},
                               streams.Now, options.Model->ValueColumns(), options.Seasons});
    int dropped = 0;
    // Stops early once the output has failed, as when its reader is gone; FlushedStatus then
    // decides whether that counts as a failure.
    for (sys_days date = first; date <= last && streams.Out; date += days{1}) {
        TDayRecord day = options.Model->Day(place, year_month_day{date});
        // Must come before WritePhases, so that the writer never sees an event whose date cannot
        // be written.
        dropped += DropEventsPastLastDate(day);
        WritePhases(day, options.Model->ValueColumns(), *writer);
    }
    NoteEventsPastLastDate(streams, dropped);
    writer->Finish();
    return FlushedStatus(streams, 0);
}

} // namespace daylit
