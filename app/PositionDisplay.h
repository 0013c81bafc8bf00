// What a position report and a closing date calendar write into the fourteen result labels.
#pragma once

#include "PositionReport.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace daylit {

// Whether the report is a map double-click: only MapDblClickEventName is; any other name, one
// differing in case or with further characters, and a missing name change nothing.
bool IsMapDblClick(const std::optional<std::string>& eventName);

// The user's separators, each one character in UTF-8.
struct TLocaleSeparators {
    std::string Decimal = ".";
    std::string Time = ":";
};

struct TGeoPosition {
    double Latitude;  // degrees, north positive
    double Longitude; // degrees, east positive
};

// A position the sun times can be computed for: finite, latitude within +-90 and longitude
// within +-180. A host that sends anything else has not said where the point is.
bool IsComputablePosition(const TGeoPosition& position);

// Label4, Label5, Label6, Label26 and Label27.
struct TPositionTexts {
    std::string Latitude;  // UTF-8
    std::string Longitude; // UTF-8
    std::string GridZone;  // the host's bytes (ANSI, the system's code page); empty for none
    std::string Easting;   // ASCII
    std::string Northing;  // ASCII
};

// The nine time labels in TSunEvents order (Label8, Label9, Label11, Label12, Label24,
// Label14, Label15, Label17, Label18), UTF-8.
using TEventTimeTexts = std::array<std::string, 9>; // in the order of EventKinds

struct TReportTexts {
    TPositionTexts Position;
    TEventTimeTexts Times;
};

// The five position texts, showing what the host reported, also when it is not computable.
TPositionTexts PositionTexts(const TPositionReport& report, const TLocaleSeparators& separators);

// The nine times of the date (taken at 00:00) in the zone (days east of UTC) at the position.
// For a position that is not computable all nine are empty: no time is shown that belongs to
// no place.
TEventTimeTexts DayTimeTexts(std::chrono::year_month_day date, double zoneOffset,
                             const TGeoPosition& position, std::string_view timeSeparator);

// What a report shows for the picker's date and the zone, or nothing when it is not a map
// double-click.
std::optional<TReportTexts> ReportTexts(const TPositionReport& report,
                                        std::chrono::year_month_day date, double zoneOffset,
                                        const TLocaleSeparators& separators);

// The error box's text for a failure of the host link ("a position report ... was lost: ..."):
// one sentence, capitalised, with its full stop.
std::string ReportFailureBoxText(std::string_view message);

} // namespace daylit
