// The machine's zone on Windows: its zone name ("W. Europe Standard Time") mapped to the
// database's through CLDR's table, in the user's region (FLE Standard Time is Helsinki's clocks
// in Finland, Kyiv's in Ukraine); a name the table lacks gets this year's rules of the system,
// written as a POSIX rule. TZ is not read: on Windows it is the C runtime's, and a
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

// The user's region as a two-letter country code ("FI"): the country or region of Windows'
// settings, else the country of the user's locale; empty when neither tells.
std::string UserTerritory() {
    const GEOID nation = GetUserGeoID(GEOCLASS_NATION);
    if (nation != GEOID_NOT_AVAILABLE) {
        wchar_t code[8]{};
        if (GetGeoInfoW(nation, GEO_ISO2, code, 8, 0) > 1) {
            return Utf8FromWide(code);
        }
    }
    wchar_t code[16]{};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SISO3166CTRYNAME, code, 16) > 1) {
        return Utf8FromWide(code);
    }
    return {};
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
    if (const auto name = DatabaseZoneOfWindowsZone(windows, UserTerritory())) {
        if (const TNamedZone* named = FindNamedZone(*name)) {
            return TPlaceZone(*named);
        }
    }
    const std::string rule = RuleOfSystem(zone);
    // The name is empty for a zone the system cannot match to one of its own (Wine's for a
    // host in Lord Howe's zone, whose clocks move by half an hour).
    const std::string named = windows.empty() ? "this machine's zone (Windows gives it no name)"
                                              : "this machine's zone \"" + windows + "\"";
    const TNamedZone* ruled = FindRuleZone(rule);
    if (!ruled) {
        *error = named + " has rules that cannot be read (" + rule +
                 "); expected a zone name such as Europe/Helsinki, or --zone +HH:MM";
        return std::nullopt;
    }
    std::cerr << "daylit: note: " << named
              << (windows.empty() ? " is known by its rules only"
                                  : " is not one the table of Windows zones knows")
              << "; its rules for this year are used: " << rule << '\n';
    return TPlaceZone(*ruled);
}

} // namespace daylit
