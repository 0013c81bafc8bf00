// Building text piece by piece.
#pragma once

#include <string>
#include <string_view>

namespace daylit {

// Appends each piece in turn. Chains of "literal" + std::string trip a false -Wrestrict
// warning in GCC 12's inlined string code; appending does the same work without it.
template <typename... Pieces> void Append(std::string& text, const Pieces&... pieces) {
    (text.append(std::string_view(pieces)), ...);
}

// Appends a whole number that is not negative in decimal digits, zero-padded to width. Long
// ranges write millions of dates and times: this spares each one a trip through printf.
inline void AppendPadded(std::string& text, long value, int width) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 20);
    for (int i = count; i < width; ++i) {
        text += '0';
    }
    while (count > 0) {
        text += digits[--count];
    }
}

template <typename... Pieces> std::string Joined(const Pieces&... pieces) {
    std::string text;
    Append(text, pieces...);
    return text;
}

} // namespace daylit
