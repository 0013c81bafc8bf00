// A named zone's record: the offsets it had, change by change, and the rule for the years
// after the last change. The zoneinfo files hold it (TzifFile.h), and the Windows build
// carries it in a compact form (EmbeddedZones.h); one zone reads it either way.
#pragma once

#include "NamedZone.h"
#include "PosixRule.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace daylit {

struct TZoneHistory {
    struct TChange {
        std::int64_t At = 0;   // seconds since 1970-01-01 00:00 UTC
        int OffsetSeconds = 0; // seconds east of UTC from then on
    };
    int FirstOffsetSeconds = 0; // before the first change
    std::vector<TChange> Changes;
    std::string RuleText; // the POSIX TZ text for after the last change; may be empty
};

// The zone the record describes, under the name. Changes that keep the offset (only the
// abbreviation or the kind of time changes) are left out. A rule that cannot be read is an
// error.
std::unique_ptr<TNamedZone> ZoneFromHistory(std::string name, const TZoneHistory& history);

// A zone made of a rule alone, named by its text, or nothing when the text is not one.
std::unique_ptr<TNamedZone> ZoneFromRule(std::string_view text);

} // namespace daylit
