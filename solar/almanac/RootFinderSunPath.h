// The Sun's path over one span of universal time, for the almanac model, found by root-finding
// on the model itself: its transits, and the times at which it crosses a given altitude, each
// to a small fraction of a second. TSunPath (AlmanacSunPath.h) gives the same on series and
// leaves to this one the crossings it cannot settle; tests and benchmarks hold the two side by
// side.
//
// Between an upper transit (hour angle 0) and the next lower one (hour angle 180 degrees) the
// altitude falls, and between a lower transit and the next upper one it rises: so each such
// half-day holds at most one crossing of any altitude, bracketed by the transits. The Sun's
// declination moves the true extremes a few seconds away from the transits; only a crossing
// that grazes the extreme altitude to within that motion can be missed.
#pragma once

#include "SpanTimes.h"

#include <array>
#include <cstddef>

namespace daylit::almanac {

struct TTransit {
    double Time; // universal-time days from J2000.0
    bool Upper;
    double Altitude;    // degrees
    double Declination; // degrees
};

class TRootFinderSunPath {
  public:
    // The span [from, to) in universal-time days from J2000.0, at most two days long.
    TRootFinderSunPath(double from, double to, double latitude, double longitude);

    sky::TSpanTimes Crossings(double altitude, sky::TDirection direction) const;
    sky::TSpanTimes Transits(bool upper) const;
    // The transit's altitude for the first upper (or lower) transit in the span; NaN if none.
    double TransitAltitude(bool upper) const;
    double AltitudeAtStart() const { return startAltitude_; }
    double AltitudeAtEnd() const { return endAltitude_; }
    bool StartsAtOrAbove(double altitude) const { return startAltitude_ >= altitude; }
    bool EndsAtOrAbove(double altitude) const { return endAltitude_ >= altitude; }
    double Start() const { return from_; }
    double End() const { return to_; }

  private:
    double from_;
    double to_;
    double latitude_;
    double longitude_;
    double startAltitude_;
    double endAltitude_;
    // The transits from the last one before the span's start to the first one after its end.
    std::array<TTransit, 8> transits_{};
    std::size_t count_ = 0;

    double CrossingBetween(const TTransit& a, const TTransit& b, double altitude) const;
};

} // namespace daylit::almanac
