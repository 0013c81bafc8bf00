#include "SeriesDayEventSearch.h"

#include "DayEventScan.h"
#include "SunDaySeries.h"
#include "SunMotionBounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace daylit {

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// How far a sample's computed sin(altitude) may lie from the series: the series' own error, the
// computed altitude's rounding, and the rounding of evaluating the series (some 1e-15).
constexpr double Doubt = SunSeriesError + AltitudeSineRounding + 1e-12;

// Beyond this many samples near a transit, or this many regions on a grid, the day goes to the
// other search: it happens only within a fraction of a degree of the poles.
constexpr int MostSamplesNearTransit = 96;
constexpr int MostRegions = 8;
// The largest sin(beta): the transit stretches' half-width in hour angle.
constexpr double LargestSinBeta = 0.25;

// How far from a point of the curve its Taylor expansion predicts a sample.
constexpr double PredictionReachDays = 4.5 * SampleStepDays;

// The day's thresholds, falling, with their sines.
struct TThreshold {
    double altitude; // degrees
    double sine;
};

const std::array<TThreshold, 4>& Thresholds() {
    static const std::array<TThreshold, 4> thresholds = [] {
        std::array<TThreshold, 4> t{};
        for (int i = 0; i < 4; ++i) {
            t[i] = {FallingThresholds[i], std::sin(ToRadians(FallingThresholds[i]))};
        }
        return t;
    }();
    return thresholds;
}

// k! / (k - order)!: the factor the order-th derivative puts on the term of degree k.
constexpr double FallingFactorial[4][SunSeriesOrder + 1] = {
    {1, 1, 1, 1, 1}, {0, 1, 2, 3, 4}, {0, 0, 2, 6, 12}, {0, 0, 0, 6, 24}};

// Bound on |p^(order)(x)| over |x| <= reach from the terms of degree `from` up.
double DerivativeBound(const TSunSeries& p, int order, double reach, int from) {
    double sum = 0.0;
    for (int k = SunSeriesOrder; k >= from; --k) {
        sum = sum * reach + FallingFactorial[order][k] * std::abs(p.c[k]);
    }
    for (int k = order; k < from; ++k) {
        sum *= reach;
    }
    return sum;
}

double DerivativeBound(const TSunSeries& p, int order, double reach) {
    return DerivativeBound(p, order, reach, order);
}

// A series and its first two derivatives at x.
struct TSeriesValue {
    double value, slope, bend;
};

TSeriesValue ValueAt(const TSunSeries& p, double x) {
    double value = p.c[SunSeriesOrder];
    double slope = 0.0;
    double bend = 0.0;
    for (int k = SunSeriesOrder - 1; k >= 0; --k) {
        bend = bend * x + slope;
        slope = slope * x + value;
        value = value * x + p.c[k];
    }
    return {value, slope, 2.0 * bend};
}

// The day curve G = sin(altitude) at one time, with its first two derivatives: enough to
// predict the curve a few samples away, within Jerk |dt|^3 / 6.
struct TCurvePoint {
    double t = 0.0;
    double g = 0.0, g1 = 0.0, g2 = 0.0;
};

// A run of consecutive samples of one grid whose hour angles lie in one zone: zone 2j is the
// transit stretch |HA - j pi| <= beta (upper transit for even j), zone 2j + 1 the stretch from
// j pi + beta to (j + 1) pi - beta, where the curve falls (even j) or rises (odd j).
struct TRegion {
    int first = 0;
    int last = 0;
    double firstTime = 0.0;
    double lastTime = 0.0;
    long zone = 0;
    double lastSine = std::numeric_limits<double>::quiet_NaN(); // the curve at `last`, once known

    bool NearTransit() const { return zone % 2 == 0; }
    bool UpperTransit() const { return ((zone / 2) & 1) == 0; }
    long HalfTurns() const { return (zone - 1) / 2; } // j of a monotonic stretch
    bool Falls() const { return (HalfTurns() & 1) == 0; }
};

// A grid's samples split into regions, built as a search walks into them.
struct TGridRegions {
    TScanGrid scan;
    bool forward = true;
    std::array<TRegion, MostRegions> regions;
    int count = 0;
    int next = 1; // the first sample in no region
    double nextHourAngle = std::numeric_limits<double>::quiet_NaN(); // its hour angle, if known

    TGridRegions(const TScanGrid& grid, bool walksForward) : scan(grid), forward(walksForward) {}
};

class TSeriesDaySearch {
  public:
    TSeriesDaySearch(TAltitudeFunction altitude, double d, double zoneOffsetDays, double lat,
                     double lon, const TSunPlace& place)
        : altitude_(altitude), day_(d), zoneOffsetDays_(zoneOffsetDays), lat_(lat), lon_(lon),
          place_(place) {}

    bool Run(TSunEvents& events) {
        if (!Setup() || !FindNoon()) {
            return false;
        }
        // As in the scan: a threshold's side scans run unless the highest altitude is below it.
        int firstRun = 0;
        while (firstRun < 4 && HighestBelow(thresholds_[firstRun])) {
            ++firstRun;
        }
        double rise[4] = {NoEvent, NoEvent, NoEvent, NoEvent};
        double set[4] = {NoEvent, NoEvent, NoEvent, NoEvent};
        if (firstRun < 4) {
            TGridRegions after(SideScanGrid(noonTime_, SampleStepDays), true);
            TGridRegions before(SideScanGrid(noonTime_, -SampleStepDays), false);
            for (TGridRegions* side : {&after, &before}) {
                int k = 1;
                for (int i = firstRun; i < 4; ++i) {
                    // Thresholds fall: nothing before the higher threshold's sample is at or
                    // below a lower one, and nothing at all if the higher one was never reached.
                    if (k > 0) {
                        k = FirstAtOrBelow(*side, k, i);
                        if (k == Undecided) {
                            return false;
                        }
                    }
                    const double time = k > 0 ? side->scan.Grid.TimeAt(k) : NoEvent;
                    (side == &after ? set : rise)[i] = time;
                }
            }
        }
        if (tooManyTies_) {
            return false;
        }
        events = SunEventsOf(rise, set, noonTime_);
        return true;
    }

  private:
    static constexpr int Undecided = -2;
    static constexpr int CacheCapacity = 16;

    // --- The day's series and the shape it guarantees ------------------------------------------

    bool Setup() {
        series_ = SunDaySeriesAt(day_ + 0.5, place_);
        const double reach = SunSeriesReachDays;
        const TSunSeries& v = series_.Vertical;
        const TSunSeries& a = series_.Across;
        const TSunSeries& h = series_.HourAngle;
        const double vSpread = DerivativeBound(v, 0, reach, 1);
        const double aSpread = DerivativeBound(a, 0, reach, 1);
        vMin_ = v.c[0] - vSpread;
        vMax_ = v.c[0] + vSpread;
        aMin_ = a.c[0] - aSpread;
        aMax_ = a.c[0] + aSpread;
        const double rateMin = h.c[1] - DerivativeBound(h, 1, reach, 2);
        inverseRate_ = 1.0 / h.c[1];
        if (!(aMin_ > 0.0) || !(rateMin > 0.0)) {
            return false;
        }
        // G' = V' + A' cos HA - A HA' sin HA: where |sin HA| >= sin(beta) the last term decides
        // the sign, so the curve falls after the upper transit and rises after the lower one.
        const double drift = DerivativeBound(v, 1, reach) + DerivativeBound(a, 1, reach);
        const double sinBeta = drift / (aMin_ * rateMin) * (1.0 + 1e-12) + 1e-15;
        if (!(sinBeta < LargestSinBeta)) {
            return false;
        }
        beta_ = std::asin(sinBeta) * (1.0 + 1e-12);
        cosBeta_ = std::cos(beta_);
        // |G'''| <= V''' + sum over the product rule of A^(i) and the derivatives of cos HA.
        const double a1 = DerivativeBound(a, 1, reach);
        const double a2 = DerivativeBound(a, 2, reach);
        const double a3 = DerivativeBound(a, 3, reach);
        const double w1 = DerivativeBound(h, 1, reach);
        const double w2 = DerivativeBound(h, 2, reach);
        const double w3 = DerivativeBound(h, 3, reach);
        jerk_ = (DerivativeBound(v, 3, reach) + a3 + 3.0 * a2 * w1 + 3.0 * a1 * (w2 + w1 * w1) +
                 aMax_ * (w3 + 3.0 * w1 * w2 + w1 * w1 * w1)) *
                1.001;
        return std::isfinite(jerk_);
    }

    double X(double t) const { return t - series_.Center; }
    double HourAngleAt(double t) const { return series_.HourAngle.At(X(t)); }
    double SineAt(double t) const { return series_.SineAt(t); }

    TCurvePoint PointAt(double t) const {
        const double x = X(t);
        const TSeriesValue h = ValueAt(series_.HourAngle, x);
        return Curve(t, ValueAt(series_.Vertical, x), ValueAt(series_.Across, x), h,
                     std::sin(h.value), std::cos(h.value));
    }

    // G = V + A cos HA and its derivatives from the terms' values and derivatives.
    static TCurvePoint Curve(double t, const TSeriesValue& v, const TSeriesValue& a,
                             const TSeriesValue& h, double s, double c) {
        TCurvePoint p;
        p.t = t;
        p.g = v.value + a.value * c;
        p.g1 = v.slope + a.slope * c - a.value * s * h.slope;
        p.g2 = v.bend + a.bend * c - 2.0 * a.slope * s * h.slope -
               a.value * (c * h.slope * h.slope + s * h.bend);
        return p;
    }

    // The curve at t from the point's expansion: [low, high] holds the series' value.
    bool Predict(const TCurvePoint& p, double t, double& low, double& high) const {
        const double dt = t - p.t;
        if (std::abs(dt) > PredictionReachDays) {
            return false;
        }
        const double value = p.g + dt * (p.g1 + 0.5 * p.g2 * dt);
        const double error = jerk_ * std::abs(dt * dt * dt) * (1.0 / 6.0) + 1e-12;
        low = value - error;
        high = value + error;
        return true;
    }

    // --- The model itself, where the series cannot decide ---------------------------------------

    double ExactAltitude(double t) {
        for (int i = 0; i < cached_; ++i) {
            if (cacheTime_[i] == t) {
                return cacheAltitude_[i];
            }
        }
        const double altitude = altitude_(t, zoneOffsetDays_, lat_, lon_);
        if (cached_ == CacheCapacity) {
            // A day this close to ties is better served by the other search.
            tooManyTies_ = true;
            return altitude;
        }
        cacheTime_[cached_] = t;
        cacheAltitude_[cached_] = altitude;
        ++cached_;
        return altitude;
    }

    // The scan's decision on the sample at t, whose series sine is g.
    bool AtOrBelow(double t, double g, double h0, double s0) {
        if (g > s0 + Doubt) {
            return false;
        }
        if (g < s0 - Doubt) {
            return true;
        }
        return ExactAltitude(t) <= h0;
    }

    // --- Regions -------------------------------------------------------------------------------

    long ZoneOf(double hourAngle) const {
        // The nearest multiple of pi, rounded by conversion (the hour angles stay within a few
        // turns, and a half-way value is no window's either way).
        const double q = hourAngle * (1.0 / Pi);
        const long j = static_cast<long>(q >= 0.0 ? q + 0.5 : q - 0.5);
        const double offset = hourAngle - static_cast<double>(j) * Pi;
        if (std::abs(offset) <= beta_) {
            return 2 * j;
        }
        return offset > 0.0 ? 2 * j + 1 : 2 * j - 1;
    }

    // The hour angle where a zone ends, walking forward or backward in time.
    double ZoneEdge(long zone, bool forward) const {
        if (zone % 2 == 0) {
            const long j = zone / 2; // exact: the zone is even
            const double transit = static_cast<double>(j) * Pi;
            return forward ? transit + beta_ : transit - beta_;
        }
        const long j = (zone - 1) / 2; // exact: the zone is odd
        const double start = static_cast<double>(j) * Pi;
        return forward ? start + Pi - beta_ : start + beta_;
    }

    // Adds the region that starts at the grid's first sample in no region: false when there is
    // none, or when the grid would have more regions than a day can.
    bool AddRegion(TGridRegions& regions) const {
        const TScanGrid& scan = regions.scan;
        if (regions.next > scan.Last || regions.count == MostRegions) {
            return false;
        }
        const TSampleGrid& grid = scan.Grid;
        const int first = regions.next;
        const double firstTime = grid.TimeAt(first);
        const double u =
            std::isnan(regions.nextHourAngle) ? HourAngleAt(firstTime) : regions.nextHourAngle;
        const long zone = ZoneOf(u);
        const double steps = std::abs(ZoneEdge(zone, regions.forward) - u) /
                             (series_.HourAngle.c[1] * SampleStepDays);
        int last = std::clamp(first + static_cast<int>(std::min(steps, 1e6)), first, scan.Last);
        double lastTime = firstTime;
        for (; last > first; --last) {
            lastTime = grid.TimeAt(last);
            if (ZoneOf(HourAngleAt(lastTime)) == zone) {
                break;
            }
        }
        if (last == first) {
            lastTime = firstTime;
        }
        regions.nextHourAngle = NaN;
        while (last < scan.Last) {
            const double nextTime = grid.TimeAt(last + 1);
            const double after = HourAngleAt(nextTime);
            if (ZoneOf(after) != zone) {
                regions.nextHourAngle = after;
                break;
            }
            ++last;
            lastTime = nextTime;
        }
        TRegion& region = regions.regions[regions.count++];
        region = TRegion{};
        region.first = first;
        region.last = last;
        region.firstTime = firstTime;
        region.lastTime = lastTime;
        region.zone = zone;
        regions.next = last + 1;
        return true;
    }

    // Whether the curve falls from sample to sample across the region (it rises otherwise).
    static bool FallsAlongGrid(const TRegion& region, bool forward) {
        return region.Falls() == forward;
    }

    // --- Noon ----------------------------------------------------------------------------------

    // The first sample in [lo, hi] (of a grid walking forward) whose hour angle is at or past
    // `edge` (past it if `strictly`), or hi + 1; firstAngle is the hour angle at sample 1.
    int FirstSampleReaching(const TSampleGrid& grid, double edge, bool strictly, int lo, int hi,
                            double firstAngle) const {
        const auto reached = [&](int k) {
            const double u = HourAngleAt(grid.TimeAt(k));
            return strictly ? u > edge : u >= edge;
        };
        const double steps = 1.0 + (edge - firstAngle) / (series_.HourAngle.c[1] * SampleStepDays);
        int k = static_cast<int>(
                    std::clamp(steps, static_cast<double>(lo - 1), static_cast<double>(hi))) +
                1;
        k = std::clamp(k, lo, hi + 1);
        while (k > lo && reached(k - 1)) {
            --k;
        }
        while (k <= hi && !reached(k)) {
            ++k;
        }
        return k;
    }

    struct TCandidate {
        int k;
        double t, g;
        int extend; // +1 or -1: along the grid the curve falls that way from here; 0: no farther
        long zone;  // the monotonic stretch it starts, for `extend`
    };

    // The noon scan's first highest sample. Its candidates are the samples of the upper transit
    // stretches with one sample either side, and the scan's first and last samples: every other
    // sample lies on a falling stretch after one of them or a rising stretch before one, or in a
    // lower transit stretch, which the bounds put far below.
    bool FindNoon() {
        const TScanGrid noon = NoonScanGrid(day_);
        const TSampleGrid& grid = noon.Grid;
        const int n = noon.Last;
        std::array<TCandidate, MostSamplesNearTransit> candidates;
        int count = 0;
        int lastAdded = 0;
        const auto add = [&](int k, int extend, long zone) {
            if (k < 1 || k > n || k <= lastAdded) {
                return true;
            }
            if (count == MostSamplesNearTransit) {
                return false;
            }
            const double t = grid.TimeAt(k);
            candidates[count++] = {k, t, SineAt(t), extend, zone};
            lastAdded = k;
            return true;
        };
        // The first sample matters if it leads a falling stretch, the last if it ends a rising
        // one; in a transit stretch the loop below takes them.
        const auto addEnd = [&](int k, double angle) {
            const long zone = ZoneOf(angle);
            if (zone % 2 == 0) {
                return true;
            }
            const bool falls = ((((zone - 1) / 2) & 1) == 0);
            if (k == 1 && falls) {
                return add(k, 1, zone);
            }
            if (k == n && !falls) {
                return add(k, -1, zone);
            }
            return true;
        };
        const double firstAngle = HourAngleAt(grid.TimeAt(1));
        const double lastAngle = HourAngleAt(grid.TimeAt(n));
        if (!addEnd(1, firstAngle)) {
            return false;
        }
        // The upper transits whose stretches reach into the scan: turns m with 2 pi m within
        // beta of [firstAngle, lastAngle] (floor by conversion: the angles stay within a turn
        // or two of zero, and one turn more or less only costs an empty stretch).
        const double turn = 2.0 * Pi;
        const long firstTurn = static_cast<long>((firstAngle - beta_) / turn + 8.0) - 8;
        const long lastTurn = static_cast<long>((lastAngle + beta_) / turn + 8.0) - 8;
        for (long m = firstTurn; m <= lastTurn; ++m) {
            const double center = static_cast<double>(m) * turn;
            const int a = FirstSampleReaching(grid, center - beta_, false, 1, n, firstAngle);
            const int b = FirstSampleReaching(grid, center + beta_, true, a, n, firstAngle) - 1;
            if (b - a + 1 > MostSamplesNearTransit) {
                return false;
            }
            const long rising = 4 * m - 1;
            const long falling = 4 * m + 1;
            if (!add(a - 1, -1, rising)) {
                return false;
            }
            for (int k = a; k <= b; ++k) {
                if (!add(k, 0, 0)) {
                    return false;
                }
            }
            if (!add(b + 1, 1, falling)) {
                return false;
            }
        }
        if (!addEnd(n, lastAngle)) {
            return false;
        }
        int best = 0;
        for (int i = 1; i < count; ++i) {
            if (candidates[i].g > candidates[best].g) {
                best = i;
            }
        }
        // Every sample that might be as high as the best one, by the scan's measure.
        const double floor = candidates[best].g - 2.0 * Doubt;
        if (!(vMax_ - aMin_ * cosBeta_ < floor)) {
            return false;
        }
        std::array<int, MostSamplesNearTransit> contenders;
        int contending = 0;
        for (int i = 0; i < count; ++i) {
            const TCandidate& c = candidates[i];
            for (int k = c.k; k >= 1 && k <= n; k += c.extend) {
                const double t = grid.TimeAt(k);
                if (k != c.k && ZoneOf(HourAngleAt(t)) != c.zone) {
                    break;
                }
                const double g = k == c.k ? c.g : SineAt(t);
                if (g < floor) {
                    break;
                }
                if (contending == MostSamplesNearTransit) {
                    return false;
                }
                contenders[contending++] = k;
                if (c.extend == 0) {
                    break;
                }
            }
        }
        if (contending == 1) {
            noonTime_ = candidates[best].t;
            noonSine_ = candidates[best].g;
            noonExact_ = false;
            return true;
        }
        // The scan keeps the first of the highest.
        std::sort(contenders.begin(), contenders.begin() + contending);
        noonExact_ = true;
        for (int i = 0; i < contending; ++i) {
            const double t = grid.TimeAt(contenders[i]);
            const double altitude = ExactAltitude(t);
            if (i == 0 || altitude > noonAltitude_) {
                noonAltitude_ = altitude;
                noonTime_ = t;
            }
        }
        noonSine_ = SineAt(noonTime_);
        return true;
    }

    bool HighestBelow(const TThreshold& threshold) {
        if (!noonExact_) {
            if (noonSine_ + Doubt < threshold.sine) {
                return true;
            }
            if (noonSine_ - Doubt > threshold.sine) {
                return false;
            }
            noonAltitude_ = ExactAltitude(noonTime_);
            noonExact_ = true;
        }
        return noonAltitude_ < threshold.altitude;
    }

    // --- Side scans ----------------------------------------------------------------------------

    // The first sample from k0 on at or below h0, -1 if none, Undecided to give the day up.
    int FirstAtOrBelow(TGridRegions& side, int k0, int threshold) {
        const double h0 = thresholds_[threshold].altitude;
        const double s0 = thresholds_[threshold].sine;
        const TSampleGrid& grid = side.scan.Grid;
        for (int r = 0;; ++r) {
            if (r == side.count && !AddRegion(side)) {
                if (side.next <= side.scan.Last) {
                    return Undecided;
                }
                break;
            }
            TRegion& region = side.regions[r];
            if (region.last < k0) {
                continue;
            }
            const int first = std::max(region.first, k0);
            if (region.NearTransit()) {
                const double lowest =
                    region.UpperTransit() ? vMin_ + aMin_ * cosBeta_ : vMin_ - aMax_;
                if (lowest > s0 + Doubt) {
                    continue;
                }
                if (region.last - first + 1 > MostSamplesNearTransit) {
                    return Undecided;
                }
                for (int k = first; k <= region.last; ++k) {
                    const double t = grid.TimeAt(k);
                    if (AtOrBelow(t, SineAt(t), h0, s0)) {
                        return k;
                    }
                }
            } else if (FallsAlongGrid(region, side.forward)) {
                // The seed angle says whether the curve comes down to the threshold before the
                // lower transit; where it may not, the region's end sample settles it at once
                // rather than a walk through the region.
                if (CrossingAngleOf(threshold).cos < 0.01 - cosBeta_) {
                    if (std::isnan(region.lastSine)) {
                        region.lastSine = SineAt(region.lastTime);
                    }
                    if (region.lastSine > s0 + Doubt) {
                        continue;
                    }
                }
                const int k = FirstAtOrBelowFalling(side, region, first, threshold);
                if (k != -1) {
                    return k;
                }
            } else {
                for (int k = first, looked = 0; k <= region.last; ++k, ++looked) {
                    if (looked == MostSamplesNearTransit) {
                        return Undecided;
                    }
                    const double t = grid.TimeAt(k);
                    const double g = SineAt(t);
                    if (g > s0 + Doubt) {
                        break; // the curve rises from here to the region's end
                    }
                    if (AtOrBelow(t, g, h0, s0)) {
                        return k;
                    }
                }
            }
        }
        return -1;
    }

    // The angle theta in [0, pi] with V + A cos theta = sin(h0), V and A taken at noon, with its
    // cosine and sine: the crossings lie near hour angles of +-theta (and whole turns).
    struct TCrossingAngle {
        double theta = NaN;
        double cos = 0.0;
        double sin = 0.0;
    };

    const TCrossingAngle& CrossingAngleOf(int threshold) {
        TCrossingAngle& angle = crossingAngles_[threshold];
        if (std::isnan(angle.theta)) {
            const double x = X(noonTime_);
            const double c =
                (thresholds_[threshold].sine - series_.Vertical.At(x)) / series_.Across.At(x);
            angle.cos = std::clamp(c, -1.0, 1.0);
            angle.sin = std::sqrt(1.0 - angle.cos * angle.cos);
            angle.theta = std::acos(angle.cos);
        }
        return angle;
    }

    // The curve at time t where the hour angle is close to `angle`, whose cosine and sine are
    // known: the same as PointAt(t) without a sine or cosine of its own.
    TCurvePoint PointNear(double t, double angle, double cosAngle, double sinAngle) const {
        const double x = X(t);
        const TSeriesValue h = ValueAt(series_.HourAngle, x);
        const double d = h.value - angle;
        if (!(std::abs(d) < 0.3)) {
            return PointAt(t);
        }
        const auto [sinD, cosD] = SineCosineNearZero(d);
        const double c = cosAngle * cosD - sinAngle * sinD;
        const double s = sinAngle * cosD + cosAngle * sinD;
        return Curve(t, ValueAt(series_.Vertical, x), ValueAt(series_.Across, x), h, s, c);
    }

    // Where the curve, falling across the region, comes down to the threshold: a point of the
    // curve near the crossing, and the crossing's time by the point's expansion.
    TCurvePoint NearCrossing(const TRegion& region, int threshold, double& crossing) {
        const double s0 = thresholds_[threshold].sine;
        // In the region HA = j pi + theta' with theta' in (0, pi): theta' = theta for even j and
        // pi - theta for odd j, and either way cos(HA) = cos theta, sin(HA) = (-1)^j sin theta.
        const long j = region.HalfTurns();
        const bool even = (j & 1) == 0;
        const TCrossingAngle& angle = CrossingAngleOf(threshold);
        const double target = static_cast<double>(j) * Pi + (even ? angle.theta : Pi - angle.theta);
        const double lo = std::min(region.firstTime, region.lastTime);
        const double hi = std::max(region.firstTime, region.lastTime);
        // The hour angle is all but linear: its bend moves the seed by some 1e-5 day.
        const TSunSeries& h = series_.HourAngle;
        const double t = std::clamp(series_.Center + (target - h.c[0]) * inverseRate_, lo, hi);
        // sqrt(1 - cos^2) matches sin(acos(cos)) to some 1e-16 / sin theta; near theta = 0 or pi
        // (a threshold grazing the day's highest or lowest altitude) the point is worked out
        // from its own sine and cosine instead.
        TCurvePoint p = angle.sin > 1e-3
                            ? PointNear(t, target, angle.cos, even ? angle.sin : -angle.sin)
                            : PointAt(t);
        for (int round = 0; round < 3; ++round) {
            // The root of the expansion's quadratic nearest the point: the linear root, less
            // the bend's share (g2 dt is some 1e-3 of g1 here).
            const double inverseSlope = 1.0 / p.g1;
            double dt = (s0 - p.g) * inverseSlope;
            dt -= 0.5 * p.g2 * dt * dt * inverseSlope;
            if (!std::isfinite(dt)) {
                return p;
            }
            const double next = std::clamp(p.t + dt, lo, hi);
            if (std::abs(next - p.t) <= 0.5 * PredictionReachDays) {
                // Close enough: predictions from p reach the samples around the crossing.
                crossing = next;
                return p;
            }
            p = PointAt(next);
        }
        crossing = p.t;
        return p;
    }

    // The series' value at sample k, within [low, high]: predicted from p if it is near, else
    // evaluated (low == high).
    void SineBounds(const TCurvePoint& p, double t, double& low, double& high) const {
        if (!Predict(p, t, low, high)) {
            low = high = SineAt(t);
        }
    }

    // The first sample from `first` to the region's end at or below h0, where the curve falls
    // along the grid and is at most s0 + Doubt at the region's end; -1 if none.
    int FirstAtOrBelowFalling(const TGridRegions& side, const TRegion& region, int first,
                              int threshold) {
        const double h0 = thresholds_[threshold].altitude;
        const double s0 = thresholds_[threshold].sine;
        const TSampleGrid& grid = side.scan.Grid;
        const double above = s0 + Doubt;
        double crossing = std::numeric_limits<double>::quiet_NaN();
        const TCurvePoint p = NearCrossing(region, threshold, crossing);
        int k = first;
        if (std::isfinite(crossing)) {
            // The sample at or just past the crossing (conversion truncates; the clamp keeps it
            // within the region, so the value stays small).
            const double steps =
                std::clamp((crossing - grid.Origin()) / grid.Step(), static_cast<double>(first - 1),
                           static_cast<double>(region.last));
            k = std::clamp(static_cast<int>(steps) + 1, first, region.last);
        }
        // Back to a sample shown above s0 + Doubt: every sample before it in the region is at
        // least as high.
        for (int steps = 0; k > first; ++steps) {
            double low = 0.0;
            double high = 0.0;
            SineBounds(p, grid.TimeAt(k - 1), low, high);
            if (low > above) {
                break;
            }
            if (steps == 8) {
                k = FirstNotAbove(grid, first, k - 1, above);
                break;
            }
            --k;
        }
        // Forward to the first sample at or below h0.
        for (int steps = 0; k <= region.last; ++k, ++steps) {
            if (steps == 8) {
                const int next = FirstNotAbove(grid, k, region.last, above);
                if (next > region.last) {
                    return -1;
                }
                k = next;
            }
            const double t = grid.TimeAt(k);
            double low = 0.0;
            double high = 0.0;
            SineBounds(p, t, low, high);
            if (low > above) {
                continue;
            }
            if (high < s0 - Doubt) {
                return k;
            }
            if (AtOrBelow(t, SineAt(t), h0, s0)) {
                return k;
            }
        }
        return -1;
    }

    // Bisection for the first sample in [lo, hi] whose series value is not above `above`, on a
    // stretch where the curve falls; hi + 1 if there is none.
    int FirstNotAbove(const TSampleGrid& grid, int lo, int hi, double above) const {
        int count = hi - lo + 1;
        while (count > 0) {
            const int half = count / 2;
            const int mid = lo + half;
            if (SineAt(grid.TimeAt(mid)) > above) {
                lo = mid + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        return lo;
    }

    TAltitudeFunction altitude_;
    double day_, zoneOffsetDays_, lat_, lon_;
    TSunPlace place_;

    TSunDaySeries series_;
    double vMin_ = 0.0, vMax_ = 0.0, aMin_ = 0.0, aMax_ = 0.0, inverseRate_ = 0.0;
    double beta_ = 0.0, cosBeta_ = 0.0, jerk_ = 0.0;

    double noonTime_ = 0.0;
    double noonSine_ = 0.0;
    double noonAltitude_ = 0.0;
    bool noonExact_ = false;
    const std::array<TThreshold, 4>& thresholds_ = Thresholds();
    std::array<TCrossingAngle, 4> crossingAngles_{};

    std::array<double, CacheCapacity> cacheTime_{};
    std::array<double, CacheCapacity> cacheAltitude_{};
    int cached_ = 0;
    bool tooManyTies_ = false;
};

} // namespace

bool SearchDayEventsOnSeries(TAltitudeFunction altitude, double d, double zoneOffsetDays,
                             double lat, double lon, const TSunPlace& place, TSunEvents& events) {
    if (!WithinMotionBounds(d, zoneOffsetDays, lat, lon)) {
        return false;
    }
    TSeriesDaySearch search(altitude, d, zoneOffsetDays, lat, lon, place);
    return search.Run(events);
}

} // namespace daylit
