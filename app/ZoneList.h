// The zone list: 25 whole-hour zones from +12:00 down to -12:00, and how a list position
// and the operating system's base offset from UTC become a zone offset.
#pragma once

#include <array>
#include <string_view>

namespace daylit {

inline constexpr int ZoneCount = 25;
inline constexpr int NoZoneSelected = -1;

// The entries in list order; the last, -12 hours, shows an empty text.
inline constexpr std::array<std::string_view, ZoneCount> ZoneTexts = {
    "+12:00", "+11:00", "+10:00", "+09:00", "+08:00", "+07:00", "+06:00", "+05:00", "+04:00",
    "+03:00", "+02:00", "+01:00", "+00:00", "-01:00", "-02:00", "-03:00", "-04:00", "-05:00",
    "-06:00", "-07:00", "-08:00", "-09:00", "-10:00", "-11:00", ""};

// The zone offset in days (east positive) of list position p: (12 - p) / 24. With no
// entry selected (-1) that is +13 hours.
double ZoneOffsetFromIndex(int position);

// The list position, or NoZoneSelected for one outside the list.
int ListSelectionFor(int position);

struct TDetectedZone {
    double Offset; // days, east positive
    int Position;  // may lie outside the list; the offset holds all the same
};

// The zone of a base bias in minutes (UTC = local time + bias): whole hours toward zero.
TDetectedZone ZoneFromBias(long biasMinutes);

} // namespace daylit
