/*
 * Checks typed coordinates against their limits and quotes rejected text for messages.
 */
#include "InputText.h"

#include "DecimalText.h"
#include "SafeText.h"

namespace daylit {

namespace {

std::optional<double> ParseWithin(std::string_view text, double limit) {
    const auto value = ParseDecimal(text);
    // The limits themselves are accepted: 90 is a latitude, 90.1 is not. ParseDecimal gives only
    // finite values, so no NaN slips past these comparisons.
    if (!value || *value < -limit || *value > limit) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<double> ParseLatitude(std::string_view text) {
    return ParseWithin(text, 90.0);
}

std::optional<double> ParseLongitude(std::string_view text) {
    return ParseWithin(text, 180.0);
}

std::string QuotedInput(std::string_view text) {
    constexpr std::size_t Longest = 60;
    std::string quoted = "\"";
    quoted += SafeText(text, '?', Longest);
    // Counts bytes of the input: exactly 60 get no dots.
    if (text.size() > Longest) {
        quoted += "...";
    }
    quoted += '"';
    return quoted;
}

} // namespace daylit
