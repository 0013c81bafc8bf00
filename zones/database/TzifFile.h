// The zoneinfo files' binary form (TZif, version 2 and later): the record of changes in 64-bit
// seconds and the rule text at the end.
#pragma once

#include "ZoneHistory.h"

#include <string_view>

namespace daylit {

// The record in a TZif file's bytes. A file that is not one, or of version 1 only, is an error
// naming the file.
TZoneHistory ReadTzif(std::string_view bytes, std::string_view fileName);

} // namespace daylit
