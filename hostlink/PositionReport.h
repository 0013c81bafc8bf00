// A position report from the host, copied out of the host's memory so that it can travel to
// another thread and outlive the host's call.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace daylit {

// The event name the host gives a double-click on its map, the only report Daylit acts on.
inline constexpr std::string_view MapDblClickEventName = "map_dblclick";

// The texts hold the bytes the host sent: ANSI text in the system code page. A text is
// empty (std::nullopt) when the host passed a null address for it, or the address of a
// variable holding a null address; an empty string is a text the host did send.
struct TPositionReport {
    std::optional<std::string> EventName;
    double Latitude = 0.0;  // degrees, north positive
    double Longitude = 0.0; // degrees, east positive
    std::optional<std::string> GridZone;
    double Easting = 0.0;
    double Northing = 0.0;
};

// Reads a text the host passes by reference: the address of a variable that holds the
// address of a NUL-terminated text.
std::optional<std::string> ReadHostText(const char* const* textAddress);

// Copies the callback's arguments (all but the two it does not read) into a report.
TPositionReport CopyPositionReport(const char* const* eventName, double latitude, double longitude,
                                   const char* const* gridZone, double easting, double northing);

} // namespace daylit
