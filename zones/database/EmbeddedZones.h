// The zone database the program carries (the Windows build's), read back from its records.
#pragma once

#include "ZoneHistory.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daylit {

std::optional<TZoneHistory> EmbeddedZoneHistory(std::string_view name);
std::vector<std::string> EmbeddedZoneNames();
std::string_view EmbeddedTzdataVersion();

} // namespace daylit
