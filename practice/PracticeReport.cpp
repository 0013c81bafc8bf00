/*
 * Builds the report that a double-click on the map stands for, and turns a report into one line of
 * text. The functions work on their arguments alone and share no state.
 */
#include "PracticeReport.h"

#include "Utm.h"

#include <cstdio>

namespace daylit {

TPracticeReport MapClickReport(double latitude, double longitude) {
    TPracticeReport report;
    report.EventName = {TTextAddress::Text, std::string(MapDblClickEventName)};
    report.Latitude = latitude;
    report.Longitude = longitude;
    if (const auto utm = ToUtm(latitude, longitude)) {
        report.GridZone = {TTextAddress::Text, UtmZoneText(*utm)};
        report.Easting = utm->Easting;
        report.Northing = utm->Northing;
    } else {
        report.GridZone = {TTextAddress::NullAddress, {}};
    }
    return report;
}

namespace {

std::string DescribeText(const TReportText& text) {
    switch (text.Address) {
    case TTextAddress::NullAddress:
        return "(null address)";
    case TTextAddress::NullText:
        return "(null text)";
    case TTextAddress::Text:
        break;
    }
    return "\"" + text.Text + "\"";
}

} // namespace

std::string DescribeReport(const TPracticeReport& report) {
    char numbers[128];
    // An unchecked latitude such as 1e300 prints more than 300 digits; snprintf then cuts the text
    // to fit the array and still ends it with a null.
    std::snprintf(numbers, sizeof numbers, "lat %.6f lon %.6f", report.Latitude, report.Longitude);
    char grid[96];
    std::snprintf(grid, sizeof grid, "E %.1f N %.1f", report.Easting, report.Northing);
    return DescribeText(report.EventName) + " " + numbers + " zone " +
           DescribeText(report.GridZone) + " " + grid;
}

} // namespace daylit
