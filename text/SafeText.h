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

} // namespace daylit
