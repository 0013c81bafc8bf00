// The Moon's apparent geocentric place over a span of at most two days as Chebyshev series, so
// that a day's search costs a handful of evaluations of the full theory instead of hundreds.
//
// The place's fastest periodic terms of any size have periods of about five days or more
// (2D + 3M' in Meeus' table 47.A), so over two days seven terms follow the theory closely; the
// nutation is taken at the span's middle (over a day it moves by less than 0.2 arcsecond). The
// moon tests measure the whole difference from the full theory: under 0.25 arcsecond, a
// hundredth of a second in a rising time. Event times are refined on the full theory afterwards.
#pragma once

#include <array>

namespace daylit::moon {

class TMoonSpanSeries {
  public:
    static constexpr int NodeCount = 7;

    // The span [from, to] in universal-time days from J2000.0, at most two days long.
    TMoonSpanSeries(double from, double to);

    struct TPlace {
        double RightAscension; // degrees, not reduced to one turn
        double Declination;    // degrees
        double DistanceKm;
    };

    TPlace At(double utDays) const;

    // Degrees, at the span's middle.
    double EquationOfEquinoxes() const { return equationOfEquinoxes_; }

  private:
    double middle_;
    double halfWidth_;
    double equationOfEquinoxes_;
    std::array<double, NodeCount> rightAscension_{};
    std::array<double, NodeCount> declination_{};
    std::array<double, NodeCount> distance_{};
};

} // namespace daylit::moon
