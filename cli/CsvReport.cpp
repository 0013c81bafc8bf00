/*
 * Writes the header line on construction and then one row for each day. BeginPlace formats the
 * fields that stay the same for all dates of a place, and Day puts them round the date, so
 * BeginPlace has to run before the first Day of each place. The constructor and Day must keep the
 * same column order.
 */
#include "CsvReport.h"

#include "CsvText.h"
#include "DS02GEO.h"
#include "DateText.h"

namespace daylit {

TCsvReport::TCsvReport(std::ostream& out, TReportShape shape) : Out(out), Shape(shape) {
    std::string header = Shape.Named ? "name," : "";
    header += "date,zone,latitude,longitude,latitude_text,longitude_text";
    for (const auto& kind : EventKinds) {
        header += ',';
        header += kind.Name;
    }
    Out << header << ",polar_day,polar_night,utc_offset\n";
}

void TCsvReport::BeginPlace(const TPlace& place) {
    NameField = Shape.Named ? CsvField(place.Name) + "," : "";
    PlaceFields.clear();
    for (const std::string& field :
         {CsvField(ZoneText(place.Zone)), CsvField(place.LatitudeText),
          CsvField(place.LongitudeText), CsvField(FormatDegMin(LatitudeKind, place.Latitude)),
          CsvField(FormatDegMin(LongitudeKind, place.Longitude))}) {
        // Each field brings its own leading comma, so the block can follow the date directly.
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
        // An event without a time leaves its field empty; the comma is already written, so later
        // columns stay aligned.
        if (const auto time = EventTimeOf(day.Events.*kind.Field, day)) {
            row += time->Clock;
        }
    }
    row += day.PolarDay ? ",true" : ",false";
    row += day.PolarNight ? ",true" : ",false";
    row += ',';
    row += OffsetText(day.Zone.SearchOffset);
    row += '\n';
    Out << row;
}

} // namespace daylit
