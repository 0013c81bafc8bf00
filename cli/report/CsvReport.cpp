/*
 * Writes day records as CSV rows under a header fixed at construction. The constructor picks the
 * fields that have a column and groups neighbours into runs by how they are written. PlaceTexts
 * prepares the parts of a row that depend on the place alone, and AppendRecord puts the date
 * between them and goes through the runs. Runs of event angles and of second events have shorter
 * ways of their own; the rest go field by field through AppendField. Whichever way is taken, a
 * column gets its comma even when its value is empty, which keeps rows in line with the header.
 */
#include "CsvReport.h"

#include "CsvText.h"
#include "DS02GEO.h"
#include "DateText.h"
#include "DayTime.h"
#include "DecimalText.h"
#include "TextJoin.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <variant>
#include <vector>

namespace daylit {

namespace {

// The event's clock, nothing when it has none.
void AppendClock(std::string& row, const TEventSlot& event, const TDayRecord& day) {
    if (const auto time = EventTimeOf(event, day)) {
        row += time->Clock;
    }
}

// The event's local date and time, nothing when it has none.
void AppendDateTime(std::string& row, const TEventSlot& event, const TDayRecord& day) {
    if (const auto time = EventTimeOf(event, day)) {
        row += LocalDateTimeText(*time);
    }
}

// The angle the event carries, nothing when it has none.
void AppendAngle(std::string& row, const TEventSlot& event) {
    if (const auto hundredths = AngleHundredths(event)) {
        AppendAngleText(row, *hundredths);
    }
}

// Null both for an index past the date's values and for a value of another type; the callers then
// leave the field empty.
const TEventPair* EventsOfValue(const TDayRecord& day, std::size_t index) {
    return index < day.Values.size() ? std::get_if<TEventPair>(&day.Values[index]) : nullptr;
}

std::vector<TDayField> CsvColumns(std::vector<TDayField> fields) {
    // The order of the remaining fields is kept. The runs and the header both index this shortened
    // list, not the full one.
    std::erase_if(fields, [](const TDayField& field) { return !field.Column; });
    return fields;
}

bool IsAlsoEvent(TFieldSource source) {
    return source == TFieldSource::AlsoDateTime || source == TFieldSource::AlsoAngle;
}

} // namespace

TCsvReport::TCsvReport(std::ostream& out, const TReportShape& shape)
    : TRecordWriter(out), Shape(shape),
      Fields(CsvColumns(DayFields(*shape.Model, shape.Altitudes, shape.Values))) {
    // A run covers the fields from Begin up to, but not including, End. A clock, two event angles
    // and a polar flag give the runs 0 to 1, 1 to 3 and 3 to 4.
    for (std::size_t index = 0; index < Fields.size(); ++index) {
        const TFieldSource source = Fields[index].Source;
        const TRunKind kind = source == TFieldSource::EventAngle ? TRunKind::EventAngles
                              : IsAlsoEvent(source)              ? TRunKind::AlsoEvents
                                                                 : TRunKind::Fields;
        if (Runs.empty() || Runs.back().Kind != kind) {
            Runs.push_back({kind, index, index});
        }
        Runs.back().End = index + 1;
    }
    std::string header = Shape.Named ? "name," : "";
    // These names must keep the order in which PlaceTexts and AppendRecord lay out the row: the
    // name if there is one, the date, then the five texts of the place.
    header += "date,zone,latitude,longitude,latitude_text,longitude_text";
    for (const TDayField& field : Fields) {
        Append(header, ",", field.Name);
    }
    // Written at construction, so a report without any records still has its header.
    Output() << header << '\n';
}

TPlaceTexts TCsvReport::PlaceTexts(const TPlace& place) const {
    TPlaceTexts texts;
    // The name ends with its comma and the texts after the date each begin with one, so
    // AppendRecord can set the date between them bare. FormulaSafe is applied first, so that
    // CsvField sees the text as it will be written.
    texts.BeforeDate = Shape.Named ? CsvField(FormulaSafe(place.Name)) + "," : "";
    for (const std::string& field :
         {CsvField(ZoneText(place.Zone)), CsvField(place.LatitudeText),
          CsvField(place.LongitudeText), CsvField(FormatDegMin(LatitudeKind, place.Latitude)),
          CsvField(FormatDegMin(LongitudeKind, place.Longitude))}) {
        texts.AfterDate += ',';
        texts.AfterDate += field;
    }
    return texts;
}

void TCsvReport::AppendRecord(std::string& row, const TPlaceTexts& place,
                              const TDayRecord& day) const {
    // The record is added to whatever the row already holds; nothing is cleared here.
    row += place.BeforeDate;
    row += DateText(day.Date);
    row += place.AfterDate;
    for (const TColumnRun& run : Runs) {
        switch (run.Kind) {
        case TRunKind::EventAngles:
            AppendEventAngles(row, run, day);
            break;
        case TRunKind::AlsoEvents:
            if (!HasAlsoEvent(run, day)) {
                // With no second event in the run, each of its columns is empty, and the commas
                // alone give the same text as going field by field: four columns give ",,,,". If
                // there is one, the run is written like ordinary fields below.
                row.append(run.End - run.Begin, ',');
                break;
            }
            [[fallthrough]];
        case TRunKind::Fields:
            for (std::size_t index = run.Begin; index < run.End; ++index) {
                row += ',';
                AppendField(row, Fields[index], day);
            }
            break;
        }
    }
    row += '\n';
}

// Laid out in a buffer and appended at once: a row has a dozen.
void TCsvReport::AppendEventAngles(std::string& row, const TColumnRun& run,
                                   const TDayRecord& day) const {
    if (day.Skipped) {
        // One comma for each column, since a skipped date has no angles to write.
        row.append(run.End - run.Begin, ',');
        return;
    }
    // Room for a comma and the longest angle. WriteAngleText must never write more than
    // MaxAngleTextSize, as nothing checks its length afterwards.
    constexpr std::size_t FieldRoom = 1 + MaxAngleTextSize;
    char text[16 * FieldRoom];
    char* at = text;
    for (std::size_t index = run.Begin; index < run.End; ++index) {
        // The buffer holds 16 fields of the longest size. When less than one field's room is left,
        // the text so far goes to the row and the buffer starts again, so a run may have any
        // number of columns.
        if (static_cast<std::size_t>(std::end(text) - at) < FieldRoom) {
            row.append(text, at);
            at = text;
        }
        *at++ = ',';
        // An event without an angle leaves just the comma already written.
        if (const auto hundredths = AngleHundredths(day.Events[Fields[index].Index])) {
            at = WriteAngleText(at, *hundredths);
        }
    }
    row.append(text, at);
}

// Whether the date has any of the second events the run's columns write (a date the clocks skip
// writes none).
bool TCsvReport::HasAlsoEvent(const TColumnRun& run, const TDayRecord& day) const {
    // Details must be checked here, before the loop reads the second events through it.
    if (day.Skipped || !day.Details) {
        return false;
    }
    for (std::size_t index = run.Begin; index < run.End; ++index) {
        if (day.Details->Also[Fields[index].Index]) {
            return true;
        }
    }
    return false;
}

void TCsvReport::AppendField(std::string& row, const TDayField& field,
                             const TDayRecord& day) const {
    // A date the clocks skip has every field empty but the offset's, which says so (it has no
    // offset on clocks that skip it), and the model's.
    if (day.Skipped && field.Source != TFieldSource::ModelName) {
        if (field.Source == TFieldSource::UtcOffset) {
            row += "skipped";
        }
        return;
    }
    switch (field.Source) {
    case TFieldSource::EventClock:
        AppendClock(row, day.Events[field.Index], day);
        break;
    case TFieldSource::EventDateTime:
        AppendDateTime(row, day.Events[field.Index], day);
        break;
    case TFieldSource::AlsoDateTime:
        if (day.Details) {
            AppendDateTime(row, day.Details->Also[field.Index], day);
        }
        break;
    case TFieldSource::PolarDay:
        row += day.PolarDay ? "true" : "false";
        break;
    case TFieldSource::PolarNight:
        row += day.PolarNight ? "true" : "false";
        break;
    case TFieldSource::UtcOffset:
        row += OffsetText(day.Zone.SearchOffsetSeconds);
        break;
    case TFieldSource::DayLength:
        // Details may be absent from a record; what depends on them is then left empty.
        if (day.Details) {
            row += DurationClockText(day.Details->DayLength);
        }
        break;
    case TFieldSource::ModelName:
        row += day.Model->Name;
        break;
    // CsvColumns drops the fields without a column, so these sources get here only if the field
    // table gives one of them a column.
    case TFieldSource::NoonAltitude:
    case TFieldSource::LowestAltitude:
    case TFieldSource::Period:
        throw std::logic_error("CSV has no column " + field.Name);
    case TFieldSource::CrossingClock:
        // A crossing the date does not have comes back as null and leaves the field empty.
        if (const TEventSlot* crossing = CrossingOf(day, field.Index)) {
            AppendClock(row, *crossing, day);
        }
        break;
    case TFieldSource::Value:
        // One index serves both the date's value and its description in Shape.Values, so the two
        // lists must be in the same order. A missing value, a NaN or a value of a type not handled
        // here leaves the field empty.
        if (field.Index < day.Values.size()) {
            const TDayValue& value = day.Values[field.Index];
            if (const auto* number = std::get_if<double>(&value)) {
                if (!std::isnan(*number)) {
                    row += FixedDecimal(*number, Shape.Values[field.Index].Decimals);
                }
            } else if (const auto* text = std::get_if<std::string>(&value)) {
                row += CsvField(FormulaSafe(*text));
            } else if (const auto* flag = std::get_if<bool>(&value)) {
                row += *flag ? "true" : "false";
            }
        }
        break;
    // A value that is a pair of events is spread over several columns: First supplies the clock,
    // date-time and angle, Second the columns of the Also sources.
    case TFieldSource::ValueClock:
        if (const TEventPair* events = EventsOfValue(day, field.Index)) {
            AppendClock(row, events->First, day);
        }
        break;
    case TFieldSource::ValueDateTime:
        if (const TEventPair* events = EventsOfValue(day, field.Index)) {
            AppendDateTime(row, events->First, day);
        }
        break;
    case TFieldSource::ValueAlsoDateTime:
        if (const TEventPair* events = EventsOfValue(day, field.Index)) {
            AppendDateTime(row, events->Second, day);
        }
        break;
    case TFieldSource::EventAngle:
        AppendAngle(row, day.Events[field.Index]);
        break;
    case TFieldSource::AlsoAngle:
        if (day.Details) {
            AppendAngle(row, day.Details->Also[field.Index]);
        }
        break;
    case TFieldSource::CrossingAngle:
        if (const TEventSlot* crossing = CrossingOf(day, field.Index)) {
            AppendAngle(row, *crossing);
        }
        break;
    case TFieldSource::ValueAngle:
        if (const TEventPair* events = EventsOfValue(day, field.Index)) {
            AppendAngle(row, events->First);
        }
        break;
    case TFieldSource::ValueAlsoAngle:
        if (const TEventPair* events = EventsOfValue(day, field.Index)) {
            AppendAngle(row, events->Second);
        }
        break;
    case TFieldSource::ValueStart:
    case TFieldSource::ValueEnd:
        if (field.Index < day.Values.size()) {
            // Unlike the lookups above, std::get throws when the value holds another type, so
            // these two sources must point at a value that is a period.
            const auto& period = std::get<TDayPeriod>(day.Values[field.Index]);
            AppendDateTime(
                row, field.Source == TFieldSource::ValueStart ? period.Start : period.End, day);
        }
        break;
    }
}

} // namespace daylit
