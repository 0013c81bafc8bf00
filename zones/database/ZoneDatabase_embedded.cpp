// The zone database of the Windows build: the records it carries, made from the build
// machine's tzdata. Windows zones have names of their own; MachineLocalZone_win.cpp maps them.
#include "EmbeddedZones.h"
#include "ZoneDatabase.h"
#include "ZoneDatabaseSource.h"

namespace daylit {

std::optional<TZoneHistory> SourceZoneHistory(std::string_view name) {
    return EmbeddedZoneHistory(name);
}

std::vector<std::string> SourceZoneNames() {
    return EmbeddedZoneNames();
}

std::string SourceVersion() {
    return std::string(EmbeddedTzdataVersion()) + ", carried in the program";
}

std::string SourceMissingAdvice() {
    return "the program's zone records are missing; expected a build with them, or give the "
           "offset with --zone +HH:MM";
}

const TNamedZone* SystemNamedZone() {
    return nullptr;
}

} // namespace daylit
