// Sun times as comma-separated values: a header line, then one row per place and date.
#pragma once

#include "DayCatalogue.h"
#include "ReportWriter.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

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
    // Consecutive columns a row writes the same way: each field by its source, the Sun's events'
    // angles laid out together, or second events, which most dates lack, as a run of commas then.
    enum class TRunKind { Fields, EventAngles, AlsoEvents };
    struct TColumnRun {
        TRunKind Kind;
        std::size_t Begin; // into Fields
        std::size_t End;
    };

    // The field's text after its comma, empty where the date has none.
    void AppendField(std::string& row, const TDayField& field, const TDayRecord& day) const;
    void AppendEventAngles(std::string& row, const TColumnRun& run, const TDayRecord& day) const;
    bool HasAlsoEvent(const TColumnRun& run, const TDayRecord& day) const;

    TReportShape Shape;
    std::vector<TDayField> Fields; // the columns after the place's and the date's
    std::vector<TColumnRun> Runs;  // Fields, run by run
};

} // namespace daylit
