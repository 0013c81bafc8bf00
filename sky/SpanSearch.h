// One search for any body's rising, setting and upper transit over a span of universal time,
// with the span convention of every day in the program: an event belongs to the span
// [from, to) in which it falls, so consecutive dates neither lose nor repeat one.
//
// Rising and setting: the upper limb crossing the altitude the body gives (TBody::LimbHeight
// crossing 0). The transit: the body on the upper meridian (hour angle 0).
//
// The search runs on the body's series (TBody::SeriesLimbHeight and SeriesHourAngle), sampled
// every hour; each time found is then refined by one Newton step on the full theory. Between
// two samples an hour apart a body's altitude bends by at most about half a degree from the
// chord (its second derivative near the horizon stays below 4 degrees per hour squared: the
// Earth turns 15 degrees an hour, and of the bodies the Moon's own motion, the fastest, adds
// less than one), so two crossings can only hide between samples that both lie within that
// margin of the threshold: such a pair of samples is searched for the extreme between them,
// which finds the grazing days.
#pragma once

#include "Body.h"
#include "SpanTimes.h"

namespace daylit::sky {

struct TRiseSetTransit {
    TSpanTimes Rise; // universal-time days from J2000.0, NaN where none
    TSpanTimes Set;
    TSpanTimes Transit;
    bool AlwaysUp;   // neither rises nor sets, and up at the span's start
    bool AlwaysDown; // neither rises nor sets, and down
};

// The hour between samples, which a body's own smooth path allows.
inline constexpr double HourlySamples = 1.0 / 24.0;

// The span [from, to) in universal-time days from J2000.0, over which the body is set up. A
// threshold that is not smooth (a skyline's ridges and peaks) asks for samples closer than an
// hour: `longestStep` days apart at most. Throws std::invalid_argument for an empty or
// non-finite span.
TRiseSetTransit RiseSetTransit(const TBody& body, double from, double to,
                               double longestStep = HourlySamples);

} // namespace daylit::sky
