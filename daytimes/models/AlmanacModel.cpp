// The almanac Sun behind the day-model interface: each local date searched over its own span of
// universal time, so that every event belongs to the date on which it falls.
#include "DayModel.h"

#include "AlmanacDay.h"
#include "AlmanacSun.h"
#include "DS03SUN.h"
#include "DateSpan.h"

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
        TDayRecord day = NewDay(place, date);
        const TDateSpan span = DateSpan(date, day.Zone);
        if (span.Skipped()) {
            day.Skipped = true;
            return day;
        }
        const almanac::TSunPath path(span.From, span.To, place.Latitude, place.Longitude);
        const almanac::TAlmanacDay a = almanac::AlmanacDay(path, ElevationMetres);
        const auto event = [&](double ut) { return SpanEvent(day, span, ut); };

        TSunDetails details;
        const almanac::TSpanTimes* const times[] = {
            &a.AstronomicalDawn, &a.NauticalDawn, &a.CivilDawn,    &a.Sunrise,         &a.Noon,
            &a.Sunset,           &a.CivilDusk,    &a.NauticalDusk, &a.AstronomicalDusk};
        for (std::size_t i = 0; i < EventKinds.size(); ++i) {
            day.Events[i] = event(times[i]->First);
            details.Also[i] = event(times[i]->Second);
        }
        const auto period = [&](const almanac::TPeriod& p) {
            return TDayPeriod{event(p.Start), event(p.End), event(p.EarlierEnd)};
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
                  event(path.Crossings(altitude, almanac::TDirection::Setting).First),
                  {}}});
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
        const auto sun =
            almanac::SunHorizontal(UtDaysOfInstant(instant), place.Latitude, place.Longitude);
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
