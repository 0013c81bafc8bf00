// Sun times as comma-separated values: a header line, then one row per place and date.
#pragma once

#include "ReportWriter.h"

#include <ostream>

namespace daylit {

class TCsvReport : public TReportWriter {
  public:
    TCsvReport(std::ostream& out, TReportShape shape);
    void Day(const TPlace& place, const TSunDay& day) override;

  private:
    std::ostream& Out;
    TReportShape Shape;
};

} // namespace daylit
