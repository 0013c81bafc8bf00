// A model of the Sun's day: one implementation per model behind one interface, chosen once where
// the options are read, with the bodies added to it. Everything downstream reads the records,
// traits and bodies it gives.
#pragma once

#include "DayRecord.h"
#include "LightPhase.h"
#include "Place.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daylit::terrain {
class THorizonProfile;
} // namespace daylit::terrain

namespace daylit {

// A body seen from the place at an instant.
struct TBodyNow {
    double Altitude;     // degrees, of the disc's centre, topocentric, no refraction
    double Azimuth;      // degrees east of north, 0 to 360
    double Illumination; // fraction of the disc lit, 0 to 1
    double Phase;        // 0 new, 0.25 first quarter, 0.5 full, 0.75 last quarter
    std::string_view PhaseName;
    std::string Summary; // "43% Waxing Crescent"
    // The upper limb above the altitude of its rising and setting, as between the two events.
    bool Up;
};

// A body beyond the Sun whose days a model carries, answering where it stands at an instant.
class TSkyBody {
  public:
    virtual ~TSkyBody() = default;
    virtual std::string_view Name() const = 0; // "moon"
    virtual TBodyNow At(const TPlace& place, std::chrono::sys_seconds instant) const = 0;
};

inline constexpr std::string_view MoonBodyName = "moon";

class TDayModel {
  public:
    virtual ~TDayModel() = default;
    virtual const TModelTraits& Traits() const = 0;
    // The extra altitudes (degrees) whose crossings each day carries, in order.
    virtual const std::vector<double>& Altitudes() const = 0;
    // The values each day carries beyond the Sun's, in order (TDayRecord::Values).
    virtual const std::vector<TValueColumn>& ValueColumns() const { return NoValues; }
    // The bodies beyond the Sun in the sky of the days, in the order they were added.
    virtual const std::vector<const TSkyBody*>& Bodies() const { return NoBodies; }
    virtual TDayRecord Day(const TPlace& place, std::chrono::year_month_day date) const = 0;
    // The Sun at the instant, and the light it gives.
    virtual TSunNow SunAt(const TPlace& place, std::chrono::sys_seconds instant) const = 0;

  protected:
    // A record of the date at the place, read by this model's traits, before any event.
    TDayRecord NewDay(const TPlace& place, std::chrono::year_month_day date) const;

  private:
    static inline const std::vector<TValueColumn> NoValues;
    static inline const std::vector<const TSkyBody*> NoBodies;
};

// The window's own model: sampled every 30 seconds at local time around the local noon of the
// date, minute clocks.
std::shared_ptr<const TDayModel> WindowModel();

// The Sun's apparent place at universal time, events to the second, each on the local date it
// falls on; the horizon lowered for an observer this high above the terrain, and rise and set at
// the extra altitudes.
std::shared_ptr<const TDayModel> AlmanacModel(double elevationMetres = 0.0,
                                              std::vector<double> altitudes = {});

// The Sun model's records with the Moon's values appended (MoonValueColumns) and the Moon among
// its bodies; the Moon's horizon lowered for an observer this high above the terrain. The Sun
// model must search each whole date (TModelTraits::SearchesWholeDate), as the Moon's events are
// put on the date they fall on: throws std::invalid_argument otherwise.
std::shared_ptr<const TDayModel> WithMoon(std::shared_ptr<const TDayModel> sun,
                                          double elevationMetres);
const std::vector<TValueColumn>& MoonValueColumns();

// The model's records with the Moon's principal phases appended as events (PhaseValueColumns:
// new_moon, first_quarter, full_moon, last_quarter). The model must search each whole date:
// throws std::invalid_argument otherwise.
std::shared_ptr<const TDayModel> WithPhases(std::shared_ptr<const TDayModel> model);
const std::vector<TValueColumn>& PhaseValueColumns();

// The model's records with the equinoxes, solstices, perihelion and aphelion appended as events
// (SeasonValueColumns: march_equinox, june_solstice, september_equinox, december_solstice,
// perihelion, aphelion). The model must search each whole date: throws std::invalid_argument
// otherwise.
std::shared_ptr<const TDayModel> WithSeasons(std::shared_ptr<const TDayModel> model);
const std::vector<TValueColumn>& SeasonValueColumns();

// The model's records with a skyline's values appended (SkylineValueColumns, the Moon's two
// only with `moon`): the Sun's upper limb rising over the skyline and dropping behind it
// (visible_sunrise, visible_sunset), the Moon's the same, and the periods in which the Sun's
// centre stands above it, the first two a date (sunlit_start, sunlit_end), with the hours of all
// (sunlit_hours), and how many of these events the date's two of each leave out
// (skyline_events_unlisted); apparent altitudes with the standard refraction. The model must search
// each whole date: throws std::invalid_argument otherwise.
std::shared_ptr<const TDayModel>
WithSkyline(std::shared_ptr<const TDayModel> model,
            std::shared_ptr<const terrain::THorizonProfile> skyline, bool moon,
            double elevationMetres);
const std::vector<TValueColumn>& SkylineValueColumns(bool moon);

// Whether the Sun's centre stands above the skyline, with the standard refraction.
bool SunlitAt(const terrain::THorizonProfile& skyline, const TSunNow& sun);

// Records that carry the principal phases alone, read as the almanac model's: no Sun's events
// are computed, for lists of phases over long ranges.
std::shared_ptr<const TDayModel> PhasesOnly();

// The Moon among the model's bodies, or none.
const TSkyBody* MoonOf(const TDayModel& model);

// The Moon where the model's days carry it; nothing otherwise.
std::optional<TBodyNow> MoonAt(const TDayModel& model, const TPlace& place,
                               std::chrono::sys_seconds instant);

} // namespace daylit
