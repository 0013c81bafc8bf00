// The writers of daylit phases: the Moon's principal phases of a zone's dates (with --seasons the
// seasons' events among them), one format each.
#pragma once

#include "DayModel.h"
#include "DayRecord.h"
#include "DayTime.h"
#include "Place.h"

#include <chrono>
#include <memory>
#include <ostream>
#include <vector>

namespace daylit {

// What a phases writer is made from.
struct TPhasesWriterInput {
    std::ostream& Out;
    const TPlace& Place;
    std::chrono::year_month_day First; // the dates whose phases are written
    std::chrono::year_month_day Last;
    std::chrono::sys_seconds Now; // stamps calendar files
    // The events the days carry, in the order of their values: the phases, then the seasons'.
    const std::vector<TValueColumn>& Events = PhaseValueColumns();
    bool Seasons = false; // the list holds the seasons' events
};

// Fed the events as they are found, in time order.
class TPhasesWriter {
  public:
    virtual ~TPhasesWriter() = default;
    virtual void Phase(const TValueColumn& phase, const TEventTime& time) = 0;
    // A date with a phase, after its phases.
    virtual void DayWithPhase(const TDayRecord& /*day*/) {}
    virtual void Finish() {}
};

std::unique_ptr<TPhasesWriter> MakePhasesText(const TPhasesWriterInput& input);
std::unique_ptr<TPhasesWriter> MakePhasesCsv(const TPhasesWriterInput& input);
std::unique_ptr<TPhasesWriter> MakePhasesJson(const TPhasesWriterInput& input);
std::unique_ptr<TPhasesWriter> MakePhasesIcs(const TPhasesWriterInput& input);

} // namespace daylit
