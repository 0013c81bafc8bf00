#include "CsvReport.h"

#include "CsvText.h"
#include "DS02GEO.h"
#include "DateText.h"
#include "TextJoin.h"

namespace daylit {

TCsvReport::TCsvReport(std::ostream& out, const TReportShape& shape) : Out(out), Shape(shape) {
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
    if (Shape.Model.Kind == TModelKind::Almanac) {
        header += ",day_length,model";
        for (const double altitude : Shape.Model.Altitudes) {
            Append(header, ",rise_at_", AltitudeName(altitude), ",set_at_", AltitudeName(altitude));
        }
    }
    Out << header << '\n';
}

void TCsvReport::BeginPlace(const TPlace& place) {
    NameField = Shape.Named ? CsvField(FormulaSafe(place.Name)) + "," : "";
    PlaceFields.clear();
    for (const std::string& field :
         {CsvField(ZoneText(place.Zone)), CsvField(place.LatitudeText),
          CsvField(place.LongitudeText), CsvField(FormatDegMin(LatitudeKind, place.Latitude)),
          CsvField(FormatDegMin(LongitudeKind, place.Longitude))}) {
        PlaceFields += ',';
        PlaceFields += field;
    }
}

void TCsvReport::Day(const TPlace& /*place*/, const TSunDay& day) {
    std::string row = NameField;
    row += DateText(day.Date);
    row += PlaceFields;
    for (const auto& kind : EventKinds) {
        row += ',';
        if (const auto time = EventTimeOf(day.Events.*kind.Field, day)) {
            row += time->Clock;
        }
    }
    row += day.PolarDay ? ",true" : ",false";
    row += day.PolarNight ? ",true" : ",false";
    for (const auto& kind : EventKinds) {
        row += ',';
        if (const auto time = EventTimeOf(day.Events.*kind.Field, day)) {
            row += LocalDateTimeText(*time);
        }
    }
    row += ',';
    row += OffsetText(day.Zone.SearchOffset);
    if (day.Almanac) {
        Append(row, ",", DurationText(day.Almanac->DayLength), ",", ModelName(day.Model));
        for (const TDayPeriod& crossings : day.Almanac->AltitudeCrossings) {
            for (const double event : {crossings.Start, crossings.End}) {
                row += ',';
                if (const auto time = EventTimeOf(event, day)) {
                    row += time->Clock;
                }
            }
        }
    }
    row += '\n';
    Out << row;
}

} // namespace daylit
