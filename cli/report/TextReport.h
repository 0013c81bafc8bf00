// Sun times as text for a person to read.
#pragma once

#include "DayCatalogue.h"
#include "ReportWriter.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace daylit {

// One date: a small aligned table. A list: per place a heading, then one line per date. Either is
// written once the next date has come, which may hold the end of its evening.
class TTextReport : public TReportWriter {
  public:
    TTextReport(std::ostream& out, const TReportShape& shape);
    void BeginPlace(const TPlace& place) override;
    void Day(const TPlace& place, const TDayRecord& day) override;
    bool WantsDayAfter() const override { return true; }
    void DayAfter(const TPlace& place, const TDayRecord& day) override;
    void Finish() override;

  private:
    void Table(const TPlace& place, const TDayRecord& day, const TDayRecord* next);
    // Per kind, the events a list's row shows: the first in its column, the rest on the line
    // below.
    struct TRowCell {
        std::string Shown;
        TEventSlot ShownEvent; // the event Shown shows
        std::string Also;      // blank-separated
        void Add(const std::string& text, const TEventSlot& event);
    };
    using TRowEvents = std::array<TRowCell, EventKindCount>;
    static TRowEvents RowEvents(const TDayRecord& day, const TDayRecord* next, bool firstRow);
    void Line(const TDayRecord& day, const TDayRecord* next, bool firstRow);
    std::string AlsoLine(const TDayRecord& day, const TRowEvents& events) const;
    std::string AngleLine(const TDayRecord& day, const TRowEvents& events) const;
    void HoldRow(const TDayRecord& day);
    void WriteHeldRow(const TDayRecord* next);
    void WriteHeldTable(const TDayRecord* next);

    std::ostream& Out;
    TReportShape Shape;
    std::vector<TDayField> Crossings; // each extra altitude's rise, then its set
    bool LegendWritten = false;
    std::optional<TDayRecord> Held;  // a list's last date, or the one date, not yet written
    std::optional<TPlace> HeldPlace; // the one date's place
    bool HeldFollowsRow = false;     // the row before it took its morning's evening events
};

} // namespace daylit
