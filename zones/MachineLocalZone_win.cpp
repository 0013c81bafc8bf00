// The machine's zone on Windows: its zone name ("W. Europe Standard Time") mapped to the
// database's through CLDR's table; a name the table lacks gets this year's rules of the
// system, written as a POSIX rule. TZ is not read: on Windows it is the C runtime's, and a
// Unix-like shell may set it in a form that runtime cannot read.
#include "PlaceZone.h"

#include "WideText.h"
#include "WindowsZoneNames.h"

#include <windows.h>

#include <cstdio>
#include <iostream>

namespace daylit {

namespace {

// "<+0530>" for a name, "-5:30" for the offset (POSIX counts west positive).
std::string RuleOffset(long minutesEast, bool asName) {
    const long magnitude = minutesEast < 0 ? -minutesEast : minutesEast;
    char text[24];
    if (asName) {
        std::snprintf(text, sizeof text, "<%c%02ld%02ld>", minutesEast < 0 ? '-' : '+',
                      magnitude / 60, magnitude % 60);
    } else {
        std::snprintf(text, sizeof text, "%s%ld:%02ld", minutesEast > 0 ? "-" : "", magnitude / 60,
                      magnitude % 60);
    }
    return text;
}

// The day and clock time of a change: the Nth weekday of a month (5: the last), or a date.
std::string RuleChange(const SYSTEMTIME& change) {
    char text[48];
    if (change.wYear == 0) {
        std::snprintf(text, sizeof text, ",M%u.%u.%u/%u:%02u:%02u", change.wMonth, change.wDay,
                      change.wDayOfWeek, change.wHour, change.wMinute, change.wSecond);
    } else {
        constexpr int daysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
        std::snprintf(text, sizeof text, ",J%d/%u:%02u:%02u",
                      daysBefore[(change.wMonth + 11) % 12] + change.wDay, change.wHour,
                      change.wMinute, change.wSecond);
    }
    return text;
}

std::string RuleOfSystem(const DYNAMIC_TIME_ZONE_INFORMATION& zone) {
    const long standard = -(zone.Bias + zone.StandardBias);
    std::string rule = RuleOffset(standard, true) + RuleOffset(standard, false);
    if (zone.DaylightDate.wMonth != 0 && zone.DaylightBias != zone.StandardBias) {
        const long daylight = -(zone.Bias + zone.DaylightBias);
        rule += RuleOffset(daylight, true) + RuleOffset(daylight, false) +
                RuleChange(zone.DaylightDate) + RuleChange(zone.StandardDate);
    }
    return rule;
}

} // namespace

std::optional<TPlaceZone> MachineLocalZone(std::string* error) {
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    if (GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) {
        *error = "Windows does not tell this machine's zone; expected a zone name such as "
                 "Europe/Helsinki, or --zone +HH:MM";
        return std::nullopt;
    }
    const std::string windows = Utf8FromWide(zone.TimeZoneKeyName);
    if (const auto name = DatabaseZoneOfWindowsZone(windows)) {
        if (const TNamedZone* named = FindNamedZone(*name)) {
            return TPlaceZone(*named);
        }
    }
    const std::string rule = RuleOfSystem(zone);
    const TNamedZone* ruled = FindRuleZone(rule);
    if (!ruled) {
        *error = "this machine's zone \"" + windows + "\" has rules that cannot be read (" + rule +
                 "); expected a zone name such as Europe/Helsinki, or --zone +HH:MM";
        return std::nullopt;
    }
    std::cerr << "daylit: note: this machine's zone \"" << windows
              << "\" is not one the table of Windows zones knows; its rules for this year are "
                 "used: "
              << rule << '\n';
    return TPlaceZone(*ruled);
}

} // namespace daylit
