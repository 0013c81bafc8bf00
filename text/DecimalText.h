// Numbers as people type them on the command line and in place lists, and as the command
// writes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace daylit {

// The value of a plain decimal number: an optional sign, then digits with at most one
// decimal point and at least one digit. No exponent, no blanks, no "nan" or "inf", and the
// same on every locale.
std::optional<double> ParseDecimal(std::string_view text);

// A count written as decimal digits only (no sign), from 0 up to what an int holds.
std::optional<int> ParseCount(std::string_view text);

// The value, with a negative zero as zero: a reader takes "-0.0" for a number below zero.
inline double WithoutNegativeZero(double value) {
    return value == 0.0 ? 0.0 : value;
}

// The value with `decimals` digits after the point (rounded), such as "51.500000".
std::string FixedDecimal(double value, int decimals);

} // namespace daylit
