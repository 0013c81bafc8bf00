// The Moon added to a model's days: its rising, transit and setting on each local date, and its
// illumination and phase at the date's local noon, as values after the Sun's.
#pragma once

#include "DayModel.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace daylit {

// The Sun model's records and traits with the Moon's values appended; the Moon's horizon
// lowered for an observer this high above the terrain. The Sun model must search each whole date
// (TModelTraits::SearchesWholeDate), as the Moon's events are put on the date they fall on:
// throws std::invalid_argument otherwise.
std::shared_ptr<const TDayModel> WithMoon(std::shared_ptr<const TDayModel> sun,
                                          double elevationMetres);

// The Moon seen from the place at an instant.
struct TMoonNow {
    double Altitude;     // degrees, of the disc's centre, topocentric, no refraction
    double Azimuth;      // degrees east of north, 0 to 360
    double Illumination; // fraction of the disc lit, 0 to 1
    double Phase;        // 0 new, 0.25 first quarter, 0.5 full, 0.75 last quarter
    std::string_view PhaseName;
    std::string Summary; // "43% Waxing Crescent"
    // The upper limb above the altitude of moonrise and moonset, as between the two events.
    bool Up;
};

// The values WithMoon appends, in order.
const std::vector<TValueColumn>& MoonValueColumns();

// Nothing unless the model is one WithMoon gave.
std::optional<TMoonNow> MoonAt(const TDayModel& model, const TPlace& place,
                               std::chrono::sys_seconds instant);

} // namespace daylit
