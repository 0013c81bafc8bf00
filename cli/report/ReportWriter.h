// Where the computed days go: one writer per output format, fed place by place and date by
// date as they are computed, so that long ranges stream.
#pragma once

#include "SunDay.h"

#include <chrono>

namespace daylit {

// How the output is laid out: one record or a list of them (a range of dates or a list of
// places), and whether each record names its place.
struct TReportShape {
    bool List = false;
    bool Named = false;
    std::chrono::year_month_day First{}; // the range of dates
    std::chrono::year_month_day Last{};
    TSunModel Model{TModelKind::Window, 0.0, {}}; // the window model's outputs keep their layout
};

class TReportWriter {
  public:
    virtual ~TReportWriter() = default;
    virtual void BeginPlace(const TPlace& /*place*/) {}
    // Whether the writer uses this date: a long chart draws only some.
    virtual bool Needs(std::chrono::sys_days /*date*/) const { return true; }
    virtual void Day(const TPlace& place, const TSunDay& day) = 0;
    virtual void Finish() {}
};

} // namespace daylit
