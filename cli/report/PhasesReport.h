// The writers of daylit phases: the Moon's principal phases of a zone's dates, one format each.
#pragma once

#include "DayRecord.h"
#include "DayTime.h"
#include "Place.h"

#include <chrono>
#include <memory>
#include <ostream>

namespace daylit {

// What a phases writer is made from.
struct TPhasesWriterInput {
    std::ostream& Out;
    const TPlace& Place;
    std::chrono::year_month_day First; // the dates whose phases are written
    std::chrono::year_month_day Last;
    std::chrono::sys_seconds Now; // stamps calendar files
};

// Fed the phases as they are found, in the order of the dates.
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
