// The Sun's path over one span of universal time, for the almanac model: its transits, and
// the times at which it crosses a given altitude, found on the Sun's series (AlmanacSunSeries.h)
// rather than on the model itself.
//
// Between an upper transit (hour angle 0) and the next lower one (hour angle 180 degrees) the
// altitude falls, and between a lower transit and the next upper one it rises, but for the few
// seconds by which the Sun's declination moves the true turns away from the transits: so each
// such half-day holds at most one crossing of any altitude, bracketed by the transits, unless
// the altitude comes within the turns' reach of a transit's. Such crossings, and every one near
// the poles, where the turns lie hours from the transits or nowhere, go to the root-finder,
// which splits the span at the turns.
//
// The answers are the root-finder's (RootFinderSunPath.h) to within a millisecond or two: the
// series hold the hour angle and the declination to AlmanacSeriesError, each root is solved on
// them to well below that, and every decision the root-finder takes (which transits lie in the
// span, whether a half-day crosses an altitude) is taken the same way. Where a decision lies
// too close to call on the series, or a root is too flat to place within a millisecond (grazing
// crossings, the last tenth of a degree at the poles), the path asks the root-finder itself.
#pragma once

#include "AlmanacSunSeries.h"
#include "RootFinderSunPath.h"
#include "SpanTimes.h"

#include <array>
#include <cstddef>
#include <optional>

namespace daylit::almanac {

class TSunPath {
  public:
    // The span [from, to) in universal-time days from J2000.0, at most two days long; builds
    // the series for it.
    TSunPath(double from, double to, double latitude, double longitude);
    // The same on series built beforehand (for many places over the same span of dates): the
    // span widened by AlmanacSeriesMargin each side must lie within the series' own.
    TSunPath(const TAlmanacSunSeries& series, double from, double to, double latitude,
             double longitude);

    sky::TSpanTimes Crossings(double altitude, sky::TDirection direction) const;
    sky::TSpanTimes Transits(bool upper) const;
    // The transit's altitude for the first upper (or lower) transit in the span; NaN if none.
    double TransitAltitude(bool upper) const;
    double AltitudeAtStart() const;
    // Where the Sun's centre stands at an instant of the span, seen from the surface without
    // refraction: on the series, as the events are found (on the model itself where they are).
    double Altitude(double utDays) const;
    double Azimuth(double utDays) const; // degrees east of north, 0 to 360
    double AltitudeAtEnd() const;
    // Whether the Sun stands at or above the altitude at the span's start (end), decided as the
    // root-finder decides its crossings.
    bool StartsAtOrAbove(double altitude) const;
    bool EndsAtOrAbove(double altitude) const;
    double Start() const { return from_; }
    double End() const { return to_; }

  private:
    struct TSeriesTransit {
        double Time;      // universal-time days from J2000.0
        double HourAngle; // radians, a whole number of half turns
        bool Upper;
        double Altitude; // degrees
    };

    TAlmanacJet sinDeclination_;
    TAlmanacJet cosDeclination_;
    TAlmanacJet hourAngle_; // local, radians
    double center_;
    double from_;
    double to_;
    double latitude_;
    double longitude_;
    double sinLatitude_;
    double cosLatitude_;
    double startAltitude_;
    double endAltitude_;
    // How far (degrees) the altitude's turns may lie beyond the transits' altitudes.
    double turnReach_ = 0.0;
    // The transits from the last one before the span's start to the first one at or after its
    // end.
    std::array<TSeriesTransit, 8> transits_{};
    std::size_t count_ = 0;
    // Set when the series cannot settle the span's transits: every answer comes from the
    // root-finder.
    bool rootFinderOnly_ = false;
    // Built when first needed, which for most places is never.
    mutable std::optional<TRootFinderSunPath> rootFinder_;
    // The crossings found on the series, with the hour angle each was solved for: an event's
    // azimuth turns that angle's sine and cosine by the little left between them rather than
    // taking its own. The latest ones, in the order found, which is the order events ask.
    struct TFoundCrossing {
        double Time;
        double UpperHourAngle; // of the upper transit it lies beside
        double FromUpper;      // the solved hour angle, from that transit
        double CosFromUpper;
        double SinFromUpper;
    };
    // Left unset: only the first foundCount_ are read.
    mutable std::array<TFoundCrossing, 16> found_;
    mutable std::size_t foundCount_ = 0;
    mutable std::size_t nextFound_ = 0;

    double TurnReach() const;
    void FindTransits();
    double AltitudeAt(double x) const;
    const TRootFinderSunPath& RootFinder() const;
    // The crossing in the half-day after transit `a`; false if the series cannot place it.
    bool CrossingAfter(std::size_t a, double sinTarget, double& time) const;
    const TFoundCrossing* FoundCrossing(double time) const;
};

} // namespace daylit::almanac
