#include "SeriesDayEventSearch.h"

#include "ScanGrids.h"
#include "SunDaySeries.h"
#include "SunMotionBounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace daylit {

namespace {

constexpr double Pi = 3.141592653589793;

// How far a sample's computed sin(altitude) may lie from the series: the series' own error, the
// computed altitude's rounding, and the rounding of evaluating the series (some 1e-15).
constexpr double Doubt = SunSeriesError + AltitudeSineRounding + 1e-12;

// Beyond this many samples near a transit, or this many regions on a grid, the day goes to the
// other search: it happens only within a fraction of a degree of the poles.
constexpr int MostSamplesNearTransit = 96;
constexpr int MostRegions = 12;
// The largest sin(beta): the transit stretches' half-width in hour angle.
constexpr double LargestSinBeta = 0.25;

// How far from a point of the curve its Taylor expansion predicts a sample.
constexpr double PredictionReach = 4.5 * SampleStep;

// Bound on |p^(order)(x)| over |x| <= reach from the terms of degree `from` up.
double DerivativeBound(const SunSeries& p, int order, double reach, int from) {
    double sum = 0.0;
    for (int k = SunSeriesOrder; k >= from; --k) {
        double factor = 1.0;
        for (int i = 0; i < order; ++i) {
            factor *= k - i;
        }
        sum = sum * reach + factor * std::abs(p.c[k]);
    }
    for (int k = order; k < from; ++k) {
        sum *= reach;
    }
    return sum;
}

double DerivativeBound(const SunSeries& p, int order, double reach) {
    return DerivativeBound(p, order, reach, order);
}

// A series and its first two derivatives at x.
struct SeriesValue {
    double value, slope, bend;
};

SeriesValue ValueAt(const SunSeries& p, double x) {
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
struct CurvePoint {
    bool valid = false;
    double t = 0.0;
    double g = 0.0, g1 = 0.0, g2 = 0.0;
};

// A run of consecutive samples of one grid whose hour angles lie in one zone: zone 2j is the
// transit stretch |HA - j pi| <= beta (upper transit for even j), zone 2j + 1 the stretch from
// j pi + beta to (j + 1) pi - beta, where the curve falls (even j) or rises (odd j).
struct Region {
    int first = 0;
    int last = 0;
    long zone = 0;
    double lastSine = std::numeric_limits<double>::quiet_NaN(); // the curve at `last`, once known

    bool NearTransit() const { return zone % 2 == 0; }
    bool UpperTransit() const { return ((zone / 2) & 1) == 0; }
    long HalfTurns() const { return (zone - 1) / 2; } // j of a monotonic stretch
    bool Falls() const { return (HalfTurns() & 1) == 0; }
};

struct GridRegions {
    ScanGrid scan;
    bool forward = true;
    std::array<Region, MostRegions> regions;
    int count = 0;
};

class SeriesDaySearch {
  public:
    SeriesDaySearch(AltitudeFunction altitude, double d, double zone, double lat, double lon,
                    const TSunPlace& place)
        : altitude_(altitude), day_(d), zone_(zone), lat_(lat), lon_(lon), place_(place) {}

    bool Run(TSunEvents& events) {
        if (!Setup() || !FindNoon()) {
            return false;
        }
        const double thresholds[4] = {SunriseAltitude, CivilAltitude, NauticalAltitude,
                                      AstronomicalAltitude};
        // As in the scan: a threshold's side scans run unless the highest altitude is below it.
        int firstRun = 0;
        while (firstRun < 4 && HighestBelow(thresholds[firstRun])) {
            ++firstRun;
        }
        double rise[4] = {NoEvent, NoEvent, NoEvent, NoEvent};
        double set[4] = {NoEvent, NoEvent, NoEvent, NoEvent};
        if (firstRun < 4) {
            GridRegions after;
            GridRegions before;
            if (!Regions(SideScanGrid(noonTime_, SampleStep), true, after) ||
                !Regions(SideScanGrid(noonTime_, -SampleStep), false, before)) {
                return false;
            }
            for (GridRegions* side : {&after, &before}) {
                int k = 1;
                for (int i = firstRun; i < 4; ++i) {
                    // Thresholds fall: nothing before the higher threshold's sample is at or
                    // below a lower one, and nothing at all if the higher one was never reached.
                    if (k > 0) {
                        k = FirstAtOrBelow(*side, k, thresholds[i]);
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
        for (int i = 0; i < 4; ++i) {
            if (set[i] == NoEvent) {
                rise[i] = NoEvent;
            }
        }
        events = TSunEvents{rise[3], rise[2], rise[1], rise[0], noonTime_,
                            set[0],  set[1],  set[2],  set[3]};
        return true;
    }

  private:
    static constexpr int Undecided = -2;
    static constexpr int CacheCapacity = 16;

    // --- The day's series and the shape it guarantees ------------------------------------------

    bool Setup() {
        series_ = SunDaySeriesAt(day_ + 0.5, place_);
        const double reach = SunSeriesReach;
        const SunSeries& v = series_.Vertical;
        const SunSeries& a = series_.Across;
        const SunSeries& h = series_.HourAngle;
        const double vSpread = DerivativeBound(v, 0, reach, 1);
        const double aSpread = DerivativeBound(a, 0, reach, 1);
        vMin_ = v.c[0] - vSpread;
        vMax_ = v.c[0] + vSpread;
        aMin_ = a.c[0] - aSpread;
        aMax_ = a.c[0] + aSpread;
        rateMin_ = h.c[1] - DerivativeBound(h, 1, reach, 2);
        if (!(aMin_ > 0.0) || !(rateMin_ > 0.0)) {
            return false;
        }
        // G' = V' + A' cos HA - A HA' sin HA: where |sin HA| >= sin(beta) the last term decides
        // the sign, so the curve falls after the upper transit and rises after the lower one.
        const double drift = DerivativeBound(v, 1, reach) + DerivativeBound(a, 1, reach);
        sinBeta_ = drift / (aMin_ * rateMin_) * (1.0 + 1e-12) + 1e-15;
        if (!(sinBeta_ < LargestSinBeta)) {
            return false;
        }
        beta_ = std::asin(sinBeta_) * (1.0 + 1e-12);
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

    CurvePoint PointAt(double t) const {
        const double x = X(t);
        const SeriesValue v = ValueAt(series_.Vertical, x);
        const SeriesValue a = ValueAt(series_.Across, x);
        const SeriesValue h = ValueAt(series_.HourAngle, x);
        const double s = std::sin(h.value);
        const double c = std::cos(h.value);
        CurvePoint p;
        p.valid = true;
        p.t = t;
        p.g = v.value + a.value * c;
        p.g1 = v.slope + a.slope * c - a.value * s * h.slope;
        p.g2 = v.bend + a.bend * c - 2.0 * a.slope * s * h.slope -
               a.value * (c * h.slope * h.slope + s * h.bend);
        return p;
    }

    // The curve at t from the point's expansion: [low, high] holds the series' value.
    bool Predict(const CurvePoint& p, double t, double& low, double& high) const {
        const double dt = t - p.t;
        if (!p.valid || std::abs(dt) > PredictionReach) {
            return false;
        }
        const double value = p.g + dt * (p.g1 + 0.5 * p.g2 * dt);
        const double error = jerk_ * std::abs(dt * dt * dt) / 6.0 + 1e-13;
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
        const double altitude = altitude_(t, zone_, lat_, lon_);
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
        const double j = std::nearbyint(hourAngle / Pi);
        if (std::abs(hourAngle - j * Pi) <= beta_) {
            return 2 * static_cast<long>(j);
        }
        return 2 * static_cast<long>(std::floor(hourAngle / Pi)) + 1;
    }

    // The hour angle where a zone ends, walking forward or backward in time.
    double ZoneEdge(long zone, bool forward) const {
        if (zone % 2 == 0) {
            const double j = static_cast<double>(zone / 2);
            return forward ? j * Pi + beta_ : j * Pi - beta_;
        }
        const double j = static_cast<double>((zone - 1) / 2);
        return forward ? (j + 1.0) * Pi - beta_ : j * Pi + beta_;
    }

    bool Regions(const ScanGrid& scan, bool forward, GridRegions& out) const {
        out.scan = scan;
        out.forward = forward;
        out.count = 0;
        const SampleGrid& grid = scan.Grid;
        const double rate = series_.HourAngle.c[1] * std::abs(grid.Step());
        const auto zoneAt = [&](int k) { return ZoneOf(HourAngleAt(grid.TimeAt(k))); };
        int k = 1;
        while (k <= scan.Last) {
            if (out.count == MostRegions) {
                return false;
            }
            const double u = HourAngleAt(grid.TimeAt(k));
            const long zone = ZoneOf(u);
            const double steps = std::abs(ZoneEdge(zone, forward) - u) / rate;
            int end = k + static_cast<int>(std::min(steps, 1e6));
            end = std::clamp(end, k, scan.Last);
            while (end < scan.Last && zoneAt(end + 1) == zone) {
                ++end;
            }
            while (end > k && zoneAt(end) != zone) {
                --end;
            }
            Region& region = out.regions[out.count++];
            region = Region{};
            region.first = k;
            region.last = end;
            region.zone = zone;
            k = end + 1;
        }
        return true;
    }

    // Whether the curve falls from sample to sample across the region (it rises otherwise).
    static bool FallsAlongGrid(const Region& region, bool forward) {
        return region.Falls() == forward;
    }

    // --- Noon ----------------------------------------------------------------------------------

    struct Candidate {
        int k;
        double t, g;
        int extend; // +1 or -1: the curve falls that way from here along the region; 0: none
        int regionEnd;
    };

    bool FindNoon() {
        GridRegions noon;
        if (!Regions(NoonScanGrid(day_), true, noon)) {
            return false;
        }
        const SampleGrid& grid = noon.scan.Grid;
        std::array<Candidate, MostSamplesNearTransit + 2 * MostRegions> candidates;
        int count = 0;
        bool lowerTransit = false;
        for (int r = 0; r < noon.count; ++r) {
            const Region& region = noon.regions[r];
            if (region.NearTransit()) {
                if (!region.UpperTransit()) {
                    lowerTransit = true;
                    continue;
                }
                if (count + region.last - region.first + 1 > MostSamplesNearTransit) {
                    return false;
                }
                for (int k = region.first; k <= region.last; ++k) {
                    const double t = grid.TimeAt(k);
                    candidates[count++] = {k, t, SineAt(t), 0, k};
                }
            } else if (FallsAlongGrid(region, true)) {
                const double t = grid.TimeAt(region.first);
                candidates[count++] = {region.first, t, SineAt(t), 1, region.last};
            } else {
                const double t = grid.TimeAt(region.last);
                candidates[count++] = {region.last, t, SineAt(t), -1, region.first};
            }
        }
        int best = 0;
        for (int i = 1; i < count; ++i) {
            if (candidates[i].g > candidates[best].g) {
                best = i;
            }
        }
        // Every sample that might be as high as the best one, by the scan's measure.
        const double floor = candidates[best].g - 2.0 * Doubt;
        if (lowerTransit && !(vMax_ - aMin_ * cosBeta_ < floor)) {
            return false;
        }
        std::array<int, MostSamplesNearTransit> contenders;
        int contending = 0;
        for (int i = 0; i < count; ++i) {
            const Candidate& c = candidates[i];
            for (int k = c.k;; k += c.extend) {
                const double g = k == c.k ? c.g : SineAt(grid.TimeAt(k));
                if (g < floor) {
                    break;
                }
                if (contending == MostSamplesNearTransit) {
                    return false;
                }
                contenders[contending++] = k;
                if (c.extend == 0 || k == c.regionEnd) {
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

    bool HighestBelow(double h0) {
        if (!noonExact_) {
            const double s0 = std::sin(ToRadians(h0));
            if (noonSine_ + Doubt < s0) {
                return true;
            }
            if (noonSine_ - Doubt > s0) {
                return false;
            }
            noonAltitude_ = ExactAltitude(noonTime_);
            noonExact_ = true;
        }
        return noonAltitude_ < h0;
    }

    // --- Side scans ----------------------------------------------------------------------------

    // The first sample from k0 on at or below h0, -1 if none, Undecided to give the day up.
    int FirstAtOrBelow(GridRegions& side, int k0, double h0) {
        const double s0 = std::sin(ToRadians(h0));
        const SampleGrid& grid = side.scan.Grid;
        for (int r = 0; r < side.count; ++r) {
            Region& region = side.regions[r];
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
                if (std::isnan(region.lastSine)) {
                    region.lastSine = SineAt(grid.TimeAt(region.last));
                }
                if (region.lastSine > s0 + Doubt) {
                    continue;
                }
                const int k = FirstAtOrBelowFalling(side, region, first, h0, s0);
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

    // Where the curve, falling across the region, comes down to s0: from the hour angle at which
    // V + A cos HA = s0 with V and A taken at noon, then one step on the curve's expansion.
    CurvePoint NearCrossing(const GridRegions& side, const Region& region, double s0,
                            double& crossing) const {
        const double x = X(noonTime_);
        const double c = (s0 - series_.Vertical.At(x)) / series_.Across.At(x);
        const long j = region.HalfTurns();
        const double theta = std::acos(std::clamp((j & 1) == 0 ? c : -c, -1.0, 1.0));
        const double target = static_cast<double>(j) * Pi + theta;
        const SampleGrid& grid = side.scan.Grid;
        const double from = grid.TimeAt(region.first);
        const double to = grid.TimeAt(region.last);
        const double lo = std::min(from, to);
        const double hi = std::max(from, to);
        double t = from + (target - HourAngleAt(from)) / series_.HourAngle.c[1];
        for (int round = 0; round < 2; ++round) {
            const SeriesValue h = ValueAt(series_.HourAngle, X(t));
            t = std::clamp(t + (target - h.value) / h.slope, lo, hi);
        }
        CurvePoint p = PointAt(t);
        for (int round = 0; round < 3; ++round) {
            // The root of the expansion's quadratic nearest the point, by two Newton steps.
            double dt = (s0 - p.g) / p.g1;
            dt -= (p.g + dt * (p.g1 + 0.5 * p.g2 * dt) - s0) / (p.g1 + p.g2 * dt);
            if (!std::isfinite(dt)) {
                return p;
            }
            const double next = std::clamp(p.t + dt, lo, hi);
            if (std::abs(next - p.t) <= 0.5 * PredictionReach) {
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
    void SineBounds(const CurvePoint& p, double t, double& low, double& high) const {
        if (!Predict(p, t, low, high)) {
            low = high = SineAt(t);
        }
    }

    // The first sample from `first` to the region's end at or below h0, where the curve falls
    // along the grid and is at most s0 + Doubt at the region's end; -1 if none.
    int FirstAtOrBelowFalling(const GridRegions& side, const Region& region, int first, double h0,
                              double s0) {
        const SampleGrid& grid = side.scan.Grid;
        const double above = s0 + Doubt;
        double crossing = std::numeric_limits<double>::quiet_NaN();
        const CurvePoint p = NearCrossing(side, region, s0, crossing);
        int k = first;
        if (std::isfinite(crossing)) {
            const double guess = std::ceil((crossing - grid.Origin()) / grid.Step());
            k = static_cast<int>(
                std::clamp(guess, static_cast<double>(first), static_cast<double>(region.last)));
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
    int FirstNotAbove(const SampleGrid& grid, int lo, int hi, double above) const {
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

    AltitudeFunction altitude_;
    double day_, zone_, lat_, lon_;
    TSunPlace place_;

    SunDaySeries series_;
    double vMin_ = 0.0, vMax_ = 0.0, aMin_ = 0.0, aMax_ = 0.0, rateMin_ = 0.0;
    double sinBeta_ = 0.0, beta_ = 0.0, cosBeta_ = 0.0, jerk_ = 0.0;

    double noonTime_ = 0.0;
    double noonSine_ = 0.0;
    double noonAltitude_ = 0.0;
    bool noonExact_ = false;

    std::array<double, CacheCapacity> cacheTime_{};
    std::array<double, CacheCapacity> cacheAltitude_{};
    int cached_ = 0;
    bool tooManyTies_ = false;
};

} // namespace

bool SeriesDayEvents(AltitudeFunction altitude, double d, double zone, double lat, double lon,
                     const TSunPlace& place, TSunEvents& events) {
    if (!WithinFastSearchRange(d, zone, lat, lon)) {
        return false;
    }
    SeriesDaySearch search(altitude, d, zone, lat, lon, place);
    return search.Run(events);
}

void SearchModelDayEvents(AltitudeFunction altitude, double d, double zone, double lat, double lon,
                          const TSunPlace& place, TSunEvents& events) {
    if (!SeriesDayEvents(altitude, d, zone, lat, lon, place, events)) {
        SearchDayEvents(altitude, d, zone, lat, lon, events);
    }
}

} // namespace daylit
