#include "MoonModel.h"

#include "DateSpan.h"
#include "MoonDay.h"
#include "MoonPhase.h"
#include "MoonSky.h"
#include "Observer.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace daylit {

using namespace std::chrono;

namespace {

const std::vector<TValueColumn> MoonColumns = {
    {TValueKind::Event, "moonrise", "Moonrise", "m.rise", 0},
    {TValueKind::Event, "moon_transit", "Moon transit", "transit", 0},
    {TValueKind::Event, "moonset", "Moonset", "m.set", 0},
    {TValueKind::Number, "moon_illumination", "", "", 3},
    {TValueKind::Number, "moon_phase", "", "", 3},
    {TValueKind::Text, "moon_phase_name", "", "", 0},
    {TValueKind::Text, "", "Illumination", "", 0},
    {TValueKind::Flag, "moon_always_up", "", "", 0},
    {TValueKind::Flag, "moon_always_down", "", "", 0},
};

// "43% Waxing Crescent": the lit fraction to the whole percent, then the phase's name.
std::string IlluminationText(const moon::TMoonIllumination& illumination) {
    return std::to_string(static_cast<int>(std::lround(illumination.Fraction * 100.0))) + "% " +
           std::string(moon::PhaseName(illumination.Phase));
}

class TMoonModel final : public TDayModel {
  public:
    TMoonModel(std::shared_ptr<const TDayModel> sun, double elevationMetres)
        : Sun(std::move(sun)), ElevationMetres(elevationMetres) {
        if (!Sun->Traits().SearchesWholeDate) {
            throw std::invalid_argument("the Moon needs a model that searches each whole date");
        }
        Columns = Sun->ValueColumns();
        Columns.insert(Columns.end(), MoonColumns.begin(), MoonColumns.end());
    }

    const TModelTraits& Traits() const override { return Sun->Traits(); }
    const std::vector<double>& Altitudes() const override { return Sun->Altitudes(); }
    const std::vector<TValueColumn>& ValueColumns() const override { return Columns; }

    TDayRecord Day(const TPlace& place, year_month_day date) const override {
        TDayRecord day = Sun->Day(place, date);
        if (day.Skipped) {
            return day;
        }
        const TDateSpan span = DateSpan(date, day.Zone);
        const moon::TMoonDay m = moon::MoonDay(span.From, span.To, ObserverAt(place));
        const auto events = [&](const sky::TSpanTimes& times) {
            return TEventPair{SpanEvent(day, span, times.First),
                              SpanEvent(day, span, times.Second)};
        };
        const moon::TMoonIllumination illumination =
            moon::MoonIllumination(UtDaysAtLocalTime(date, day.Zone, hours{12}));
        day.Values.insert(day.Values.end(),
                          {events(m.Rise), events(m.Transit), events(m.Set), illumination.Fraction,
                           illumination.Phase, std::string(moon::PhaseName(illumination.Phase)),
                           IlluminationText(illumination), m.AlwaysUp, m.AlwaysDown});
        return day;
    }

    TSunNow SunAt(const TPlace& place, sys_seconds instant) const override {
        return Sun->SunAt(place, instant);
    }

    TMoonNow MoonAt(const TPlace& place, sys_seconds instant) const {
        const double utDays = UtDaysOfInstant(instant);
        const moon::TMoonSky sky = moon::MoonSky(utDays, ObserverAt(place));
        const moon::TMoonIllumination illumination = moon::MoonIllumination(utDays);
        return {sky.Horizontal.Altitude,
                sky.Horizontal.Azimuth,
                illumination.Fraction,
                illumination.Phase,
                moon::PhaseName(illumination.Phase),
                IlluminationText(illumination),
                sky.Horizontal.Altitude >
                    moon::MoonriseAltitude(sky.Semidiameter, ElevationMetres)};
    }

  private:
    sky::TObserver ObserverAt(const TPlace& place) const {
        return sky::Observer(place.Latitude, place.Longitude, ElevationMetres);
    }

    std::shared_ptr<const TDayModel> Sun;
    double ElevationMetres;
    std::vector<TValueColumn> Columns;
};

} // namespace

const std::vector<TValueColumn>& MoonValueColumns() {
    return MoonColumns;
}

std::shared_ptr<const TDayModel> WithMoon(std::shared_ptr<const TDayModel> sun,
                                          double elevationMetres) {
    return std::make_shared<const TMoonModel>(std::move(sun), elevationMetres);
}

std::optional<TMoonNow> MoonAt(const TDayModel& model, const TPlace& place, sys_seconds instant) {
    const auto* const moonModel = dynamic_cast<const TMoonModel*>(&model);
    if (moonModel == nullptr) {
        return std::nullopt;
    }
    return moonModel->MoonAt(place, instant);
}

} // namespace daylit
