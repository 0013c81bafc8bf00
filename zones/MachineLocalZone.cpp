// The machine's zone on Linux: as TZ names it (a zone name, a zoneinfo path or a POSIX rule),
// or else as /etc/localtime sets it.
#include "PlaceZone.h"

#include "InputText.h"

#include <cstdlib>

namespace daylit {

using namespace std::chrono;

std::optional<TPlaceZone> MachineLocalZone(std::string* error) {
    const char* variable = std::getenv("TZ");
    // An unset TZ and an empty one are treated alike: both fall back to the system's zone.
    std::string_view tz = variable ? variable : "";
    if (tz.empty()) {
        if (const TNamedZone* system = SystemNamedZone()) {
            return TPlaceZone(*system);
        }
        *error = "this machine's zone cannot be found (no TZ and no /etc/localtime); expected a "
                 "zone name such as Europe/Helsinki, or --zone +HH:MM";
        return std::nullopt;
    }
    // POSIX lets a colon lead the value, so ":Europe/Helsinki" is looked up as "Europe/Helsinki".
    if (tz.front() == ':') {
        tz.remove_prefix(1);
    }
    constexpr std::string_view folder = "/usr/share/zoneinfo/";
    if (tz.substr(0, folder.size()) == folder) {
        tz.remove_prefix(folder.size());
    }
    // Names are tried before rules, so a text that could be read as both gets the database's zone
    // with its past changes.
    if (const TNamedZone* named = FindNamedZone(tz)) {
        return TPlaceZone(*named);
    }
    const TNamedZone* rule = FindRuleZone(tz);
    if (!rule) {
        *error = "this machine's TZ " + QuotedInput(tz) +
                 " is neither a zone name nor a rule that can be read; expected a zone name "
                 "such as Europe/Helsinki";
        return std::nullopt;
    }
    // The rule's offsets over a year: the same limits as --zone.
    const sys_seconds january = sys_days{year{2024} / January / 15};
    const int winter = rule->SpanAt(january).OffsetSeconds;
    // 182 days after 15 January 2024 is 15 July, so the two samples fall in opposite seasons.
    // South of the equator the one called winter is the summer offset.
    const int summer = rule->SpanAt(january + days{182}).OffsetSeconds;
    for (const int offset : {winter, summer}) {
        // The offset must be whole minutes because TZone counts in minutes.
        if (offset % 60 != 0 || offset < WestmostZoneMinutes * 60 ||
            offset > EastmostZoneMinutes * 60) {
            *error = "this machine's TZ " + QuotedInput(tz) + " sets the offset " +
                     OffsetText(offset) + ", beyond the world's zones; expected " +
                     std::string(ZoneForm);
            return std::nullopt;
        }
    }
    // A rule with one offset and no comma has no changes to follow, so it becomes a fixed offset:
    // "EST5" gives -300 minutes. With a comma it states change dates and stays a rule even if both
    // samples agree.
    if (winter == summer && tz.find(',') == std::string_view::npos) {
        return TPlaceZone(TZone{winter / 60});
    }
    return TPlaceZone(*rule);
}

} // namespace daylit
