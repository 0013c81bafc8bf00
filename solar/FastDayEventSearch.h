// The fast day-event search: the same nine day numbers as the straightforward scan
// (DayEventScan.h), bit for bit, from a few dozen altitudes instead of tens of thousands.
//
// How it stays exact:
// - It looks only at samples of the scans themselves: the noon scan's grid (the day's start less
//   two steps, then repeated additions of the step) and the two side scans' grids (noon, then
//   repeated subtractions or additions). SampleGrid reaches the k-th time of a grid bit for bit.
// - Every decision the scan makes on a sample it looks at (higher than the best so far, at or
//   below the threshold) is made here on the very same altitude, with the same comparison.
// - Every sample it does not look at is proven not to matter: lower than the highest sample (for
//   noon) or above the threshold (for a side scan). The proofs bound the sine of the model's
//   altitude between samples that were looked at, from bounds on its first three time
//   derivatives (SunMotionBounds.h), and allow AltitudeSineRounding for the difference between a
//   computed altitude and the exact model on every value used, plus the same again on the
//   conclusion. The bound arithmetic itself (a few operations on numbers near 1) rounds by some
//   1e-15, six orders of magnitude inside that allowance. Since sin is increasing over the
//   altitudes' range, sin a < sin b proves a < b.
// - Where a proof fails, the stretch is split at a sample that is then looked at, and each half
//   is proven or split again: in the worst case every sample is looked at, as the scan does.
// - Guesses (where noon and the crossings probably are) only choose which samples to look at,
//   never which samples may be left out.
//
// Day numbers, zones, latitudes and longitudes outside the range the bounds were worked out for
// (and NaNs) go to the straightforward scan.
#pragma once

#include "DS03SUN.h"
#include "DayEventScan.h"
#include "SampleClock.h"
#include "SunMotionBounds.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace daylit {

namespace fast_search {

inline constexpr double Pi = 3.141592653589793;
// The Sun's hour angle turns once a day: the day curve's angular rate, radians per day.
inline constexpr double DayRate = 2.0 * Pi;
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

struct Sample {
    int index = 0;     // position on the grid it was taken from
    double time = 0.0; // day number
    double altitude = 0.0;
    double sine = 0.0; // sin of the altitude: the quantity the motion bounds speak of
};

// The largest value of c0 + c1 x + c2 x^2 over [xa, xb], and where it is taken.
inline double QuadraticMax(double c0, double c1, double c2, double xa, double xb, double& at) {
    const auto value = [&](double x) { return c0 + x * (c1 + c2 * x); };
    double best = value(xa);
    at = xa;
    if (const double v = value(xb); v > best) {
        best = v;
        at = xb;
    }
    if (c2 < 0.0) {
        const double vertex = -c1 / (2.0 * c2);
        if (vertex > xa && vertex < xb) {
            if (const double v = value(vertex); v > best) {
                best = v;
                at = vertex;
            }
        }
    }
    return best;
}

inline double QuadraticMin(double c0, double c1, double c2, double xa, double xb, double& at) {
    return -QuadraticMax(-c0, -c1, -c2, xa, xb, at);
}

// Two evaluated samples in time order and the range of times between them to bound.
struct Stretch {
    double t1, g1, t2, g2; // t1 < t2
    double a, b;           // t1 <= a <= b <= t2
};

inline Stretch StretchBetween(const Sample& p, const Sample& q, double ta, double tb) {
    Stretch s{};
    if (p.time <= q.time) {
        s = {p.time, p.sine, q.time, q.sine, 0.0, 0.0};
    } else {
        s = {q.time, q.sine, p.time, p.sine, 0.0, 0.0};
    }
    s.a = std::min(ta, tb);
    s.b = std::max(ta, tb);
    return s;
}

// Upper bounds on the model's sine over [a, b], the largest value of each and where it is:
// - chord and curvature: with |G''| <= K, G lies below its chord plus K/2 (t - t1)(t2 - t);
// - slope: with |G'| <= L, G(t) <= G(t1) + L (t - t1) and G(t) <= G(t2) + L (t2 - t).
// Both widen the chord's ends by Es for the uncertainty of the evaluated values.
inline double UpperBound(const Stretch& s, const SunMotionBounds& bounds, double& at) {
    const double w = s.t2 - s.t1;
    const double k = bounds.curvature;
    const double l = bounds.slope;
    double chordAt = 0.0;
    const double chord = QuadraticMax(s.g1 + Es, (s.g2 - s.g1) / w + 0.5 * k * w, -0.5 * k,
                                      s.a - s.t1, s.b - s.t1, chordAt);
    const double meet = std::clamp((s.g2 - s.g1 + l * w) / (2.0 * l), s.a - s.t1, s.b - s.t1);
    const double slope = std::min(s.g1 + l * meet, s.g2 + l * (w - meet)) + Es;
    if (chord <= slope) {
        at = s.t1 + chordAt;
        return chord;
    }
    at = s.t1 + meet;
    return slope;
}

// The mirror image: lower bounds over [a, b], the smallest value of the better one and where.
inline double LowerBound(const Stretch& s, const SunMotionBounds& bounds, double& at) {
    const double w = s.t2 - s.t1;
    const double k = bounds.curvature;
    const double l = bounds.slope;
    double chordAt = 0.0;
    const double chord = QuadraticMin(s.g1 - Es, (s.g2 - s.g1) / w - 0.5 * k * w, 0.5 * k,
                                      s.a - s.t1, s.b - s.t1, chordAt);
    const double meet = std::clamp((s.g1 - s.g2 + l * w) / (2.0 * l), s.a - s.t1, s.b - s.t1);
    const double slope = std::max(s.g1 - l * meet, s.g2 - l * (w - meet)) - Es;
    if (chord >= slope) {
        at = s.t1 + chordAt;
        return chord;
    }
    at = s.t1 + meet;
    return slope;
}

// Around the highest sample the curve is concave, with a curvature known from the data: the
// three samples p-1, p, p+1 give G''(xi) for some xi between them (their second divided
// difference, within `noise` for the uncertainty of the values), and |G'''| <= J moves G'' by at
// most J |t - xi| from there. So G'' <= -kappa < 0 within `radius` of p. That is what cuts the
// flat top short: the chord-and-curvature bound alone cannot tell a flat top from a rising one.
struct ConcaveTop {
    bool valid = false;
    Sample left, mid, right;
    double radius = 0.0; // days either side of mid.time
    double kappa = 0.0;  // G'' <= -kappa within the radius
    double secondDerivative = 0.0;

    void Derive(const Sample& l, const Sample& m, const Sample& r, const SunMotionBounds& bounds) {
        left = l;
        mid = m;
        right = r;
        const double d01 = std::abs(m.time - l.time);
        const double d12 = std::abs(r.time - m.time);
        const double d02 = d01 + d12;
        secondDerivative = 2.0 * ((r.sine - m.sine) / d12 - (m.sine - l.sine) / d01) / d02;
        const double noise = 2.0 * Es * (1.0 / (d01 * d02) + 1.0 / (d01 * d12) + 1.0 / (d12 * d02));
        const double upper = secondDerivative + noise;
        if (!(upper < 0.0)) {
            return;
        }
        // |t - xi| <= radius + d02 for |t - mid.time| <= radius. Spend three quarters of the
        // curvature on reach and keep a quarter as the guaranteed bend.
        radius = 0.75 * -upper / bounds.jerk - d02;
        kappa = -(upper + bounds.jerk * (radius + d02));
        valid = radius > 0.0 && kappa > 0.0;
    }

    bool Covers(double t1, double t2) const {
        return valid && std::abs(t1 - mid.time) <= radius && std::abs(t2 - mid.time) <= radius;
    }

    // Upper bound over [a, b] on the side of `outer` (left or right) away from mid: a concave
    // function lies below the extension of any of its chords, here the chord mid-outer, and
    // G'' <= -kappa lowers that by kappa/2 (t - outer)(t - mid).
    double UpperBeyond(const Sample& outer, double a, double b, double& at) const {
        const double d = std::abs(outer.time - mid.time);
        const double slope = (outer.sine - mid.sine + 2.0 * Es) / d;
        const double ya = std::min(std::abs(a - outer.time), std::abs(b - outer.time));
        const double yb = std::max(std::abs(a - outer.time), std::abs(b - outer.time));
        double y = 0.0;
        const double value =
            QuadraticMax(outer.sine + Es, slope - 0.5 * kappa * d, -0.5 * kappa, ya, yb, y);
        at = outer.time + (outer.time > mid.time ? y : -y);
        return value;
    }
};

// A guess at the day's curve of sin(altitude): c + R cos(DayRate (t - peakTime)), with
// c + R = peakSine. It picks the samples worth looking at; it never decides anything.
struct DayCurve {
    bool valid = false;
    double peakTime = 0.0;
    double peakSine = 0.0;
    double amplitude = 0.0;

    // How long after (or before) the peak the curve comes down to `sine`; negative if never.
    double OffsetTo(double sine) const {
        if (!valid) {
            return -1.0;
        }
        const double c = 1.0 - (peakSine - sine) / amplitude;
        if (!(c > -1.0)) {
            return -1.0;
        }
        return c >= 1.0 ? 0.0 : std::acos(c) / DayRate;
    }

    // Refits the amplitude so that the curve passes through a sample well away from the peak.
    void PassThrough(double t, double sine) {
        if (!valid) {
            return;
        }
        const double fall = 1.0 - std::cos(DayRate * (t - peakTime));
        const double amplitude2 = (peakSine - sine) / fall;
        if (fall > 1e-3 && amplitude2 > 1e-6 && std::isfinite(amplitude2)) {
            amplitude = amplitude2;
        }
    }
};

template <class Altitude> class DaySearch {
  public:
    DaySearch(const Altitude& altitude, double d, double zone, double lat, double lon)
        : altitude_(altitude), day_(d), zone_(zone), lat_(lat), lon_(lon),
          bounds_(SunMotionBoundsAt(lat)) {}

    void Run(TSunEvents& events) {
        FindNoon();

        const double thresholds[4] = {SunriseAltitude, CivilAltitude, NauticalAltitude,
                                      AstronomicalAltitude};
        // The side scans of a threshold run unless the highest altitude is below it; thresholds
        // fall, so once one runs, all lower ones run. A highest altitude equal to the threshold
        // runs them (the comparison is the scan's own).
        int firstRun = 0;
        while (firstRun < 4 && best_.altitude < thresholds[firstRun]) {
            ++firstRun;
        }
        double rise[4] = {NoEvent, NoEvent, NoEvent, NoEvent};
        double set[4] = {NoEvent, NoEvent, NoEvent, NoEvent};
        if (firstRun < 4) {
            int found[4] = {-1, -1, -1, -1};
            SideScan after(best_.time, SampleStep, SideScanEnd(best_.time, SampleStep), curve_);
            ScanSide(after, thresholds + firstRun, 4 - firstRun, found + firstRun);
            for (int i = firstRun; i < 4; ++i) {
                set[i] = found[i] >= 0 ? after.grid.TimeAt(found[i]) : NoEvent;
            }
            SideScan before(best_.time, -SampleStep, SideScanEnd(best_.time, -SampleStep), curve_);
            ScanSide(before, thresholds + firstRun, 4 - firstRun, found + firstRun);
            for (int i = firstRun; i < 4; ++i) {
                rise[i] = found[i] >= 0 ? before.grid.TimeAt(found[i]) : NoEvent;
            }
        }
        for (int i = 0; i < 4; ++i) {
            // As in the scan: no Set, no Rise (compared as the scan compares, on the value).
            if (set[i] == NoEvent) {
                rise[i] = NoEvent;
            }
        }
        events = TSunEvents{rise[3], rise[2], rise[1], rise[0], best_.time,
                            set[0],  set[1],  set[2],  set[3]};
    }

  private:
    static constexpr int CacheCapacity = 256;
    static constexpr int OutlineCapacity = 48;

    struct SideScan {
        SideScan(double noon, double step, int lastIndex, const DayCurve& dayCurve)
            : grid(noon, step), last(lastIndex), curve(dayCurve) {}
        SampleGrid grid; // sample 0 is noon
        int last;        // the span's last sample: the first at or beyond noon -+ SideScanSpan
        DayCurve curve;  // refitted as the scan learns
    };

    // --- Looking at samples --------------------------------------------------------------

    Sample Evaluate(const SampleGrid& grid, int k) {
        Sample s;
        s.index = k;
        s.time = grid.TimeAt(k);
        for (int i = 0; i < cached_; ++i) {
            if (cache_[i].time == s.time) {
                s.altitude = cache_[i].altitude;
                s.sine = cache_[i].sine;
                return s;
            }
        }
        s.altitude = altitude_(s.time, zone_, lat_, lon_);
        s.sine = std::sin(ToRadians(s.altitude));
        if (cached_ < CacheCapacity) {
            cache_[cached_++] = s;
        }
        return s;
    }

    // The first sample of a grid at or beyond `limit` in the grid's direction: the scans' own
    // stop rule, applied to the exact sample times.
    static int FirstIndexReaching(const SampleGrid& grid, double limit, int guess) {
        const auto reached = [&](int k) {
            const double t = grid.TimeAt(k);
            return grid.Step() > 0.0 ? t >= limit : t <= limit;
        };
        int k = guess;
        while (k > 1 && reached(k - 1)) {
            --k;
        }
        while (!reached(k)) {
            ++k;
        }
        return k;
    }

    static int SideScanEnd(double noon, double step) {
        const SampleGrid grid(noon, step);
        return FirstIndexReaching(grid, step > 0.0 ? noon + SideScanSpan : noon - SideScanSpan,
                                  2880);
    }

    // Where to split the samples strictly between lo and hi: near time t, but never in the
    // outer quarters, so that splitting halves the work in a bounded number of rounds.
    static int SplitIndex(const SampleGrid& grid, const Sample& lo, const Sample& hi, double t) {
        const int width = hi.index - lo.index;
        const int margin = std::max(1, width / 4);
        const double guess = lo.index + (t - lo.time) / grid.Step();
        const double clamped = std::clamp(guess, static_cast<double>(lo.index + margin),
                                          static_cast<double>(hi.index - margin));
        return static_cast<int>(std::lround(clamped));
    }

    // --- Noon ------------------------------------------------------------------------------

    // The scan keeps the first sample of the highest altitude: a higher one replaces it, an
    // equal one replaces it only if it comes earlier.
    void Consider(const Sample& s) {
        if (!haveBest_ || s.altitude > best_.altitude ||
            (s.altitude == best_.altitude && s.index < best_.index)) {
            best_ = s;
            haveBest_ = true;
        }
    }

    Sample LookAtNoonSample(int k) {
        const Sample s = Evaluate(noonGrid_, k);
        Consider(s);
        int i = outlined_;
        while (i > 0 && outline_[i - 1].index >= k) {
            --i;
        }
        if ((i == outlined_ || outline_[i].index != k) && outlined_ < OutlineCapacity) {
            std::copy_backward(outline_.begin() + i, outline_.begin() + outlined_,
                               outline_.begin() + outlined_ + 1);
            outline_[i] = s;
            ++outlined_;
        }
        return s;
    }

    void FindNoon() {
        noonGrid_ = SampleGrid(day_ - 2.0 * SampleStep, SampleStep);
        noonLast_ = FirstIndexReaching(noonGrid_, day_ + NoonScanLength, 2880);
        const int n = noonLast_;

        // Four samples across the day: both ends (every gap then has evaluated samples at both
        // ends) and two more to place the day's curve.
        const Sample first = LookAtNoonSample(1);
        const Sample third = LookAtNoonSample(1 + (n - 1) / 3);
        const Sample twoThirds = LookAtNoonSample(1 + 2 * (n - 1) / 3);
        LookAtNoonSample(n);
        const int guess = GuessPeak(first, third, twoThirds);
        const int p = Climb(guess);
        if (p > 1 && p < n) {
            top_.Derive(Evaluate(noonGrid_, p - 1), Evaluate(noonGrid_, p),
                        Evaluate(noonGrid_, p + 1), bounds_);
        }
        if (top_.valid) {
            // The parabola through the top three samples: the curve's peak and amplitude.
            const Sample& l = top_.left;
            const Sample& m = top_.mid;
            const double half = 0.5 * top_.secondDerivative;
            const double slopeLeft = (m.sine - l.sine) / (m.time - l.time);
            const double vertex = 0.5 * (l.time + m.time) - slopeLeft / (2.0 * half);
            curve_.peakTime = vertex;
            curve_.peakSine = m.sine + slopeLeft * (vertex - m.time) +
                              half * (vertex - m.time) * (vertex - l.time);
            curve_.amplitude = -top_.secondDerivative / (DayRate * DayRate);
            curve_.valid = std::isfinite(curve_.peakSine) && curve_.amplitude > 1e-6;
        }

        // Every sample between two outline samples must be shown lower than the best.
        for (int i = 0; i + 1 < outlined_; ++i) {
            ProveLowerBetween(outline_[i], outline_[i + 1]);
        }
    }

    // Fits c + P cos + Q sin of the day's hour angle through three samples a third of a day
    // apart and returns the sample nearest the fitted peak.
    int GuessPeak(const Sample& s1, const Sample& s2, const Sample& s3) {
        const double x2 = DayRate * (s2.time - s1.time);
        const double x3 = DayRate * (s3.time - s1.time);
        // Rows (1, cos x, sin x) with x1 = 0; solve by Cramer's rule.
        const double a[3][3] = {
            {1.0, 1.0, 0.0}, {1.0, std::cos(x2), std::sin(x2)}, {1.0, std::cos(x3), std::sin(x3)}};
        const double g[3] = {s1.sine, s2.sine, s3.sine};
        const auto det = [](const double m[3][3]) {
            return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                   m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                   m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        };
        const double whole = det(a);
        double solution[3] = {0.0, 0.0, 0.0};
        for (int column = 0; column < 3; ++column) {
            double m[3][3];
            for (int row = 0; row < 3; ++row) {
                for (int j = 0; j < 3; ++j) {
                    m[row][j] = j == column ? g[row] : a[row][j];
                }
            }
            solution[column] = det(m) / whole;
        }
        const double amplitude = std::hypot(solution[1], solution[2]);
        if (!(amplitude > 1e-6) || !std::isfinite(amplitude)) {
            return best_.index;
        }
        double phase = std::atan2(solution[2], solution[1]) / DayRate; // days after s1
        phase -= std::floor(phase);
        curve_.valid = true;
        curve_.peakTime = s1.time + phase;
        curve_.peakSine = solution[0] + amplitude;
        curve_.amplitude = amplitude;
        const double k = 1.0 + phase / SampleStep;
        return static_cast<int>(std::lround(std::clamp(k, 1.0, static_cast<double>(noonLast_))));
    }

    // Climbs to a sample that is the first highest among itself and its neighbours, jumping by
    // the parabola through three neighbours. Only a guess: the proofs decide.
    int Climb(int p) {
        const int n = noonLast_;
        for (int round = 0; round < 24; ++round) {
            const Sample mid = LookAtNoonSample(p);
            const Sample left = p > 1 ? LookAtNoonSample(p - 1) : mid;
            const Sample right = p < n ? LookAtNoonSample(p + 1) : mid;
            const bool leftHigher = p > 1 && left.altitude >= mid.altitude;
            const bool rightHigher = p < n && right.altitude > mid.altitude;
            if (!leftHigher && !rightHigher) {
                return p;
            }
            int move = leftHigher ? -1 : 1;
            const double bend = left.sine - 2.0 * mid.sine + right.sine;
            if (p > 1 && p < n && bend < 0.0) {
                const double vertex =
                    std::clamp(0.5 * (left.sine - right.sine) / bend, -720.0, 720.0);
                if (vertex * move > 1.5) {
                    move = static_cast<int>(std::lround(vertex));
                }
            }
            p = std::clamp(p + move, 1, n);
        }
        return p;
    }

    // Shows that every sample strictly between lo and hi (noon grid) is lower than the best,
    // looking at more samples where the bounds fall short.
    void ProveLowerBetween(const Sample& lo, const Sample& hi) {
        if (hi.index - lo.index < 2) {
            return;
        }
        const double ta = noonGrid_.TimeAt(lo.index + 1);
        const double tb = noonGrid_.TimeAt(hi.index - 1);
        double weakest = 0.0;
        if (StaysLower(lo, hi, ta, tb, weakest)) {
            return;
        }
        const Sample m = Evaluate(noonGrid_, SplitIndex(noonGrid_, lo, hi, weakest));
        Consider(m);
        ProveLowerBetween(lo, m);
        ProveLowerBetween(m, hi);
    }

    // Whether the model's sine stays below the best sample's, by the proof margin, over the
    // times [ta, tb] between lo and hi. The concave top serves on its two flanks, the general
    // bounds everywhere.
    bool StaysLower(const Sample& lo, const Sample& hi, double ta, double tb, double& weakest) {
        const double limit = best_.sine - ProofMargin;
        double pieces[5][2];
        int count = 0;
        if (top_.valid) {
            // Split [ta, tb] at the edges of the concave top's flanks.
            const double cuts[4] = {top_.mid.time - top_.radius, top_.left.time, top_.right.time,
                                    top_.mid.time + top_.radius};
            double start = ta;
            for (double cut : cuts) {
                if (cut > start && cut < tb) {
                    pieces[count][0] = start;
                    pieces[count][1] = cut;
                    ++count;
                    start = cut;
                }
            }
            pieces[count][0] = start;
            pieces[count][1] = tb;
            ++count;
        } else {
            pieces[0][0] = ta;
            pieces[0][1] = tb;
            count = 1;
        }
        for (int i = 0; i < count; ++i) {
            const double a = pieces[i][0];
            const double b = pieces[i][1];
            double at = 0.0;
            double upper = UpperBound(StretchBetween(lo, hi, a, b), bounds_, at);
            if (top_.valid) {
                double topAt = 0.0;
                double topUpper = upper;
                if (a >= top_.mid.time - top_.radius && b <= top_.left.time) {
                    topUpper = top_.UpperBeyond(top_.left, a, b, topAt);
                } else if (a >= top_.right.time && b <= top_.mid.time + top_.radius) {
                    topUpper = top_.UpperBeyond(top_.right, a, b, topAt);
                }
                if (topUpper < upper) {
                    upper = topUpper;
                    at = topAt;
                }
            }
            if (!(upper < limit)) {
                weakest = at;
                return false;
            }
        }
        return true;
    }

    // --- Side scans --------------------------------------------------------------------------

    // The first sample of the side scan at or below each threshold (falling thresholds), or -1.
    void ScanSide(SideScan& scan, const double* thresholds, int count, int* found) {
        Sample lo = best_;
        lo.index = 0; // noon itself: only an end for the bounds, never a candidate
        for (int i = 0; i < count; ++i) {
            found[i] = FirstAtOrBelow(scan, thresholds[i], lo);
            if (found[i] < 0) {
                // Nothing at or below this threshold within the span: nothing below lower ones.
                for (int j = i + 1; j < count; ++j) {
                    found[j] = -1;
                }
                return;
            }
            // Everything up to lo stays above this threshold, so above the next lower one too;
            // the found sample itself may already be at or below the next one.
        }
    }

    // The first sample after lo (up to the span's end) at or below h0, or -1. On return lo is an
    // evaluated sample just before the one found, with everything from the scan's start to it
    // above h0.
    int FirstAtOrBelow(SideScan& scan, double h0, Sample& lo) {
        const double thresholdSine = std::sin(ToRadians(h0));
        for (;;) {
            const int k = PredictCrossing(scan, thresholdSine, lo);
            const Sample s = Evaluate(scan.grid, k);
            scan.curve.PassThrough(s.time, s.sine);
            if (s.altitude <= h0) {
                return Bracket(scan, h0, thresholdSine, lo, s);
            }
            const int earlier = FirstInGap(scan, h0, thresholdSine, lo, s);
            if (earlier >= 0) {
                lo = earlier - 1 == lo.index ? lo : Evaluate(scan.grid, earlier - 1);
                return earlier;
            }
            if (k >= scan.last) {
                return -1;
            }
            lo = s;
        }
    }

    // The first sample after lo at or below h0 when hi is: narrows the bracket to neighbours.
    int Bracket(SideScan& scan, double h0, double thresholdSine, Sample& lo, Sample hi) {
        for (int round = 0; hi.index - lo.index > 1; ++round) {
            int k = PredictCrossing(scan, thresholdSine, lo) - 1;
            const int width = hi.index - lo.index;
            if (k <= lo.index || k >= hi.index || (round >= 2 && width > 8)) {
                // The guess is out of the bracket or slow to converge: interpolate, or halve.
                const double fall = lo.sine - hi.sine;
                const double x = fall > 0.0 ? (lo.sine - thresholdSine) / fall : 0.5;
                k = lo.index + static_cast<int>(std::ceil(x * width)) - 1;
                if (round >= 3) {
                    k = lo.index + width / 2;
                }
            }
            k = std::clamp(k, lo.index + 1, hi.index - 1);
            const Sample s = Evaluate(scan.grid, k);
            scan.curve.PassThrough(s.time, s.sine);
            if (s.altitude <= h0) {
                hi = s;
                continue;
            }
            const int earlier = FirstInGap(scan, h0, thresholdSine, lo, s);
            if (earlier >= 0) {
                lo = earlier - 1 == lo.index ? lo : Evaluate(scan.grid, earlier - 1);
                return earlier;
            }
            lo = s;
        }
        return hi.index;
    }

    // The sample where the day curve says the scan first reaches the threshold, but at least
    // past the samples that the slope bound alone keeps above it.
    int PredictCrossing(const SideScan& scan, double thresholdSine, const Sample& lo) const {
        const double offset = scan.curve.OffsetTo(thresholdSine);
        double k = scan.last;
        if (offset >= 0.0) {
            const double step = scan.grid.Step();
            const double t = scan.curve.peakTime + (step > 0.0 ? offset : -offset);
            k = std::ceil((t - scan.grid.Origin()) / step);
        }
        const double room = lo.sine - thresholdSine - 2.0 * ProofMargin;
        if (room > 0.0) {
            k = std::max(k, lo.index + std::floor(room / (bounds_.slope * SampleStep * 1.001)) + 1);
        }
        return static_cast<int>(std::clamp(k, lo.index + 1.0, static_cast<double>(scan.last)));
    }

    // The first sample strictly between lo and hi (both evaluated, both above h0) at or below
    // h0, or -1: proven absent where the bounds allow, looked for where they do not.
    int FirstInGap(SideScan& scan, double h0, double thresholdSine, const Sample& lo,
                   const Sample& hi) {
        if (hi.index - lo.index < 2) {
            return -1;
        }
        const double ta = scan.grid.TimeAt(lo.index + 1);
        const double tb = scan.grid.TimeAt(hi.index - 1);
        const Stretch stretch = StretchBetween(lo, hi, ta, tb);
        double weakest = 0.0;
        double lower = LowerBound(stretch, bounds_, weakest);
        // On the concave top the curve lies above its chords.
        if (top_.Covers(stretch.t1, stretch.t2)) {
            lower = std::max(lower, std::min(stretch.g1, stretch.g2) - Es);
        }
        if (lower > thresholdSine + ProofMargin) {
            return -1;
        }
        const Sample m = SplitSample(scan.grid, lo, hi, weakest);
        const int left = FirstInGap(scan, h0, thresholdSine, lo, m);
        if (left >= 0) {
            return left;
        }
        if (m.altitude <= h0) {
            return m.index;
        }
        return FirstInGap(scan, h0, thresholdSine, m, hi);
    }

    // A sample to split lo..hi at: one already looked at in the middle half if there is one.
    Sample SplitSample(const SampleGrid& grid, const Sample& lo, const Sample& hi, double t) {
        const int wanted = SplitIndex(grid, lo, hi, t);
        const int width = hi.index - lo.index;
        const int margin = std::max(1, width / 4);
        int bestIndex = -1;
        for (int i = 0; i < cached_; ++i) {
            const double k = lo.index + std::round((cache_[i].time - lo.time) / grid.Step());
            if (k < lo.index + margin || k > hi.index - margin) {
                continue;
            }
            const int ki = static_cast<int>(k);
            if (grid.TimeAt(ki) == cache_[i].time &&
                (bestIndex < 0 || std::abs(ki - wanted) < std::abs(bestIndex - wanted))) {
                bestIndex = ki;
            }
        }
        return Evaluate(grid, bestIndex >= 0 ? bestIndex : wanted);
    }

    const Altitude& altitude_;
    double day_, zone_, lat_, lon_;
    SunMotionBounds bounds_;

    SampleGrid noonGrid_;
    int noonLast_ = 0;
    Sample best_;
    bool haveBest_ = false;
    ConcaveTop top_;
    DayCurve curve_;

    std::array<Sample, CacheCapacity> cache_;
    int cached_ = 0;
    std::array<Sample, OutlineCapacity> outline_;
    int outlined_ = 0;
};

// Whether the bounds and rounding allowances hold for these arguments.
inline bool WithinFastSearchRange(double d, double zone, double lat, double lon) {
    return std::abs(d) <= FastSearchDayLimit && std::isfinite(zone) && std::abs(lat) <= 90.0 &&
           std::abs(lon) <= 1000.0;
}

} // namespace fast_search

template <class Altitude>
void SearchDayEvents(const Altitude& altitude, double d, double zone, double lat, double lon,
                     TSunEvents& events) {
    if (!fast_search::WithinFastSearchRange(d, zone, lat, lon)) {
        ScanDayEvents(altitude, d, zone, lat, lon, events);
        return;
    }
    fast_search::DaySearch<Altitude> search(altitude, d, zone, lat, lon);
    search.Run(events);
}

} // namespace daylit
