// The zone a place's times are shown in: a fixed offset or a named zone with its changes.
#pragma once

#include "ZoneDatabase.h"
#include "ZoneText.h"

#include <array>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace daylit {

// The offsets in force over a few days, in seconds east of UTC: BeforeSeconds until the first
// change, then each change's.
struct TOffsetChanges {
    struct TChange {
        std::chrono::sys_seconds At;
        int OffsetSeconds = 0;
    };
    int BeforeSeconds = 0;
    int Count = 0;
    std::array<TChange, 4> Changes{};

    int At(std::chrono::sys_seconds instant) const;
};

// A change of offset on a calendar date, read on the clock in force before it.
struct TDateChange {
    int FromSeconds = 0;
    int ToSeconds = 0;
};

// How one date is searched and shown: the offset the zone has at 12:00 on the date (a 12:00
// the clocks skip or repeat takes the offset before the change), and the offsets in force
// over the days its events can fall on.
struct TDayZone {
    int SearchOffsetSeconds = 0;
    TOffsetChanges InForce;
    std::optional<TDateChange> Change;
};

class TPlaceZone {
  public:
    TPlaceZone() = default;
    TPlaceZone(TZone fixed) : Fixed(fixed) {}
    explicit TPlaceZone(const TNamedZone& named) : Named(&named) {}

    bool IsNamed() const { return Named != nullptr; }
    // "+10:00" for a fixed offset, the database name for a named zone.
    std::string Name() const;
    TDayZone DayZone(std::chrono::year_month_day date) const;
    int OffsetAt(std::chrono::sys_seconds instant) const;
    // The offsets in force from the first date to the last, each once, in the order they
    // come (at most a dozen), up to where the database can give them.
    std::vector<int> OffsetsBetween(std::chrono::year_month_day first,
                                    std::chrono::year_month_day last) const;

  private:
    TZone Fixed;
    const TNamedZone* Named = nullptr;
};

// The zone as the command writes it: its name.
std::string ZoneText(const TPlaceZone& zone);

// A named zone with the offsets it has, "Europe/Helsinki (+02:00, +03:00)"; a fixed offset
// alone, "+10:00".
std::string ZoneWithOffsets(const TPlaceZone& zone, const std::vector<int>& offsets);

// An offset in seconds as "±HH:MM", or "±HH:MM:SS" for the local mean times of the past.
std::string OffsetText(int seconds);

// A zone as the user chose it: a fixed offset or a named zone, or the zone of each place
// found from its coordinates.
struct TZoneChoice {
    bool Auto = true;
    TPlaceZone Zone;

    TZoneChoice() = default;
    TZoneChoice(TZone fixed) : Auto(false), Zone(fixed) {}
    explicit TZoneChoice(TPlaceZone zone) : Auto(false), Zone(zone) {}
};

// The words a zone is given by: "±HH:MM", a database name, or "auto". Nothing when the text
// is none of them; the reason is in *error, written to follow the quoted text.
std::optional<TZoneChoice> ParseZoneChoice(std::string_view text, std::string* error);

// The zone of the machine with daylight saving: on Linux as TZ names it or else as the system
// is set; on Windows the database's zone for the system's zone name, or else the system's
// rules for this year (with a note on standard error). An offset beyond the world's zones or
// a rule that cannot be read is an error, in *error.
std::optional<TPlaceZone> MachineLocalZone(std::string* error);

// A place's own zone that cannot be had: this machine has no zone database, or the database
// lacks the zone found for the place.
class TZoneUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The zone a place gets from the choice; TZoneUnavailable when its own zone cannot be had.
TPlaceZone ZoneForPlace(const TZoneChoice& choice, double latitude, double longitude);

// Up to three known names closest to the text, for a name that was mistyped.
std::string ClosestZoneNames(std::string_view text);

} // namespace daylit
