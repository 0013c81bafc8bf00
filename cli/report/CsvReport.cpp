#include "CsvReport.h"

#include "CsvText.h"
#include "DS02GEO.h"
#include "DateText.h"
#include "DayTime.h"
#include "DecimalText.h"
#include "TextJoin.h"

#include <cmath>
#include <variant>

namespace daylit {

TCsvReport::TCsvReport(std::ostream& out, const TReportShape& shape)
    : TRecordWriter(out), Shape(shape) {
    std::string header = Shape.Named ? "name," : "";
    header += "date,zone,latitude,longitude,latitude_text,longitude_text";
    for (const auto& kind : EventKinds) {
        header += ',';
        header += kind.Name;
    }
    header += ",polar_day,polar_night";
    // Each event's local date and time, which the clock column alone leaves open when the
    // event falls on the day before or after.
    for (const auto& kind : EventKinds) {
        Append(header, ",", kind.Name, "_datetime");
    }
    header += ",utc_offset";
    if (Shape.Model->SearchesWholeDate) {
        header += ",day_length";
    }
    if (Shape.Model->SearchesWholeDate) {
        header += ",model";
    }
    for (const double altitude : Shape.Altitudes) {
        Append(header, ",rise_at_", AltitudeName(altitude), ",set_at_", AltitudeName(altitude));
    }
    for (const TValueColumn& column : Shape.Values) {
        if (!column.Name.empty()) {
            Append(header, ",", column.Name);
            if (column.Kind == TValueKind::Event) {
                Append(header, ",", column.Name, "_datetime");
            }
        }
    }
    // Second events of a kind on the date come last, so that every earlier column keeps its
    // place for readers made before them.
    if (Shape.Model->SearchesWholeDate) {
        for (const auto& kind : EventKinds) {
            Append(header, ",", kind.Name, "_also");
        }
    }
    for (const TValueColumn& column : Shape.Values) {
        if (HasAlsoColumn(column)) {
            Append(header, ",", column.Name, "_also");
        }
    }
    Output() << header << '\n';
}

TPlaceTexts TCsvReport::PlaceTexts(const TPlace& place) const {
    TPlaceTexts texts;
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
    row += place.BeforeDate;
    row += DateText(day.Date);
    row += place.AfterDate;
    if (day.Skipped) {
        row += SkippedFields(day);
        row += '\n';
        return;
    }
    for (const TEventSlot& event : day.Events) {
        row += ',';
        if (const auto time = EventTimeOf(event, day)) {
            row += time->Clock;
        }
    }
    row += day.PolarDay ? ",true" : ",false";
    row += day.PolarNight ? ",true" : ",false";
    for (const TEventSlot& event : day.Events) {
        AppendDateTime(row, event, day);
    }
    row += ',';
    row += OffsetText(day.Zone.SearchOffsetSeconds);
    if (day.Details) {
        Append(row, ",", DurationText(day.Details->DayLength));
    }
    if (day.Model->SearchesWholeDate) {
        Append(row, ",", day.Model->Name);
    }
    if (day.Details) {
        for (const TAltitudeCrossings& altitude : day.Details->AltitudeCrossings) {
            for (const TEventSlot* event : {&altitude.Crossings.Start, &altitude.Crossings.End}) {
                row += ',';
                if (const auto time = EventTimeOf(*event, day)) {
                    row += time->Clock;
                }
            }
        }
    }
    for (std::size_t i = 0; i < day.Values.size() && i < Shape.Values.size(); ++i) {
        if (!Shape.Values[i].Name.empty()) {
            AppendValue(row, Shape.Values[i], day.Values[i], day);
        }
    }
    if (day.Details) {
        for (const TEventSlot& event : day.Details->Also) {
            AppendDateTime(row, event, day);
        }
    }
    for (std::size_t i = 0; i < day.Values.size() && i < Shape.Values.size(); ++i) {
        if (HasAlsoColumn(Shape.Values[i])) {
            AppendDateTime(row, std::get<TEventPair>(day.Values[i]).Second, day);
        }
    }
    row += '\n';
}

// The same columns, empty but for the offset's, which says "skipped": the date has no offset on
// clocks that skip it.
std::string TCsvReport::SkippedFields(const TDayRecord& day) const {
    // Nine clocks, two polar flags, nine date-times.
    std::string row(2 * EventKinds.size() + 2, ',');
    row += ",skipped";
    if (Shape.Model->SearchesWholeDate) {
        row += ',';
    }
    if (Shape.Model->SearchesWholeDate) {
        Append(row, ",", day.Model->Name);
    }
    row.append(2 * Shape.Altitudes.size(), ',');
    for (const TValueColumn& column : Shape.Values) {
        if (!column.Name.empty()) {
            row.append(column.Kind == TValueKind::Event ? 2 : 1, ',');
        }
    }
    if (Shape.Model->SearchesWholeDate) {
        row.append(EventKinds.size(), ',');
    }
    for (const TValueColumn& column : Shape.Values) {
        if (HasAlsoColumn(column)) {
            row += ',';
        }
    }
    return row;
}

bool TCsvReport::HasAlsoColumn(const TValueColumn& column) {
    return column.Kind == TValueKind::Event && !column.Name.empty();
}

void TCsvReport::AppendDateTime(std::string& row, const TEventSlot& event, const TDayRecord& day) {
    row += ',';
    if (const auto time = EventTimeOf(event, day)) {
        row += LocalDateTimeText(*time);
    }
}

void TCsvReport::AppendValue(std::string& row, const TValueColumn& column, const TDayValue& value,
                             const TDayRecord& day) const {
    row += ',';
    if (const auto* events = std::get_if<TEventPair>(&value)) {
        const auto time = EventTimeOf(events->First, day);
        if (time) {
            row += time->Clock;
        }
        AppendDateTime(row, events->First, day);
    } else if (const auto* number = std::get_if<double>(&value)) {
        if (!std::isnan(*number)) {
            row += FixedDecimal(*number, column.Decimals);
        }
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        row += CsvField(FormulaSafe(*text));
    } else {
        row += std::get<bool>(value) ? "true" : "false";
    }
}

} // namespace daylit
