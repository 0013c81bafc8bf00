// The manual page daylit.1, in the man macros of troff, from the same table as the help.
#pragma once

#include <string>
#include <string_view>

namespace daylit {

// The page of that version, dated (YYYY-MM-DD) by the build rather than by the day it runs, so
// that every build of one source writes the same page. The build writes daylit.1 with --manual.
std::string ManualPage(std::string_view version, std::string_view date);

} // namespace daylit
