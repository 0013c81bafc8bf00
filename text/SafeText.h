// Text that came from input, made safe to show on a terminal or to put in a file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace daylit {

// The text with every control character (C0, DEL, C1), every byte that is not part of valid
// UTF-8, the bidirectional overrides that reorder what a reader sees, and the two
// non-characters U+FFFE and U+FFFF that XML forbids replaced by '?'. A
// tab becomes tabAs. What remains cannot move the cursor, retitle a terminal or start an
// escape sequence, in any of the formats daylit writes. At most longest bytes of the input
// are read, never splitting a character.
std::string SafeText(std::string_view text, char tabAs = ' ',
                     std::size_t longest = std::string_view::npos);

// The number of characters of UTF-8 text (bytes that do not continue a character).
std::size_t CharacterCount(std::string_view text);

// The text as it fits in at most characters characters: whole, or its start cut on a character
// boundary and ended with an ellipsis.
std::string ShortenedText(std::string_view text, std::size_t characters);

} // namespace daylit
