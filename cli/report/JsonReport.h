// Sun times as JSON: one object for one date, an array of objects for a list.
#pragma once

#include "DayCatalogue.h"
#include "ReportWriter.h"

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace daylit {

// Degrees rounded to thousandths as the records write them: "12.5", "-0.0", "3.0".
void AppendJsonDegrees(std::string& text, double degrees);
// Hundredths of a degree as nlohmann writes them divided by 100: "112.34", "112.3", "0.0".
void AppendJsonHundredths(std::string& text, long hundredths);
// A text as a JSON string, quoted and escaped; bytes that are not UTF-8 become replacement
// characters.
std::string JsonString(const std::string& text);

class TJsonReport : public TRecordWriter {
  public:
    TJsonReport(std::ostream& out, const TReportShape& shape);
    // The place's members, written unchanged into each of its records: the name before the
    // date, the rest after it.
    TPlaceTexts PlaceTexts(const TPlace& place) const override;
    void AppendRecord(std::string& text, const TPlaceTexts& place,
                      const TDayRecord& day) const override;
    void Finish() override;

  protected:
    TFirstRecordStart FirstRecordStart() const override;

  private:
    // What the events of one record share: its date and offset as text, and the parts of an
    // event's object that those fix.
    struct TRecordTexts;

    // Appends a member's key at a nesting depth (1: the record's own members), with the
    // separator and layout the record is written in; its value follows.
    void AppendKey(std::string& text, int depth, bool first, std::string_view key) const;
    std::string Key(int depth, bool first, std::string_view key) const;
    void AppendClose(std::string& text, int depth) const;
    // An event's object at a nesting depth, or null; and the Sun's details where the record has
    // them. A second event of the kind, if any, goes inside the first's object as "also".
    // The event's angle, where it carries the one asked for, goes in its object.
    void AppendEvent(std::string& text, int depth, const TEventSlot& event,
                     const TRecordTexts& record, TEventAngle angle,
                     const TEventSlot* also = nullptr) const;
    // The catalogue's field as a member, each laid out with its key once for every record.
    struct TMember {
        std::string Key;
        TFieldSource Source;
        std::size_t Index;
    };
    void AppendSunMember(std::string& text, const TMember& member,
                         const TRecordTexts& record) const;
    void AppendValue(std::string& text, const TValueColumn& column, const TDayValue& value,
                     const TRecordTexts& record, TEventAngle angle) const;
    // {"start": ..., "end": ...}, each end an event object or null.
    void AppendPeriod(std::string& text, const TDayPeriod& period,
                      const TRecordTexts& record) const;

    TReportShape Shape;
    int Indent; // spaces per level, or -1 for one line
    // Keys with what surrounds them, laid out once, as every record has dozens: at each depth,
    // an event object's opening up to the time's value, what goes between its values and its
    // close; and the record's members, the Sun's before the model, then the other values.
    struct TEventKeys {
        std::string Time;
        std::string DayOffset;
        std::string DateTime;
        std::string Also;
        std::string Close;
        std::array<std::string, 3> Angle; // by TEventAngle
    };
    std::array<TEventKeys, 5> EventKeys;
    // The angle each event carries, by the catalogue: the Sun's, the extra altitudes' crossings,
    // the values' (none beyond the last that has one).
    std::array<TEventAngle, EventKindCount> SunAngles{};
    TEventAngle CrossingAngle = TEventAngle::None;
    std::vector<TEventAngle> ValueAngles;
    std::vector<TMember> SunMembers;
    std::vector<TMember> ValueMembers;
    std::string PeriodStart;
    std::string PeriodEnd;
};

} // namespace daylit
