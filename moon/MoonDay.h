// One local date's moonrise, moonset and upper transit over its span of universal time, found
// by the one span search (sky/SpanSearch.h) on the Moon as a body (MoonBody.h).
#pragma once

#include "Observer.h"
#include "SpanSearch.h"

namespace daylit::moon {

// Rise and Set are the moonrise and the moonset.
using TMoonDay = sky::TRiseSetTransit;

// The altitude of the disc's centre at moonrise and moonset, in degrees, for a topocentric
// semidiameter and an observer's height.
double MoonriseAltitude(double semidiameter, double elevationMetres);

// The span [from, to) in universal-time days from J2000.0, at most two days long.
TMoonDay MoonDay(double from, double to, const sky::TObserver& observer);

} // namespace daylit::moon
