// Sun times as text for a person to read.
#pragma once

#include "ReportWriter.h"

#include <ostream>
#include <string>

namespace daylit {

// One date: a small aligned table. A list: per place a heading, then one line per date.
class TTextReport : public TReportWriter {
  public:
    TTextReport(std::ostream& out, const TReportShape& shape);
    void BeginPlace(const TPlace& place) override;
    void Day(const TPlace& place, const TDayRecord& day) override;

  private:
    void Table(const TPlace& place, const TDayRecord& day);
    void Line(const TDayRecord& day);
    std::string AlsoLine(const TDayRecord& day) const;

    std::ostream& Out;
    TReportShape Shape;
    bool LegendWritten = false;
};

} // namespace daylit
