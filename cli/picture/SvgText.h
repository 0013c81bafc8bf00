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

// A point of a picture, pixels from its top left corner.
struct TSvgPoint {
    double X;
    double Y;
};

// "x y", as a path's data or a polyline's points take it.
std::string SvgCoordinates(TSvgPoint point);

// A picture's key: a row of samples, each with its caption, from left to right.
class TSvgLegend {
  public:
    TSvgLegend(double left, double baseline) : X_(left), Y_(baseline) {}

    // A short stroke drawn with the path's class.
    void Line(std::string_view style, std::string_view caption);
    // A dot of the circle's class and radius.
    void Dot(std::string_view style, double radius, std::string_view caption);
    // The key as a group.
    std::string Svg() const;

  private:
    void Entry(const std::string& sample, std::string_view caption);

    double X_;
    double Y_;
    std::string Svg_;
};

// Text for an element's content or an attribute's value.
std::string XmlText(std::string_view text);

// "Subject at Name: where", the name shortened so that the line fits a picture 820 pixels wide;
// "Subject: where" without a name.
std::string PictureTitle(std::string_view subject, const std::string& name,
                         const std::string& where);

} // namespace daylit
