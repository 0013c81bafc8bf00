// The Moon as a body of the day: its rising, transit and setting on each local date, and its
// illumination and phase at the date's local noon, as values after the Sun's.
#include "BodyModel.h"

#include "MoonDay.h"
#include "MoonPhase.h"
#include "MoonSky.h"
#include "Observer.h"

#include <cmath>
#include <string>
#include <utility>

namespace daylit {

using namespace std::chrono;

namespace {

// The order is shared with AppendValues, which gives one value per row by position and reads the
// angle kinds of rows 0 to 2. A row added, moved or removed here needs the same change there.
const std::vector<TValueColumn> MoonColumns = {
    {TValueKind::Event, "moonrise", "Moonrise", "m.rise", 0, TValueRole::Rise,
     TEventAngle::Azimuth},
    {TValueKind::Event, "moon_transit", "Moon transit", "transit", 0, TValueRole::None,
     TEventAngle::Altitude},
    {TValueKind::Event, "moonset", "Moonset", "m.set", 0, TValueRole::Set, TEventAngle::Azimuth},
    {TValueKind::Number, "moon_illumination", "", "", 3, TValueRole::Illumination},
    {TValueKind::Number, "moon_phase", "", "", 3, TValueRole::None},
    {TValueKind::Text, "moon_phase_name", "", "", 0, TValueRole::None},
    {TValueKind::Text, "", "Illumination", "", 0, TValueRole::None},
    {TValueKind::Flag, "moon_always_up", "", "", 0, TValueRole::AlwaysUp},
    {TValueKind::Flag, "moon_always_down", "", "", 0, TValueRole::None},
};

// "43% Waxing Crescent": the lit fraction to the whole percent, then the phase's name.
std::string IlluminationText(const moon::TMoonIllumination& illumination) {
    // Rounded to the nearest whole percent, so 0.426 gives "43%" and 0.996 already gives "100%"
    // before the disc is fully lit.
    return std::to_string(static_cast<int>(std::lround(illumination.Fraction * 100.0))) + "% " +
           std::string(moon::MoonPhaseName(illumination.Phase));
}

// One object serves both as the source of daily values and as the body in the sky. Sky() hands out
// a plain pointer to it, valid only while the shared pointer in the wrapping model keeps the
// object alive.
class TMoonDayBody final : public TDayBody, public TSkyBody {
  public:
    explicit TMoonDayBody(double elevationMetres) : ElevationMetres(elevationMetres) {}

    std::string_view Description() const override { return "the Moon"; }
    const std::vector<TValueColumn>& Columns() const override { return MoonColumns; }
    const TSkyBody* Sky() const override { return this; }

    void AppendValues(const TPlace& place, const TDayRecord& day, const TDateSpan& span,
                      std::vector<TDayValue>& values) const override {
        const sky::TObserver observer = ObserverAt(place);
        const moon::TMoonDay m = moon::MoonDay(span.From, span.To, observer);
        // An event with the Moon's topocentric direction at its instant, on the full theory.
        const auto seen = [&](double ut, TEventAngle angle) {
            TEventSlot slot = SpanEvent(day, span, ut);
            // The position is computed only for an event that exists; an empty slot stays empty
            // and costs nothing more.
            if (slot) {
                const sky::THorizontalPlace moonPlace = moon::MoonSky(ut, observer).Horizontal;
                slot->Angle =
                    angle == TEventAngle::Altitude ? moonPlace.Altitude : moonPlace.Azimuth;
            }
            return slot;
        };
        // A date can hold two events of one kind: the Moon comes round about every 24 h 50 min on
        // average, so a 25-hour date can have a transit near each end. Second carries the later
        // one through to the record.
        const auto events = [&](const sky::TSpanTimes& times, TEventAngle angle) {
            return TEventPair{seen(times.First, angle), seen(times.Second, angle)};
        };
        // Taken at 12:00 on the date's own clocks, not at any of the events: in a zone two hours
        // ahead of universal time that is 10:00 UT. At uses the instant asked for, so its figures
        // can differ from the record's for the same date.
        const moon::TMoonIllumination illumination =
            moon::MoonIllumination(UtDaysAtLocalTime(day.Date, day.Zone, hours{12}));
        // Nine values for the nine rows of MoonColumns, put after whatever the record already
        // holds.
        values.insert(values.end(),
                      {events(m.Rise, MoonColumns[0].Angle),
                       events(m.Transit, MoonColumns[1].Angle), events(m.Set, MoonColumns[2].Angle),
                       illumination.Fraction, illumination.Phase,
                       std::string(moon::MoonPhaseName(illumination.Phase)),
                       IlluminationText(illumination), m.AlwaysUp, m.AlwaysDown});
    }

    std::string_view Name() const override { return MoonBodyName; }

    TBodyNow At(const TPlace& place, sys_seconds instant) const override {
        const double utDays = UtDaysOfInstant(instant);
        const moon::TMoonSky moonSky = moon::MoonSky(utDays, ObserverAt(place));
        const moon::TMoonIllumination illumination = moon::MoonIllumination(utDays);
        // The last field compares the centre's altitude with a limit worked out from the Moon's
        // semidiameter at this instant and the observer's height, so the limit is not a constant.
        // A Moon exactly at the limit counts as down.
        return {moonSky.Horizontal.Altitude,
                moonSky.Horizontal.Azimuth,
                illumination.Fraction,
                illumination.Phase,
                moon::MoonPhaseName(illumination.Phase),
                IlluminationText(illumination),
                moonSky.Horizontal.Altitude >
                    moon::MoonriseAltitude(moonSky.Semidiameter, ElevationMetres)};
    }

  private:
    // Shared by AppendValues and At, so that the day's events and the present position are worked
    // out for the same observer, height included.
    sky::TObserver ObserverAt(const TPlace& place) const {
        return sky::Observer(place.Latitude, place.Longitude, ElevationMetres);
    }

    double ElevationMetres;
};

} // namespace

const std::vector<TValueColumn>& MoonValueColumns() {
    return MoonColumns;
}

std::shared_ptr<const TDayModel> WithMoon(std::shared_ptr<const TDayModel> sun,
                                          double elevationMetres) {
    return WithBody(std::move(sun), std::make_shared<const TMoonDayBody>(elevationMetres));
}

} // namespace daylit
