// The time zone database: named zones and the offsets they had and will have. The Linux build
// reads the machine's zoneinfo files; the Windows build carries the database in the program.
#pragma once

#include "NamedZone.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace daylit {

// The database and its version, "tzdata 2025b".
std::string ZoneDatabaseVersion();

// The zone of that name, or nothing when the database does not know it. The zone lives as
// long as the program.
const TNamedZone* FindNamedZone(std::string_view name);

// Every zone name the database knows.
std::vector<std::string> NamedZoneNames();

// When the database holds no zones at all (a machine without tzdata), why and what to do;
// otherwise empty.
std::string MissingZoneDatabaseAdvice();

// The machine's own zone as the system sets it (/etc/localtime), or nothing (always on
// Windows, whose zones have names of their own: see MachineLocalZone).
const TNamedZone* SystemNamedZone();

// A zone from a POSIX TZ rule such as "EST5EDT,M3.2.0,M11.1.0" or "UTC0", named by its text;
// nothing when the text is not one.
const TNamedZone* FindRuleZone(std::string_view rule);

} // namespace daylit
