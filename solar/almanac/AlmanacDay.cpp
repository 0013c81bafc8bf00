#include "AlmanacDay.h"

#include "RisingAltitude.h"

#include <cmath>

namespace daylit::almanac {

namespace {

// The disc's centre at sunrise: the standard refraction and the Sun's mean semidiameter, rounded.
constexpr double StandardSunriseDepression = 0.833;
constexpr double CivilAltitude = -6.0;
constexpr double NauticalAltitude = -12.0;
constexpr double AstronomicalAltitude = -18.0;
constexpr double BlueGoldenBoundary = -4.0;
constexpr double GoldenHourTop = 6.0;

// From the first crossing of the start altitude in the date to the next crossing of the end
// altitude; a period that began on the date before has only its end.
TPeriod Period(const sky::TSpanTimes& starts, const sky::TSpanTimes& ends) {
    const double start = starts.First;
    if (std::isnan(start) || ends.First > start) {
        return {start, ends.First, std::isnan(start) ? ends.First : std::nan("")};
    }
    return {start, ends.Second > start ? ends.Second : std::nan(""), ends.First};
}

} // namespace

double SunriseAltitudeAt(double elevationMetres) {
    return sky::RisingAltitude(StandardSunriseDepression, elevationMetres);
}

namespace {

// The same for either search of the path.
template <class TPath> TAlmanacDay AlmanacDayOn(const TPath& path, double elevationMetres) {
    const double horizon = SunriseAltitudeAt(elevationMetres);
    const auto rising = [&](double altitude) {
        return path.Crossings(altitude, sky::TDirection::Rising);
    };
    const auto setting = [&](double altitude) {
        return path.Crossings(altitude, sky::TDirection::Setting);
    };
    TAlmanacDay day{};
    day.Noon = path.Transits(true);
    day.AstronomicalDawn = rising(AstronomicalAltitude);
    day.NauticalDawn = rising(NauticalAltitude);
    day.CivilDawn = rising(CivilAltitude);
    day.Sunrise = rising(horizon);
    day.Sunset = setting(horizon);
    day.CivilDusk = setting(CivilAltitude);
    day.NauticalDusk = setting(NauticalAltitude);
    day.AstronomicalDusk = setting(AstronomicalAltitude);
    day.NoonAltitude = path.TransitAltitude(true);
    day.LowestAltitude = path.TransitAltitude(false);
    // Each crossing once: the periods share their ends with each other and with the twilights.
    const sky::TSpanTimes blueGoldenRising = rising(BlueGoldenBoundary);
    const sky::TSpanTimes blueGoldenSetting = setting(BlueGoldenBoundary);
    const sky::TSpanTimes goldenTopRising = rising(GoldenHourTop);
    const sky::TSpanTimes goldenTopSetting = setting(GoldenHourTop);
    day.MorningBlueHour = Period(day.CivilDawn, blueGoldenRising);
    day.MorningGoldenHour = Period(blueGoldenRising, goldenTopRising);
    day.EveningGoldenHour = Period(goldenTopSetting, blueGoldenSetting);
    day.EveningBlueHour = Period(blueGoldenSetting, day.CivilDusk);

    // Rises and sets alternate, so the time up is the sum of each set less each rise, with the
    // date's ends standing in for a rise before it starts and a set after it ends.
    const bool upAtStart = path.StartsAtOrAbove(horizon);
    const bool upAtEnd = path.EndsAtOrAbove(horizon);
    double up = (upAtEnd ? path.End() : 0.0) - (upAtStart ? path.Start() : 0.0);
    bool anyCrossing = false;
    for (const double t : {day.Sunset.First, day.Sunset.Second}) {
        if (!std::isnan(t)) {
            up += t;
            anyCrossing = true;
        }
    }
    for (const double t : {day.Sunrise.First, day.Sunrise.Second}) {
        if (!std::isnan(t)) {
            up -= t;
            anyCrossing = true;
        }
    }
    day.DayLength = up;
    day.PolarDay = !anyCrossing && upAtStart;
    day.PolarNight = !anyCrossing && !upAtStart;
    return day;
}

} // namespace

TAlmanacDay AlmanacDay(const TSunPath& path, double elevationMetres) {
    return AlmanacDayOn(path, elevationMetres);
}

TAlmanacDay AlmanacDay(const TRootFinderSunPath& path, double elevationMetres) {
    return AlmanacDayOn(path, elevationMetres);
}

} // namespace daylit::almanac
