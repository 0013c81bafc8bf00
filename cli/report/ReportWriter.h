// Where the computed days go: one writer per output format, fed place by place and date by
// date as they are computed, so that long ranges stream.
#pragma once

#include "DayModel.h"
#include "DayRecord.h"
#include "Place.h"

#include <chrono>
#include <vector>

namespace daylit {

// How the output is laid out: one record or a list of them (a range of dates or a list of
// places), and whether each record names its place.
struct TReportShape {
    bool List = false;
    bool Named = false;
    std::chrono::year_month_day First{}; // the range of dates
    std::chrono::year_month_day Last{};
    // How the days read, and the extra altitudes they carry, before any day is written.
    const TModelTraits* Model = &WindowModel()->Traits();
    std::vector<double> Altitudes{};
    std::vector<TValueColumn> Values{}; // what the days carry beyond the Sun's
};

class TReportWriter {
  public:
    virtual ~TReportWriter() = default;
    virtual void BeginPlace(const TPlace& /*place*/) {}
    // Whether the writer uses this date: a long chart draws only some.
    virtual bool Needs(std::chrono::sys_days /*date*/) const { return true; }
    virtual void Day(const TPlace& place, const TDayRecord& day) = 0;
    virtual void Finish() {}
};

} // namespace daylit
