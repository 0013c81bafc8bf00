// The window's own model behind the day-model interface: DayEvents at the offset the zone has at
// noon of the date, and the Sun where the window's search would put it.
#include "DayModel.h"

#include "CalendarDay.h"
#include "DayEventSearch.h"
#include "EventTime.h"
#include "LocalDateStart.h"

namespace daylit {

using namespace std::chrono;

namespace {

class TWindowModel final : public TDayModel {
  public:
    const TModelTraits& Traits() const override { return WindowTraits; }
    const std::vector<double>& Altitudes() const override { return NoAltitudes; }

    TDayRecord Day(const TPlace& place, year_month_day date) const override {
        TDayRecord day = NewDay(place, date);
        if (LocalDateSkipped(day.Zone.InForce, sys_days{date})) {
            day.Skipped = true;
            return day;
        }
        // One division of exact integers, as ZoneOffsetDays does for a fixed zone.
        const double zone = day.Zone.SearchOffsetSeconds / 86400.0;
        TSunEvents events{};
        DayEvents(day.DayNumber, zone, place.Latitude, place.Longitude, events);
        for (std::size_t i = 0; i < EventKinds.size(); ++i) {
            day.Events[i] =
                SearchedEvent(events.*EventKinds[i].Field, day.Zone.SearchOffsetSeconds);
        }
        // The same call on the same sample time gives the altitude the noon scan kept as highest.
        day.HighestAltitude = SunAltitude(events.Noon, zone, place.Latitude, place.Longitude);
        // Polar day: the Sun rose before the date began and sets after it ends (either may lie
        // beyond the day-long scans around noon). Polar night: even the highest sample stays
        // below.
        const auto dayOffset = [&](double t) { return RoundToMilliseconds(t).Day - day.DayNumber; };
        day.PolarNight = day.HighestAltitude < SunriseAltitude;
        day.PolarDay = !day.PolarNight &&
                       (events.Sunrise == NoEvent || dayOffset(events.Sunrise) < 0) &&
                       (events.Sunset == NoEvent || dayOffset(events.Sunset) >= 1);
        return day;
    }

    // At the local day number in the offset in force, with that offset, as the day's search
    // evaluates it.
    TSunNow SunAt(const TPlace& place, sys_seconds instant) const override {
        TSunNow now;
        now.UtcOffsetSeconds = place.Zone.OffsetAt(instant);
        const sys_seconds local = instant + seconds{now.UtcOffsetSeconds};
        const sys_days date = floor<days>(local);
        const double dayNumber = DayNumberOfDate(year_month_day{date}) +
                                 static_cast<double>((local - date).count()) / 86400.0;
        const TSunPosition position =
            SunPosition(dayNumber, now.UtcOffsetSeconds / 86400.0, place.Latitude, place.Longitude);
        now.Altitude = position.Altitude;
        now.Azimuth = position.Azimuth;
        now.Phase = PhaseOf(position.Altitude);
        return now;
    }

  private:
    static constexpr TModelTraits WindowTraits{"window", false};
    const std::vector<double> NoAltitudes{};
};

} // namespace

std::shared_ptr<const TDayModel> WindowModel() {
    static const auto model = std::make_shared<const TWindowModel>();
    return model;
}

} // namespace daylit
