// Where the computed days go: one writer per output format, fed place by place and date by
// date as they are computed, so that long ranges stream.
#pragma once

#include "DayModel.h"
#include "DayRecord.h"
#include "Place.h"

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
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
    // A range's text shows each event's direction on a line under its date's row.
    bool Angles = false;
};

class TRecordWriter;

class TReportWriter {
  public:
    virtual ~TReportWriter() = default;
    virtual void BeginPlace(const TPlace& /*place*/) {}
    // Whether the writer uses this date: a long chart draws only some.
    virtual bool Needs(std::chrono::sys_days /*date*/) const { return true; }
    virtual void Day(const TPlace& place, const TDayRecord& day) = 0;
    // Whether the writer is also given the date after a place's last one, through DayAfter: an
    // evening or a period of the last date may end on it.
    virtual bool WantsDayAfter() const { return false; }
    virtual void DayAfter(const TPlace& /*place*/, const TDayRecord& /*day*/) {}
    virtual void Finish() {}
    // The writer as one whose records stand alone as texts, or null.
    virtual TRecordWriter* Records() { return nullptr; }
};

// The texts every record of a place repeats, made once for each run of its dates.
struct TPlaceTexts {
    std::string BeforeDate;
    std::string AfterDate;
};

// A writer whose records each stand alone as a text: the workers make the texts (PlaceTexts and
// AppendRecord read nothing that changes while they run), and the writer writes runs of them as
// they stand, many to a write.
class TRecordWriter : public TReportWriter {
  public:
    virtual TPlaceTexts PlaceTexts(const TPlace& place) const = 0;
    // Appends a record's text, with what goes between it and the record before it, if any.
    virtual void AppendRecord(std::string& text, const TPlaceTexts& place,
                              const TDayRecord& day) const = 0;

    // Writes records' texts laid one after another.
    void WriteRecords(std::string_view texts) {
        if (texts.empty()) {
            return;
        }
        if (!WroteRecord) {
            const TFirstRecordStart start = FirstRecordStart();
            Out << start.Written;
            texts.remove_prefix(start.Replaced);
            WroteRecord = true;
        }
        Out.write(texts.data(), static_cast<std::streamsize>(texts.size()));
    }

    void BeginPlace(const TPlace& place) final { Place = PlaceTexts(place); }
    void Day(const TPlace& /*place*/, const TDayRecord& day) final {
        Text.clear();
        AppendRecord(Text, Place, day);
        WriteRecords(Text);
    }
    TRecordWriter* Records() final { return this; }

  protected:
    explicit TRecordWriter(std::ostream& out) : Out(out) {}
    std::ostream& Output() const { return Out; }
    bool AnyRecordWritten() const { return WroteRecord; }

    // What the output's first record writes in place of the first characters of its text,
    // which the others have because a record came before them.
    struct TFirstRecordStart {
        std::string_view Written;
        std::size_t Replaced = 0;
    };
    virtual TFirstRecordStart FirstRecordStart() const { return {}; }

  private:
    std::ostream& Out;
    TPlaceTexts Place;
    std::string Text; // reused from day to day
    bool WroteRecord = false;
};

} // namespace daylit
