// A body on the sky as the span search (SpanSearch.h) sees it: set up for one observer over one
// span of universal time, it tells where its upper limb stands and its hour angle at an instant.
// A new body implements this on its own theory of motion and gets its rising, setting and
// transit from the one search.
//
// Times are universal-time days from J2000.0.
#pragma once

namespace daylit::sky {

class TBody {
  public:
    virtual ~TBody() = default;

    // The altitude of the upper limb above the altitude at which it rises and sets for the
    // observer (refraction at the horizon and the dip, see RisingAltitude.h), in degrees: its
    // apparent topocentric place on the body's full theory, plus its semidiameter.
    virtual double LimbHeight(double utDays) const = 0;
    // The local hour angle of its centre in degrees, -180 to 180, on the full theory.
    virtual double HourAngle(double utDays) const = 0;

    // The same from a series over the span, where the body has one that pays: cheaper, and
    // close enough to the full theory that one Newton step on it finishes a root. A body
    // without one answers on its full theory.
    virtual double SeriesLimbHeight(double utDays) const { return LimbHeight(utDays); }
    virtual double SeriesHourAngle(double utDays) const { return HourAngle(utDays); }

    struct TSample {
        double LimbHeight;
        double HourAngle;
    };
    // Both at once, for the search's hourly samples: a body that gets both from one evaluation
    // of its series overrides this and saves the second.
    virtual TSample SeriesSample(double utDays) const {
        return {SeriesLimbHeight(utDays), SeriesHourAngle(utDays)};
    }
};

} // namespace daylit::sky
