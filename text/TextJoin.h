// Building text piece by piece.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace daylit {

// Appends each piece in turn. Chains of "literal" + std::string trip a false -Wrestrict
// warning in GCC 12's inlined string code; appending does the same work without it.
template <typename... Pieces> void Append(std::string& text, const Pieces&... pieces) {
    (text.append(std::string_view(pieces)), ...);
}

// The same with one growth of the text for all the pieces: each append of a short piece costs
// about as much as copying it, and a long table's records are made of hundreds of them.
template <typename... Pieces> void AppendAtOnce(std::string& text, const Pieces&... pieces) {
    const std::string_view views[] = {std::string_view(pieces)...};
    const std::size_t start = text.size();
    std::size_t size = start;
    for (const std::string_view view : views) {
        size += view.size();
    }
    text.resize(size);
    char* end = text.data() + start;
    for (const std::string_view view : views) {
        if (!view.empty()) {
            std::memcpy(end, view.data(), view.size());
            end += view.size();
        }
    }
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
