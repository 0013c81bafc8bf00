#include "BoundsDayEventSearch.h"

#include "CurveBounds.h"
#include "DayEventScan.h"
#include "SampleClock.h"
#include "SunMotionBounds.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace daylit {

namespace {

using namespace bounds_search;

constexpr double Pi = 3.141592653589793;
// The Sun's hour angle turns once a day: the day curve's angular rate, radians per day.
constexpr double DayRate = 2.0 * Pi;

// A guess at the day's curve of sin(altitude): c + R cos(DayRate (t - peakTime)), with
// c + R = peakSine. It picks the samples worth looking at; it never decides anything.
struct TDayCurve {
    bool valid = false;
    double peakTime = 0.0;
    double peakSine = 0.0;
    double amplitude = 0.0;

    // How long after (or before) the peak the curve comes down to `sine`; negative if never.
    double OffsetDaysTo(double sine) const {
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

class TBoundsDaySearch {
  public:
    TBoundsDaySearch(TAltitudeFunction altitude, double d, double zoneOffsetDays, double lat,
                     double lon)
        : altitude_(altitude), day_(d), zoneOffsetDays_(zoneOffsetDays), lat_(lat), lon_(lon),
          bounds_(SunMotionBoundsAt(lat)) {}

    void Run(TSunEvents& events) {
        FindNoon();

        const double* const thresholds = FallingThresholds;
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
            TSideScan after(SideScanGrid(best_.time, SampleStepDays), curve_);
            ScanSide(after, thresholds + firstRun, 4 - firstRun, found + firstRun);
            for (int i = firstRun; i < 4; ++i) {
                set[i] = found[i] >= 0 ? after.grid.TimeAt(found[i]) : NoEvent;
            }
            TSideScan before(SideScanGrid(best_.time, -SampleStepDays), curve_);
            ScanSide(before, thresholds + firstRun, 4 - firstRun, found + firstRun);
            for (int i = firstRun; i < 4; ++i) {
                rise[i] = found[i] >= 0 ? before.grid.TimeAt(found[i]) : NoEvent;
            }
        }
        events = SunEventsOf(rise, set, best_.time);
    }

  private:
    static constexpr int CacheCapacity = 256;
    static constexpr int OutlineCapacity = 48;

    struct TSideScan {
        TSideScan(const TScanGrid& scanGrid, const TDayCurve& dayCurve)
            : grid(scanGrid.Grid), last(scanGrid.Last), curve(dayCurve) {}
        TSampleGrid grid; // sample 0 is noon
        int last;         // the span's last sample: the first at or beyond noon -+ SideScanSpanDays
        TDayCurve curve;  // refitted as the scan learns
    };

    // --- Looking at samples --------------------------------------------------------------

    TSample Evaluate(const TSampleGrid& grid, int k) {
        TSample s;
        s.index = k;
        s.time = grid.TimeAt(k);
        for (int i = 0; i < cached_; ++i) {
            if (cache_[i].time == s.time) {
                s.altitude = cache_[i].altitude;
                s.sine = cache_[i].sine;
                return s;
            }
        }
        s.altitude = altitude_(s.time, zoneOffsetDays_, lat_, lon_);
        s.sine = std::sin(ToRadians(s.altitude));
        if (cached_ < CacheCapacity) {
            cache_[cached_++] = s;
        }
        return s;
    }

    // Where to split the samples strictly between lo and hi: near time t, but never in the
    // outer quarters, so that splitting halves the work in a bounded number of rounds.
    static int SplitIndex(const TSampleGrid& grid, const TSample& lo, const TSample& hi, double t) {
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
    void Consider(const TSample& s) {
        if (!haveBest_ || s.altitude > best_.altitude ||
            (s.altitude == best_.altitude && s.index < best_.index)) {
            best_ = s;
            haveBest_ = true;
        }
    }

    TSample LookAtNoonSample(int k) {
        const TSample s = Evaluate(noonGrid_, k);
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
        const TScanGrid noonScan = NoonScanGrid(day_);
        noonGrid_ = noonScan.Grid;
        noonLast_ = noonScan.Last;
        const int n = noonLast_;

        // Four samples across the day: both ends (every gap then has evaluated samples at both
        // ends) and two more to place the day's curve.
        const TSample first = LookAtNoonSample(1);
        const TSample third = LookAtNoonSample(1 + (n - 1) / 3);
        const TSample twoThirds = LookAtNoonSample(1 + 2 * (n - 1) / 3);
        LookAtNoonSample(n);
        const int guess = GuessPeak(first, third, twoThirds);
        const int p = Climb(guess);
        if (p > 1 && p < n) {
            top_.Derive(Evaluate(noonGrid_, p - 1), Evaluate(noonGrid_, p),
                        Evaluate(noonGrid_, p + 1), bounds_);
        }
        if (top_.valid) {
            // The parabola through the top three samples: the curve's peak and amplitude.
            const TSample& l = top_.left;
            const TSample& m = top_.mid;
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
    int GuessPeak(const TSample& s1, const TSample& s2, const TSample& s3) {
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
        const double k = 1.0 + phase / SampleStepDays;
        return static_cast<int>(std::lround(std::clamp(k, 1.0, static_cast<double>(noonLast_))));
    }

    // Climbs to a sample that is the first highest among itself and its neighbours, jumping by
    // the parabola through three neighbours. Only a guess: the proofs decide.
    int Climb(int p) {
        const int n = noonLast_;
        for (int round = 0; round < 24; ++round) {
            const TSample mid = LookAtNoonSample(p);
            const TSample left = p > 1 ? LookAtNoonSample(p - 1) : mid;
            const TSample right = p < n ? LookAtNoonSample(p + 1) : mid;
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
    void ProveLowerBetween(const TSample& lo, const TSample& hi) {
        if (hi.index - lo.index < 2) {
            return;
        }
        const double ta = noonGrid_.TimeAt(lo.index + 1);
        const double tb = noonGrid_.TimeAt(hi.index - 1);
        double weakest = 0.0;
        if (StaysLower(lo, hi, ta, tb, weakest)) {
            return;
        }
        const TSample m = Evaluate(noonGrid_, SplitIndex(noonGrid_, lo, hi, weakest));
        Consider(m);
        ProveLowerBetween(lo, m);
        ProveLowerBetween(m, hi);
    }

    // Whether the model's sine stays below the best sample's, by the proof margin, over the
    // times [ta, tb] between lo and hi. The concave top serves on its two flanks, the general
    // bounds everywhere.
    bool StaysLower(const TSample& lo, const TSample& hi, double ta, double tb, double& weakest) {
        const double limit = best_.sine - ProofMargin;
        double pieces[5][2];
        int count = 0;
        if (top_.valid) {
            // Split [ta, tb] at the edges of the concave top's flanks.
            const double cuts[4] = {top_.mid.time - top_.radiusDays, top_.left.time,
                                    top_.right.time, top_.mid.time + top_.radiusDays};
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
                if (a >= top_.mid.time - top_.radiusDays && b <= top_.left.time) {
                    topUpper = top_.UpperBeyond(top_.left, a, b, topAt);
                } else if (a >= top_.right.time && b <= top_.mid.time + top_.radiusDays) {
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
    void ScanSide(TSideScan& scan, const double* thresholds, int count, int* found) {
        TSample lo = best_;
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
    int FirstAtOrBelow(TSideScan& scan, double h0, TSample& lo) {
        const double thresholdSine = std::sin(ToRadians(h0));
        for (;;) {
            const int k = PredictCrossing(scan, thresholdSine, lo);
            const TSample s = Evaluate(scan.grid, k);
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
    int Bracket(TSideScan& scan, double h0, double thresholdSine, TSample& lo, TSample hi) {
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
            const TSample s = Evaluate(scan.grid, k);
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
    int PredictCrossing(const TSideScan& scan, double thresholdSine, const TSample& lo) const {
        const double offset = scan.curve.OffsetDaysTo(thresholdSine);
        double k = scan.last;
        if (offset >= 0.0) {
            const double step = scan.grid.Step();
            const double t = scan.curve.peakTime + (step > 0.0 ? offset : -offset);
            k = std::ceil((t - scan.grid.Origin()) / step);
        }
        const double room = lo.sine - thresholdSine - 2.0 * ProofMargin;
        if (room > 0.0) {
            k = std::max(k, lo.index + std::floor(room / (bounds_.slope * SampleStepDays * 1.001)) +
                                1);
        }
        return static_cast<int>(std::clamp(k, lo.index + 1.0, static_cast<double>(scan.last)));
    }

    // The first sample strictly between lo and hi (both evaluated, both above h0) at or below
    // h0, or -1: proven absent where the bounds allow, looked for where they do not.
    int FirstInGap(TSideScan& scan, double h0, double thresholdSine, const TSample& lo,
                   const TSample& hi) {
        if (hi.index - lo.index < 2) {
            return -1;
        }
        const double ta = scan.grid.TimeAt(lo.index + 1);
        const double tb = scan.grid.TimeAt(hi.index - 1);
        const TStretch stretch = StretchBetween(lo, hi, ta, tb);
        double weakest = 0.0;
        double lower = LowerBound(stretch, bounds_, weakest);
        // On the concave top the curve lies above its chords.
        if (top_.Covers(stretch.t1, stretch.t2)) {
            lower = std::max(lower, std::min(stretch.g1, stretch.g2) - Es);
        }
        if (lower > thresholdSine + ProofMargin) {
            return -1;
        }
        const TSample m = SplitSample(scan.grid, lo, hi, weakest);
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
    TSample SplitSample(const TSampleGrid& grid, const TSample& lo, const TSample& hi, double t) {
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

    TAltitudeFunction altitude_;
    double day_, zoneOffsetDays_, lat_, lon_;
    TSunMotionBounds bounds_;

    TSampleGrid noonGrid_;
    int noonLast_ = 0;
    TSample best_;
    bool haveBest_ = false;
    TConcaveTop top_;
    TDayCurve curve_;

    std::array<TSample, CacheCapacity> cache_;
    int cached_ = 0;
    std::array<TSample, OutlineCapacity> outline_;
    int outlined_ = 0;
};

} // namespace

void SearchDayEventsOnBounds(TAltitudeFunction altitude, double d, double zoneOffsetDays,
                             double lat, double lon, TSunEvents& events) {
    if (!WithinMotionBounds(d, zoneOffsetDays, lat, lon)) {
        ScanDayEvents(altitude, d, zoneOffsetDays, lat, lon, events);
        return;
    }
    TBoundsDaySearch search(altitude, d, zoneOffsetDays, lat, lon);
    search.Run(events);
}

} // namespace daylit
