// Sun times as comma-separated values: a header line, then one row per place and date.
#pragma once

#include "ReportWriter.h"

#include <ostream>
#include <string>

namespace daylit {

class TCsvReport : public TReportWriter {
  public:
    TCsvReport(std::ostream& out, const TReportShape& shape);
    void BeginPlace(const TPlace& place) override;
    void Day(const TPlace& place, const TDayRecord& day) override;

  private:
    std::string SkippedFields(const TDayRecord& day) const;
    // An event value that can have a second event on the date, and so a column for it.
    static bool HasAlsoColumn(const TValueColumn& column);
    // A field with the event's local date and time, empty when it has none.
    static void AppendDateTime(std::string& row, const TEventSlot& event, const TDayRecord& day);
    void AppendValue(std::string& row, const TValueColumn& column, const TDayValue& value,
                     const TDayRecord& day);

    std::ostream& Out;
    TReportShape Shape;
    std::string NameField;   // "name," when the records are named
    std::string PlaceFields; // ",zone,latitude,...,longitude_text": the same on every date
};

} // namespace daylit
