// Sun times as comma-separated values: a header line, then one row per place and date.
#pragma once

#include "ReportWriter.h"

#include <ostream>
#include <string>

namespace daylit {

class TCsvReport : public TRecordWriter {
  public:
    TCsvReport(std::ostream& out, const TReportShape& shape);
    // The name field before the date ("name,"), and the fields after it that are the same on
    // every date (",zone,latitude,...,longitude_text").
    TPlaceTexts PlaceTexts(const TPlace& place) const override;
    void AppendRecord(std::string& row, const TPlaceTexts& place,
                      const TDayRecord& day) const override;

  private:
    std::string SkippedFields(const TDayRecord& day) const;
    // An event value that can have a second event on the date, and so a column for it.
    static bool HasAlsoColumn(const TValueColumn& column);
    // A field with the event's local date and time, empty when it has none.
    static void AppendDateTime(std::string& row, const TEventSlot& event, const TDayRecord& day);
    void AppendValue(std::string& row, const TValueColumn& column, const TDayValue& value,
                     const TDayRecord& day) const;

    TReportShape Shape;
};

} // namespace daylit
