// Coordinate text: decimal degrees as degrees and decimal minutes with a hemisphere letter.
#pragma once

#include <string>
#include <string_view>

namespace daylit {

inline constexpr int LatitudeKind = 1;
inline constexpr int LongitudeKind = 2;

// The degree sign in UTF-8; the window converts the text to UTF-16 itself.
inline constexpr std::string_view Utf8DegreeSign = "\xC2\xB0";

// "DD° MM.mmm'N" for a latitude (kind 1), "DDD° MM.mmm'E" for a longitude (kind 2).
// Any kind other than 1 takes the east/west letters; only kind 2 pads the degrees to three
// digits. The minutes are rounded to thousandths with exact halves rounded up, and minutes
// that round to sixty stay sixty. A value that is not finite gives its printf text
// ("nan", "inf", "-inf").
std::string FormatDegMin(int kind, double value, std::string_view decimalSeparator = ".",
                         std::string_view degreeSign = Utf8DegreeSign);

} // namespace daylit
