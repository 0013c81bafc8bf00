/*
 * Has no zones to offer: lookups by name, by rule and for the system's zone give null, and the
 * name list is empty.
 */
#include "ZoneDatabase.h"

namespace daylit {

bool HaveZoneDatabase() {
    return false;
}

const TNamedZone* FindNamedZone(std::string_view /*name*/) {
    return nullptr;
}

std::vector<std::string> NamedZoneNames() {
    return {};
}

const TNamedZone* SystemNamedZone() {
    return nullptr;
}

} // namespace daylit

namespace daylit {

const TNamedZone* FindRuleZone(std::string_view /*rule*/) {
    return nullptr;
}

} // namespace daylit
