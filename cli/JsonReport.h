// Sun times as JSON: one object for one date, an array of objects for a list.
#pragma once

#include "ReportWriter.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace daylit {

class TJsonReport : public TReportWriter {
  public:
    TJsonReport(std::ostream& out, TReportShape shape);
    void BeginPlace(const TPlace& place) override;
    void Day(const TPlace& place, const TSunDay& day) override;
    void Finish() override;

  private:
    std::ostream& Out;
    TReportShape Shape;
    bool First = true;
    // The record of the current place: its own fields set once, the date's replaced each day.
    nlohmann::ordered_json Record;
};

} // namespace daylit
