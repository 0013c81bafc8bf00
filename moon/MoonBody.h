// The Moon as a body for the span search (sky/SpanSearch.h): its upper limb and hour angle for
// one observer over one span, on the Chebyshev series of its place (TMoonSpanSeries) and on the
// full theory.
//
// Its rising altitude: the upper limb of the topocentric disc at the standard refraction below
// the observer's horizon, which lies lower by the dip for the observer's height. Its hour angle
// is the geocentric one: on the meridian the topocentric and the geocentric hour angle agree.
#pragma once

#include "Body.h"
#include "MoonSpanSeries.h"
#include "Observer.h"

namespace daylit::moon {

class TMoonBody final : public sky::TBody {
  public:
    // The span [from, to] in universal-time days from J2000.0, at most two days long.
    TMoonBody(double from, double to, const sky::TObserver& observer);

    double LimbHeight(double utDays) const override;
    double HourAngle(double utDays) const override;
    double SeriesLimbHeight(double utDays) const override;
    double SeriesHourAngle(double utDays) const override;
    TSample SeriesSample(double utDays) const override;

  private:
    TMoonSpanSeries series_;
    sky::TObserver observer_;
    double horizon_; // the upper limb's altitude at rising, degrees

    // On the series, unreduced.
    double UnreducedHourAngle(double utDays, const TMoonSpanSeries::TPlace& place) const;
    // On the series, at that unreduced hour angle.
    double LimbHeightAt(double hourAngle, const TMoonSpanSeries::TPlace& place) const;
};

} // namespace daylit::moon
