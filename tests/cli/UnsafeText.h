// A check of written output that is independent of the code that cleans it: the first thing
// a terminal or a text reader would act on.
#pragma once

#include <cstddef>
#include <string_view>

// The offset of the first byte that is not valid UTF-8, C0 control other than a line end,
// DEL, C1 control (U+0080..U+009F), bidirectional override (U+202A..U+202E, U+2066..U+2069)
// or non-character that XML forbids (U+FFFE, U+FFFF); npos when there is none.
inline std::size_t FirstUnsafe(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4 || i + length > text.size()) {
            return i;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return i;
            }
            c = (c << 6) | (next & 0x3F);
        }
        const bool control = (c < 0x20 && c != '\n' && c != '\r') || (c >= 0x7F && c <= 0x9F);
        const bool reorders = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
        if (control || reorders || c == 0xFFFE || c == 0xFFFF) {
            return i;
        }
        i += length;
    }
    return std::string_view::npos;
}
