// The Sun's path over one span of universal time, for the almanac model: its transits, and
// the times at which it crosses a given altitude, each found to a small fraction of a second.
//
// Between an upper transit (hour angle 0) and the next lower one (hour angle 180 degrees) the
// altitude falls, and between a lower transit and the next upper one it rises: so each such
// half-day holds at most one crossing of any altitude, bracketed by the transits. The Sun's
// declination moves the true extremes a few seconds away from the transits; only a crossing
// that grazes the extreme altitude to within that motion can be missed.
#pragma once

#include <array>
#include <cstddef>

namespace daylit::almanac {

enum class TDirection { Rising, Setting };

// Up to two times in the span, earliest first; a missing one is NaN.
struct TSpanTimes {
    double First;
    double Second;
};

struct TTransit {
    double Time; // universal-time days from J2000.0
    bool Upper;
    double Altitude;    // degrees
    double Declination; // degrees
};

class TSunPath {
  public:
    // The span [from, to) in universal-time days from J2000.0, at most two days long.
    TSunPath(double from, double to, double latitude, double longitude);

    TSpanTimes Crossings(double altitude, TDirection direction) const;
    TSpanTimes Transits(bool upper) const;
    // The transit's altitude for the first upper (or lower) transit in the span; NaN if none.
    double TransitAltitude(bool upper) const;
    double AltitudeAtStart() const { return startAltitude_; }
    double AltitudeAtEnd() const { return endAltitude_; }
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
