// One local date's moonrise, moonset and upper transit over its span of universal time, with
// the same span convention as the almanac Sun's day: an event belongs to the span [from, to)
// in which it falls, so consecutive dates neither lose nor repeat one.
//
// Moonrise and moonset: the upper limb of the topocentric disc at -34 arcminutes (the standard
// refraction at the horizon) below the observer's horizon, which lies lower by the dip for the
// observer's height. The transit: the Moon on the upper meridian (hour angle 0, where the
// topocentric and the geocentric hour angle agree).
//
// The search runs on the Chebyshev series of the Moon's place (TMoonSpanSeries), sampled every
// hour; each time found is then refined by one Newton step on the full theory. Between two
// samples an hour apart the Moon's altitude bends by at most about half a degree from the chord
// (its second derivative near the horizon stays below 4 degrees per hour squared: the Earth
// turns 15 degrees an hour and the Moon's own motion adds less than one), so two crossings can
// only hide between samples that both lie within that margin of the threshold: such a pair of
// samples is searched for the extreme between them.
#pragma once

#include "AlmanacSunPath.h"
#include "Topocentric.h"

namespace daylit::moon {

struct TMoonDay {
    almanac::TSpanTimes Moonrise; // universal-time days from J2000.0, NaN where none
    almanac::TSpanTimes Moonset;
    almanac::TSpanTimes Transit;
    bool AlwaysUp;   // neither rises nor sets, and up at the span's start
    bool AlwaysDown; // neither rises nor sets, and down
};

// The altitude of the disc's centre at moonrise and moonset, in degrees, for a topocentric
// semidiameter and an observer's height.
double MoonriseAltitude(double semidiameter, double elevationMetres);

// The span [from, to) in universal-time days from J2000.0, at most two days long.
TMoonDay MoonDay(double from, double to, const TObserver& observer);

} // namespace daylit::moon
