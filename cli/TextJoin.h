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

template <typename... Pieces> std::string Joined(const Pieces&... pieces) {
    std::string text;
    Append(text, pieces...);
    return text;
}

} // namespace daylit
