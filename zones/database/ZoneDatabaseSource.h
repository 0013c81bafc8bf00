// Where the zone database's records come from: the machine's zoneinfo files (Linux) or the
// records the program carries (Windows). ZoneDatabase.cpp keeps the zones made from them.
#pragma once

#include "ZoneHistory.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daylit {

// The record of the zone of that name, or nothing when the database has no such zone.
std::optional<TZoneHistory> SourceZoneHistory(std::string_view name);

// Every zone name, sorted.
std::vector<std::string> SourceZoneNames();

// The tzdata version, "2025b", or "unknown".
std::string SourceVersion();

// What the user can do when the source holds no zones at all.
std::string SourceMissingAdvice();

} // namespace daylit
