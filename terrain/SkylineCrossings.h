// A body rising over a skyline and dropping behind it: when a point of its disc (its upper limb
// for its visible rising and setting, its centre for whether its light reaches the observer)
// stands at the skyline's altitude at its own azimuth. Body-neutral: the body says where its
// centre stands, and the one span search (SpanSearch.h) finds the crossings.
#pragma once

#include "HorizonProfile.h"
#include "SpanSearch.h"

#include <functional>
#include <vector>

namespace daylit::terrain {

// A body's centre seen from the observer at an instant: the altitude without refraction and the
// azimuth, degrees, as the other events of the day read them.
struct TBodyPlace {
    double Altitude;
    double Azimuth; // east of true north
};
using TBodyPlaceAt = std::function<TBodyPlace(double utDays)>;

// The point `lift` degrees above the centre (the semidiameter for the upper limb, 0 for the
// centre) against the skyline, with the standard refraction (Refraction.h) lifting the centre:
// degrees above the skyline at the body's azimuth, negative behind it; more than two degrees from
// it, with the refraction estimated rather than solved.
double HeightOverSkyline(const TBodyPlace& place, double lift, const THorizonProfile& skyline);

// The longest step between two samples of the search, days; near the skyline the step is
// shortened further so that the body turns by half the narrowest gap between the skyline's
// samples at most, and no peak or notch hides whole between two samples.
inline constexpr double SkylineSampleStep = 10.0 / 1440.0;

// Every crossing of a span, in time order within each kind: a skyline of many peaks can give a
// date more than the two risings and settings a body has over a smooth horizon.
struct TSkylineCrossings {
    std::vector<double> Rises; // universal-time days from J2000.0
    std::vector<double> Sets;
    bool UpAtStart;
};

// Rise: the point clearing the skyline; Set: dropping behind it, over the span [from, to) in
// universal-time days from J2000.0, all of them. No transit is searched for: it is the body's
// own, whatever the skyline.
TSkylineCrossings SkylineCrossings(const TBodyPlaceAt& placeAt, double lift,
                                   const THorizonProfile& skyline, double from, double to);

// The first two of a kind, as a date's pair of events holds them (NaN where fewer).
sky::TSpanTimes FirstTwo(const std::vector<double>& times);

// The intervals in which the point stands above the skyline, from the crossings of the span: a
// start or end that lies outside the span is NaN. All of them, in time order.
struct TAboveSkyline {
    std::vector<double> Starts;
    std::vector<double> Ends;
    double Total; // days above the skyline in the span, over every interval
};
TAboveSkyline AboveSkyline(const TSkylineCrossings& crossings, double from, double to);

} // namespace daylit::terrain
