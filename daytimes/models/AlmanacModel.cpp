// The almanac Sun behind the day-model interface: each local date searched over its own span of
// universal time, so that every event belongs to the date on which it falls.
#include "DayModel.h"

#include "AlmanacDay.h"
#include "AlmanacSun.h"
#include "AlmanacSunSeries.h"
#include "DS03SUN.h"
#include "DateSpan.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <utility>

namespace daylit {

using namespace std::chrono;

namespace {

// The Sun's series hold for every place: one built for a date serves the date in any zone from
// 14 hours behind universal time to 14 ahead, a day of up to 25 hours included.
constexpr double DateSeriesBefore = 14.0 / 24.0;
constexpr double DateSeriesAfter = 38.0 / 24.0;
constexpr std::size_t SeriesSlots = 4096;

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
        const almanac::TSunPath path = DatePath(span, place);
        const almanac::TAlmanacDay a = almanac::AlmanacDay(path, ElevationMetres);
        const auto event = [&](double ut) { return SpanEvent(day, span, ut); };
        // An event that carries the Sun's direction at its instant.
        const auto seen = [&](double ut, TEventAngle angle) {
            TEventSlot slot = event(ut);
            if (slot) {
                slot->Angle = angle == TEventAngle::Altitude ? path.Altitude(ut) : path.Azimuth(ut);
            }
            return slot;
        };

        TSunDetails details;
        const sky::TSpanTimes* const times[] = {
            &a.AstronomicalDawn, &a.NauticalDawn, &a.CivilDawn,    &a.Sunrise,         &a.Noon,
            &a.Sunset,           &a.CivilDusk,    &a.NauticalDusk, &a.AstronomicalDusk};
        for (std::size_t i = 0; i < EventKinds.size(); ++i) {
            day.Events[i] = seen(times[i]->First, EventKinds[i].Angle);
            details.Also[i] = seen(times[i]->Second, EventKinds[i].Angle);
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
                 {seen(path.Crossings(altitude, sky::TDirection::Rising).First,
                       TEventAngle::Azimuth),
                  seen(path.Crossings(altitude, sky::TDirection::Setting).First,
                       TEventAngle::Azimuth),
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
    struct TKeptSeries {
        TKeptSeries(long long date, const almanac::TAlmanacSunSeries& series)
            : Date(date), Series(series) {}
        long long Date;
        almanac::TAlmanacSunSeries Series;
    };

    // The series of the date that starts at dateStart (universal-time days), built once a date
    // for every place: a list of places asks for every date once a place. The workers share the
    // table and look in it without a lock, as they do for every date: each slot is filled once
    // and then only read, until the model goes. A date whose slot another date holds (a range of
    // more dates than the table has slots) builds its own series.
    almanac::TAlmanacSunSeries DateSeries(double dateStart) const {
        const auto key = static_cast<long long>(std::floor(dateStart));
        std::atomic<const TKeptSeries*>& slot =
            SeriesKept[static_cast<std::size_t>(key) % SeriesKept.size()];
        if (const TKeptSeries* kept = slot.load(std::memory_order_acquire)) {
            if (kept->Date == key) {
                return kept->Series;
            }
            return DateSeriesFrom(dateStart);
        }
        auto built = std::make_unique<const TKeptSeries>(key, DateSeriesFrom(dateStart));
        const almanac::TAlmanacSunSeries series = built->Series;
        const std::lock_guard<std::mutex> lock(KeepLock);
        const TKeptSeries* expected = nullptr;
        if (slot.compare_exchange_strong(expected, built.get(), std::memory_order_release,
                                         std::memory_order_relaxed)) {
            Kept.push_back(std::move(built));
        }
        return series;
    }

    static almanac::TAlmanacSunSeries DateSeriesFrom(double dateStart) {
        return {dateStart - DateSeriesBefore, dateStart + DateSeriesAfter};
    }

    // The Sun's path over the date's span: on the date's series where the span lies within
    // them (local mean times of more than 14 hours do not).
    almanac::TSunPath DatePath(const TDateSpan& span, const TPlace& place) const {
        const almanac::TAlmanacSunSeries series = DateSeries(span.DateStart);
        if (span.From >= series.From() && span.To <= series.To()) {
            return {series, span.From, span.To, place.Latitude, place.Longitude};
        }
        return {span.From, span.To, place.Latitude, place.Longitude};
    }

    static constexpr TModelTraits AlmanacTraits{"almanac", true};
    double ElevationMetres;
    std::vector<double> ExtraAltitudes;
    mutable std::array<std::atomic<const TKeptSeries*>, SeriesSlots> SeriesKept{};
    mutable std::mutex KeepLock; // over Kept, which owns what the slots point to
    mutable std::vector<std::unique_ptr<const TKeptSeries>> Kept;
};

} // namespace

std::shared_ptr<const TDayModel> AlmanacModel(double elevationMetres,
                                              std::vector<double> altitudes) {
    return std::make_shared<const TAlmanacModel>(elevationMetres, std::move(altitudes));
}

} // namespace daylit
