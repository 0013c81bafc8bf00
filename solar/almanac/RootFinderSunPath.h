// The Sun's path over one span of universal time, for the almanac model, found by root-finding
// on the model itself: its transits, and the times at which it crosses a given altitude, each
// to a small fraction of a second. TSunPath (AlmanacSunPath.h) gives the same on series and
// leaves to this one the crossings it cannot settle; tests and benchmarks hold the two side by
// side.
//
// Between an upper transit (hour angle 0) and the next lower one (hour angle 180 degrees) the
// altitude mostly falls, and between a lower transit and the next upper one it mostly rises; but
// the Sun's declination moves the altitude's true turns away from the transits: by seconds at
// most latitudes, by hours near the poles, and within some 0.07 degrees of a pole near an
// equinox the declination outruns the daily circle and the altitude does not turn at all. So
// the path splits the span at the transits and at the turns between them, and each piece, on
// which the altitude only rises or only falls, holds at most one crossing of any altitude.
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
    // A point where the altitude may turn: a transit, or a highest or lowest point between two.
    struct TTurn {
        double Time;
        double Altitude;
        std::size_t HalfDay; // the transit that starts the half-day the point lies in
    };

    // The transits from the last one before the span's start to the first one after its end.
    std::array<TTransit, 8> transits_{};
    std::size_t count_ = 0;
    // The transits and the turns between them, in time order.
    std::array<TTurn, 24> turns_{};
    std::size_t turnCount_ = 0;
    // Per half-day, whether the altitude turns anywhere on that day's circle; where it does not,
    // the declination, not the hour angle, carries the Sun across an altitude.
    std::array<bool, 8> turning_{};

    void FindTurns();
    double CrossingBetween(const TTurn& p, const TTurn& q, double altitude, bool rising) const;
};

} // namespace daylit::almanac
