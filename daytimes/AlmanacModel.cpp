// The almanac Sun behind the day-model interface: each local date searched over its own span of
// universal time, so that every event belongs to the date on which it falls.
#include "DayModel.h"

#include "AlmanacDay.h"
#include "AlmanacSun.h"
#include "CalendarDay.h"
#include "DS03SUN.h"
#include "LocalDateStart.h"
#include "RootFinderSunPath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace daylit {

using namespace std::chrono;

namespace {

class TAlmanacModel final : public TDayModel {
  public:
    TAlmanacModel(double elevationMetres, std::vector<double> altitudes)
        : ElevationMetres(elevationMetres), ExtraAltitudes(std::move(altitudes)) {}

    const TModelTraits& Traits() const override { return AlmanacTraits; }
    const std::vector<double>& Altitudes() const override { return ExtraAltitudes; }

    TDayRecord Day(const TPlace& place, year_month_day date) const override {
        TDayRecord day;
        day.Date = date;
        day.Model = &AlmanacTraits;
        day.DayNumber = DayNumberOfDate(date);
        day.Zone = place.Zone.DayZone(date);
        // The date's span runs from its first instant on the clocks in force to the next date's
        // (23 or 25 hours on a date the clocks change), in universal-time days. A date the
        // clocks skip has no span and no events.
        const double dateStart = almanac::UtDaysOfDate(date);
        const auto start = [&](sys_days localDate) {
            const auto offset =
                sys_seconds{localDate} - LocalDateStart(day.Zone.InForce, localDate);
            return dateStart + double((localDate - sys_days{date}).count()) -
                   static_cast<int>(offset.count()) / 86400.0;
        };
        const double from = start(sys_days{date});
        const double to = start(sys_days{date} + days{1});
        if (!(to > from)) {
            day.Skipped = true;
            return day;
        }
        // The root-finder's path: the path on the day's series (almanac::TSunPath) is faster and
        // as accurate, but moves a rare time by a second in the rounding, which this model's
        // outputs do not yet take.
        const almanac::TRootFinderSunPath path(from, to, place.Latitude, place.Longitude);
        const almanac::TAlmanacDay a = almanac::AlmanacDay(path, ElevationMetres);
        // Each instant by way of a day number on the clock the date is searched with, the one
        // rounding every event of either model takes.
        const double searchOffset = day.Zone.SearchOffset / 86400.0;
        const auto event = [&](double ut) {
            return SearchedEvent(std::isnan(ut) ? NoEvent
                                                : day.DayNumber + (ut - dateStart) + searchOffset,
                                 day.Zone.SearchOffset);
        };

        TSunDetails details;
        const almanac::TSpanTimes* const times[] = {
            &a.AstronomicalDawn, &a.NauticalDawn, &a.CivilDawn,    &a.Sunrise,         &a.Noon,
            &a.Sunset,           &a.CivilDusk,    &a.NauticalDusk, &a.AstronomicalDusk};
        for (std::size_t i = 0; i < EventKinds.size(); ++i) {
            day.Events[i] = event(times[i]->First);
            details.Also[i] = event(times[i]->Second);
        }
        const auto period = [&](const almanac::TPeriod& p) {
            return TDayPeriod{event(p.Start), event(p.End)};
        };
        details.MorningBlueHour = period(a.MorningBlueHour);
        details.MorningGoldenHour = period(a.MorningGoldenHour);
        details.EveningGoldenHour = period(a.EveningGoldenHour);
        details.EveningBlueHour = period(a.EveningBlueHour);
        details.NoonAltitude = a.NoonAltitude;
        details.LowestAltitude = a.LowestAltitude;
        details.DayLength = a.DayLength;
        for (const double altitude : ExtraAltitudes) {
            details.AltitudeCrossings.push_back(
                {altitude,
                 {event(path.Crossings(altitude, almanac::TDirection::Rising).First),
                  event(path.Crossings(altitude, almanac::TDirection::Setting).First)}});
        }
        // Without an upper transit in the date (a short date can miss it), the highest point of
        // the date lies at one of its ends.
        day.HighestAltitude = std::isnan(a.NoonAltitude)
                                  ? std::max(path.AltitudeAtStart(), path.AltitudeAtEnd())
                                  : a.NoonAltitude;
        day.PolarDay = a.PolarDay;
        day.PolarNight = a.PolarNight;
        day.Details = std::move(details);
        return day;
    }

    // At universal time, with day from the sunrise altitude for the observer's height.
    TSunNow SunAt(const TPlace& place, sys_seconds instant) const override {
        TSunNow now;
        now.UtcOffsetSeconds = place.Zone.OffsetAt(instant);
        const sys_days utcDate = floor<days>(instant);
        const double utDays = almanac::UtDaysOfDate(year_month_day{utcDate}) +
                              static_cast<double>((instant - utcDate).count()) / 86400.0;
        const auto sun = almanac::SunHorizontal(utDays, place.Latitude, place.Longitude);
        now.Altitude = sun.Altitude;
        now.Azimuth = sun.Azimuth;
        // Below the sunrise altitude, the twilights at their fixed altitudes.
        const double sunrise = almanac::SunriseAltitudeAt(ElevationMetres);
        now.Phase =
            sun.Altitude >= sunrise ? TPhase::Day : PhaseOf(std::min(sun.Altitude, CivilAltitude));
        return now;
    }

  private:
    static constexpr TModelTraits AlmanacTraits{"almanac", true, true, true, true};
    double ElevationMetres;
    std::vector<double> ExtraAltitudes;
};

} // namespace

std::shared_ptr<const TDayModel> AlmanacModel(double elevationMetres,
                                              std::vector<double> altitudes) {
    return std::make_shared<const TAlmanacModel>(elevationMetres, std::move(altitudes));
}

} // namespace daylit
