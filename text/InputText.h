// Validated input values and the words that tell the user the accepted form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace daylit {

inline constexpr std::string_view LatitudeForm =
    "a latitude in decimal degrees from -90 to 90, such as -33.9";
inline constexpr std::string_view LongitudeForm =
    "a longitude in decimal degrees from -180 to 180, such as 151.2";
inline constexpr std::string_view ZoneForm =
    "an offset from UTC as +HH:MM or -HH:MM from -12:00 to +14:00, such as +10:00 or -03:30";
inline constexpr std::string_view DateForm =
    "a date YYYY-MM-DD from 1601-01-01 to 9999-12-31, such as 2002-10-04";

std::optional<double> ParseLatitude(std::string_view text);
std::optional<double> ParseLongitude(std::string_view text);

// A user's text quoted for an error message on one line: control characters show as '?', and
// a long text is cut short.
std::string QuotedInput(std::string_view text);

} // namespace daylit
