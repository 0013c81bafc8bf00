#include "DS02GEO.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace daylit {

namespace {

// Thousandths of a minute, rounded half up on the exact binary value of the double.
// Minutes lie in [0, 60), so the double is m = mantissa * 2^-shift with 47 <= shift and
// mantissa < 2^53: mantissa * 1000 < 2^63, adding half of 2^shift (shift < 64) stays below
// 2^64, and the shift divides exactly, so no rounding can move a half up or down.
std::uint32_t ThousandthsHalfUp(double minutes) {
    if (minutes <= 0.0) {
        return 0;
    }
    int exponent = 0;
    const double fraction = std::frexp(minutes, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;
    if (shift >= 64) {
        return 0; // below 2^-11 minutes: less than half a thousandth
    }
    const std::uint64_t scaled = mantissa * 1000u + (std::uint64_t{1} << (shift - 1));
    return static_cast<std::uint32_t>(scaled >> shift);
}

} // namespace

std::string FormatDegMin(int kind, double value, std::string_view decimalSeparator,
                         std::string_view degreeSign) {
    if (!std::isfinite(value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%f", value);
        return text;
    }
    const bool latitude = kind == LatitudeKind;
    const char letter = latitude ? (value >= 0.0 ? 'N' : 'S') : (value >= 0.0 ? 'E' : 'W');

    const double a = std::fabs(value);
    const double degrees = std::trunc(a);
    const std::uint32_t thousandths = ThousandthsHalfUp((a - degrees) * 60.0);

    char degreeDigits[320];
    std::snprintf(degreeDigits, sizeof degreeDigits, "%.0f", degrees);
    char minuteDigits[8];
    std::snprintf(minuteDigits, sizeof minuteDigits, "%02u", thousandths / 1000);
    char thousandthDigits[8];
    std::snprintf(thousandthDigits, sizeof thousandthDigits, "%03u", thousandths % 1000);

    const std::string_view digits = degreeDigits;
    const std::size_t width = kind == LongitudeKind ? 3 : 2;
    std::string s(digits.size() < width ? width - digits.size() : 0, '0');
    s.append(digits);
    s.append(degreeSign);
    s.push_back(' ');
    s.append(minuteDigits);
    s.append(decimalSeparator);
    s.append(thousandthDigits);
    s.push_back('\'');
    s.push_back(letter);
    return s;
}

} // namespace daylit
