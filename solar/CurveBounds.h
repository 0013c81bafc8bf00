// Bounds on the day's curve of sin(altitude) between two samples that were looked at, from the
// motion bounds of SunMotionBounds.h and the values at the two samples. The bounds day-event search
// leaves a sample out only where one of these bounds proves it cannot matter.
//
// Every bound allows AltitudeSineRounding (Es) for the difference between a computed altitude's
// sine and the exact model on each value it uses, and the bound arithmetic itself (a few
// operations on numbers near 1) rounds by some 1e-15, six orders of magnitude inside that.
#pragma once

#include "SunMotionBounds.h"

namespace daylit::bounds_search {

// Allowance for the difference between sin(computed altitude) and the exact model's sin h.
// It is a safety margin, not a correction that any known day needs. The computed sine is off by
// some 5e-15 for dates near 2000, 3e-12 from 1601 to 9999 and 1e-11 at the range's ends, while
// the bounds it pads are looser by far: over one skipped 30-second sample the curvature bound
// alone leaves some 5e-8 of room on the equator and 6e-10 at the poles. Zeroed, the search still
// matched the scan bit for bit on the hard cases, on 50,000 random days and on the days around the
// solstices at both poles, where the day's curve is flattest; halved, on those and 20,000 random
// days. So no test can show that it is needed. With it the proofs hold by argument rather than by
// measurement; the million-day comparison (scripts/compare-search, no disagreement) is the
// evidence that they hold in practice.
inline constexpr double Es = AltitudeSineRounding;
// What a bound must clear to prove a comparison: Es on the values that made the bound (already
// inside it), Es on the skipped sample's own altitude, Es on the compared sine's computation.
inline constexpr double ProofMargin = 3.0 * Es;

// A sample that was looked at: where on its grid, when, and the altitude with its sine.
struct TSample {
    int index = 0;     // position on the grid it was taken from
    double time = 0.0; // day number
    double altitude = 0.0;
    double sine = 0.0; // sin of the altitude: the quantity the motion bounds speak of
};

// The largest value of c0 + c1 x + c2 x^2 over [xa, xb], and where it is taken.
double QuadraticMax(double c0, double c1, double c2, double xa, double xb, double& at);

// Two evaluated samples in time order and the range of times between them to bound.
struct TStretch {
    double t1, g1, t2, g2; // t1 < t2, g the sines there
    double a, b;           // t1 <= a <= b <= t2
};

// The stretch between two samples (in either order) over the times from ta to tb.
TStretch StretchBetween(const TSample& p, const TSample& q, double ta, double tb);

// An upper bound on the model's sine over [a, b] and where the bound is largest. The better of:
// - chord and curvature: with |G''| <= K, G lies below its chord plus K/2 (t - t1)(t2 - t);
// - slope: with |G'| <= L, G(t) <= G(t1) + L (t - t1) and G(t) <= G(t2) + L (t2 - t).
// Both widen the chord's ends by Es for the uncertainty of the evaluated values.
double UpperBound(const TStretch& s, const TSunMotionBounds& bounds, double& at);

// The mirror image: a lower bound over [a, b] and where it is smallest. It is the upper bound of
// the curve turned upside down, so the two can never disagree on how they round.
double LowerBound(const TStretch& s, const TSunMotionBounds& bounds, double& at);

// Around the highest sample the curve is concave, with a curvature known from the data: the
// three samples left, mid, right give G''(xi) for some xi between them (their second divided
// difference, within a noise term for the uncertainty of the values), and |G'''| <= J moves G'' by
// at most J |t - xi| from there. So G'' <= -kappa < 0 within `radiusDays` of mid. That is what cuts
// the flat top short: the chord-and-curvature bound alone cannot tell a flat top from a rising
// one.
struct TConcaveTop {
    bool valid = false;
    TSample left, mid, right;
    double radiusDays = 0.0; // days either side of mid.time
    double kappa = 0.0;      // G'' <= -kappa within the radius
    double secondDerivative = 0.0;

    void Derive(const TSample& l, const TSample& m, const TSample& r,
                const TSunMotionBounds& bounds);

    // Whether both times lie within the radius.
    bool Covers(double t1, double t2) const;

    // Upper bound over [a, b] on the side of `outer` (left or right) away from mid: a concave
    // function lies below the extension of any of its chords, here the chord mid-outer, and
    // G'' <= -kappa lowers that by kappa/2 (t - outer)(t - mid).
    double UpperBeyond(const TSample& outer, double a, double b, double& at) const;
};

} // namespace daylit::bounds_search
