// What every picture daylit draws writes the same way: numbers, escaped text, the title line and
// the colours of the Sun, the light and the Moon.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace daylit {

inline constexpr const char* NightFill = "#101a33";
inline constexpr const char* DayFill = "#ffe7a0";
inline constexpr const char* SunStroke = "#e0662b"; // the year chart's noon, the Sun's path
inline constexpr const char* MoonFill = "#f4f1e0";

// A coordinate to one decimal, without a trailing ".0".
std::string SvgNumber(double value);

// Text for an element's content or an attribute's value.
std::string XmlText(std::string_view text);

// "Subject at Name: where", the name shortened so that the line fits a picture 820 pixels wide;
// "Subject: where" without a name.
std::string PictureTitle(std::string_view subject, const std::string& name,
                         const std::string& where);

} // namespace daylit
