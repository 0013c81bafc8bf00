// One local calendar date's sun events in the almanac model: every event belongs to the date on
// which it falls, so consecutive dates neither lose nor repeat one.
#pragma once

#include "AlmanacSunPath.h"

namespace daylit::almanac {

// A period of the day from one crossing to another: the one that begins in the date, or if none
// does, the end of one that began before it; each NaN where it is not in the date.
struct TPeriod {
    double Start;
    double End;
    // The end in the date of a period that began on the date before (the same as End when the
    // date starts none), which a date that starts its own period would otherwise lose.
    double EarlierEnd;
};

struct TAlmanacDay {
    sky::TSpanTimes Noon; // upper transits
    sky::TSpanTimes AstronomicalDawn;
    sky::TSpanTimes NauticalDawn;
    sky::TSpanTimes CivilDawn;
    sky::TSpanTimes Sunrise;
    sky::TSpanTimes Sunset;
    sky::TSpanTimes CivilDusk;
    sky::TSpanTimes NauticalDusk;
    sky::TSpanTimes AstronomicalDusk;
    double NoonAltitude;   // degrees, at the first upper transit; NaN if none
    double LowestAltitude; // degrees, at the first lower transit; NaN if none
    // Golden hour: the Sun between -4 and +6 degrees; blue hour: between -6 and -4 degrees.
    TPeriod MorningBlueHour;
    TPeriod MorningGoldenHour;
    TPeriod EveningGoldenHour;
    TPeriod EveningBlueHour;
    // The time in the date (days) with the Sun's upper edge above the horizon: sunrise to sunset
    // on an ordinary day, the whole date in polar day and nothing in polar night.
    double DayLength;
    bool PolarDay;   // the Sun stays at or above the sunrise altitude all date
    bool PolarNight; // ... or below it all date
};

// The sunrise and sunset altitude of the disc's centre for an observer's height.
double SunriseAltitudeAt(double elevationMetres);

// The date's events over its span [from, to) in universal-time days from J2000.0.
TAlmanacDay AlmanacDay(const TSunPath& path, double elevationMetres);
// ... found by the root-finder alone, which the series search is held against.
TAlmanacDay AlmanacDay(const TRootFinderSunPath& path, double elevationMetres);

} // namespace daylit::almanac
