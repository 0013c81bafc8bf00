/*
 * Reads and writes numbers as text. Both parsers check the characters themselves before
 * std::from_chars converts them, then require that it used the whole text, so a number with
 * something after it is refused instead of read in part.
 */
#include "DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace daylit {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsPlainDecimal(std::string_view text) {
    int digits = 0;
    int points = 0;
    for (const char c : text) {
        if (IsDigit(c)) {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return false;
        }
    }
    return digits > 0 && points <= 1;
}

} // namespace

std::optional<double> ParseDecimal(std::string_view text) {
    bool negative = false;
    // The sign is taken off here because std::from_chars refuses a leading '+'. A second sign, as
    // in "+-5", then fails IsPlainDecimal.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Keeps out "inf" and "nan", which std::from_chars would accept.
    if (!IsPlainDecimal(text)) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<int> ParseCount(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A count too large for an int, such as 2147483648, ends here as an error.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string FixedDecimal(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace daylit
