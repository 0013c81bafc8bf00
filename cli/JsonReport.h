// Sun times as JSON: one object for one date, an array of objects for a list.
#pragma once

#include "ReportWriter.h"

#include <ostream>

namespace daylit {

class TJsonReport : public TReportWriter {
  public:
    TJsonReport(std::ostream& out, TReportShape shape);
    void Day(const TPlace& place, const TSunDay& day) override;
    void Finish() override;

  private:
    std::ostream& Out;
    TReportShape Shape;
    bool First = true;
};

} // namespace daylit
