/*
 * Builds the small pieces of SVG text that pictures share: short numbers, coordinate pairs, a
 * legend, escaped text and a title of limited length. The legend gathers its samples in a string
 * and moves its x position on after each, so the order of calls is the order on the page.
 */
#include "SvgText.h"

#include "DecimalText.h"
#include "SafeText.h"
#include "TextJoin.h"

#include <algorithm>

namespace daylit {

namespace {

// The title is one line across the picture: a name that would run past it is shortened.
constexpr std::size_t TitleCharacters = 76;
constexpr std::size_t ShortestName = 16;

} // namespace

std::string SvgNumber(double value) {
    std::string s = FixedDecimal(value, 1);
    // "240.0" becomes "240", while "240.5" stays. The size is checked first, so that the
    // subtraction cannot wrap.
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) {
        s.resize(s.size() - 2);
    }
    return s;
}

std::string SvgCoordinates(TSvgPoint point) {
    return Joined(SvgNumber(point.X), " ", SvgNumber(point.Y));
}

// The caption goes in as it is, so a caller must pass text that is already valid XML content.
void TSvgLegend::Entry(const std::string& sample, std::string_view caption) {
    Append(Svg_, sample, "<text x=\"", SvgNumber(X_ + 30), "\" y=\"", SvgNumber(Y_), "\">", caption,
           "</text>");
    // The width is estimated at 7 pixels a byte, plus 50 for the sample and the gaps: an 11-letter
    // caption moves the next entry by 127.
    X_ += 50 + 7 * static_cast<double>(caption.size());
}

void TSvgLegend::Line(std::string_view style, std::string_view caption) {
    Entry(Joined("<path class=\"", style, " key\" d=\"M", SvgNumber(X_), " ", SvgNumber(Y_ - 4),
                 "h22\"/>"),
          caption);
}

void TSvgLegend::Dot(std::string_view style, double radius, std::string_view caption) {
    Entry(Joined("<circle class=\"", style, "\" cx=\"", SvgNumber(X_ + 11), "\" cy=\"",
                 SvgNumber(Y_ - 4), "\" r=\"", SvgNumber(radius), "\"/>"),
          caption);
}

std::string TSvgLegend::Svg() const {
    return Joined("<g>", Svg_, "</g>\n");
}

std::string XmlText(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        // Without the cast, the bytes of UTF-8 letters would be negative where char is signed, and
        // would turn into spaces.
        default:
            // Control characters are not allowed in XML 1.0.
            escaped += (static_cast<unsigned char>(c) < 0x20 && c != '\t') ? ' ' : c;
        }
    }
    return escaped;
}

std::string PictureTitle(std::string_view subject, const std::string& name,
                         const std::string& where) {
    std::string title(subject);
    if (!name.empty()) {
        const std::size_t words =
            CharacterCount(subject) + CharacterCount(" at ") + CharacterCount(where);
        // The inner std::min stops the unsigned subtraction at zero. If the other words take 40
        // characters, the name has room for 36; if they take 70, the 6 left are raised to 16.
        const std::size_t room =
            std::max(ShortestName, TitleCharacters - std::min(TitleCharacters, words));
        Append(title, " at ", ShortenedText(name, room));
    }
    return title + where;
}

} // namespace daylit
