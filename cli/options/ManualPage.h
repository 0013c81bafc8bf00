// The manual page daylit.1, in the man macros of troff, from the same table as the help.
#pragma once

#include <string>
#include <string_view>

namespace daylit {

// The hidden option that prints the manual page; the build writes daylit.1 with it.
inline constexpr std::string_view ManualPageFlag = "--manual";

std::string ManualPage(std::string_view version);

} // namespace daylit
