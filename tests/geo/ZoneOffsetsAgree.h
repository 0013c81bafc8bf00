// Whether two named zones keep the same clocks: the measure of a wrong zone from coordinates
// that matters to a user (Europe/Vaduz for Europe/Zurich is no error).
#pragma once

#include <string_view>

namespace daylit {

// Whether the zones have the same UTC offset at every instant of the year 2025; throws
// std::runtime_error when the time zone database lacks either.
bool ZoneOffsetsAgree(std::string_view first, std::string_view second);

} // namespace daylit
