// A model of the Sun's day: one implementation per model behind one interface, chosen once where
// the options are read. Everything downstream reads the records and traits it gives.
#pragma once

#include "DayRecord.h"
#include "LightPhase.h"
#include "Place.h"

#include <chrono>
#include <memory>
#include <vector>

namespace daylit {

class TDayModel {
  public:
    virtual ~TDayModel() = default;
    virtual const TModelTraits& Traits() const = 0;
    // The extra altitudes (degrees) whose crossings each day carries, in order.
    virtual const std::vector<double>& Altitudes() const = 0;
    // The values each day carries beyond the Sun's, in order (TDayRecord::Values).
    virtual const std::vector<TValueColumn>& ValueColumns() const { return NoValues; }
    virtual TDayRecord Day(const TPlace& place, std::chrono::year_month_day date) const = 0;
    // The Sun at the instant, and the light it gives.
    virtual TSunNow SunAt(const TPlace& place, std::chrono::sys_seconds instant) const = 0;

  protected:
    // A record of the date at the place, read by this model's traits, before any event.
    TDayRecord NewDay(const TPlace& place, std::chrono::year_month_day date) const;

  private:
    static inline const std::vector<TValueColumn> NoValues;
};

// The window's own model: sampled every 30 seconds at local time around the local noon of the
// date, minute clocks.
std::shared_ptr<const TDayModel> WindowModel();

// The Sun's apparent place at universal time, events to the second, each on the local date it
// falls on; the horizon lowered for an observer this high above the terrain, and rise and set at
// the extra altitudes.
std::shared_ptr<const TDayModel> AlmanacModel(double elevationMetres = 0.0,
                                              std::vector<double> altitudes = {});

} // namespace daylit
