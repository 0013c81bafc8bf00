/*
 * Cleans, counts and shortens UTF-8 text. SafeText walks the input with DecodeUtf8, which accepts
 * or refuses one sequence at a time, and asks IsShowable about each code point other than a tab.
 * CharacterCount and ShortenedText do not validate; they only tell the bytes that start a
 * character from those that continue one.
 */
#include "SafeText.h"

#include <algorithm>

namespace daylit {

namespace {

bool ContinuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at the start of text and its code point, or 0.
std::size_t DecodeUtf8(std::string_view text, char32_t& codePoint) {
    // The text must not be empty; SafeText calls this only while bytes remain.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // A value below the smallest for its length is an overlong form: E0 80 AF would give '/' in
    // three bytes. F4 90 80 80 would give 0x110000, past the last code point.
    if (codePoint < smallest || codePoint > 0x10FFFF || surrogate) {
        return 0;
    }
    return length;
}

bool IsShowable(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool reorders = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    const bool notXml = c == 0xFFFE || c == 0xFFFF; // no XML document may hold them
    return !control && !reorders && !notXml;
}

} // namespace

std::string SafeText(std::string_view text, char tabAs, std::size_t longest) {
    std::string safe;
    // No input byte yields more than one output byte, so this is enough room.
    safe.reserve(std::min(text.size(), longest));
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(text.substr(at), c);
        // A malformed byte counts as one. With a limit of 60, a three-byte character at byte 59
        // would end at 62, so the text stops before it.
        if (at + std::max<std::size_t>(length, 1) > longest) {
            break;
        }
        if (length == 0) {
            safe += '?';
            // Skips one byte only, so a valid character right after a broken one is kept.
            ++at;
            continue;
        }
        // Comes before IsShowable, which would refuse a tab as a control character.
        if (c == '\t') {
            safe += tabAs;
        } else if (IsShowable(c)) {
            safe.append(text.substr(at, length));
        } else {
            safe += '?';
        }
        at += length;
    }
    return safe;
}

std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char byte) { return !ContinuesCharacter(byte); }));
}

std::string ShortenedText(std::string_view text, std::size_t characters) {
    static constexpr std::string_view Ellipsis = "\xE2\x80\xA6"; // U+2026
    if (characters == 0) {
        return "";
    }
    // The byte where the character after the first characters - 1 starts, if there is one
    // beyond those that fit.
    std::size_t kept = 0;
    std::size_t cut = text.size();
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (ContinuesCharacter(text[at])) {
            continue;
        }
        // Remembers where the last character that fits starts, since the ellipsis takes its place
        // if more follow. With 3 characters, "abcd" is cut at byte 2 and becomes "ab" and the
        // ellipsis, while "abc" returns whole.
        if (kept == characters - 1) {
            cut = at;
        }
        if (++kept > characters) {
            std::string shortened(text.substr(0, cut));
            shortened += Ellipsis;
            return shortened;
        }
    }
    return std::string(text);
}

} // namespace daylit
