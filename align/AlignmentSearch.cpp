#include "AlignmentSearch.h"

#include "Angles.h"
#include "BracketedSearch.h"
#include "Refraction.h"
#include "RisingAltitude.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace daylit::align {

namespace {

constexpr double Second = 1.0 / 86400.0;
// The first samples lie this far apart; the stretches left are halved down to a leaf.
constexpr double SampleStep = 2.0 / 24.0;
constexpr double LeafLength = 2.0 / 1440.0;
// Instants are solved to this, well inside the second they are written to.
constexpr double Precision = 0.02 * Second;
// Without a tolerance given, the widest a disc's radius gets (the Moon's at perigee, seen
// overhead), for passing over stretches before the time's own radius is known.
constexpr double WidestSemidiameter = 0.3;
// A body rising or setting on the target's bearing stands at most its radius and the refraction's
// change across it from the horizon's direction: a degree covers both.
constexpr double HorizonMargin = 1.0;

struct TSample {
    double T;
    TSight Sight;
    double ApparentAltitude;
    double Distance; // from the target's direction, degrees
    double Height;   // of the centre above the altitude at which it rises and sets, degrees
};

class TSearch {
  public:
    TSearch(const TSightAt& sight, const TAlignmentRules& rules)
        : SightAt(sight), Rules(rules), Widest(rules.Tolerance.value_or(WidestSemidiameter)) {}

    TSample At(double t) const {
        const TSight sight = SightAt(t);
        const double apparent = sky::ApparentAltitude(sight.Altitude);
        const TTargetDirection& target = Rules.Target;
        const double targetAltitude =
            target.OnHorizon ? -Rules.HorizonDip : target.ApparentAltitude;
        const double rising = -(sky::StandardRefraction + sight.Semidiameter) - Rules.HorizonDip;
        return {t, sight, apparent,
                AngleBetween(sight.Azimuth, apparent, target.Azimuth, targetAltitude),
                sight.Altitude - rising};
    }

    void Run(double from, double to) {
        TSample start = At(from);
        while (start.T < to) {
            const TSample end = At(std::min(start.T + SampleStep, to));
            Explore(start, end);
            start = end;
        }
        if (!Rules.Target.OnHorizon) {
            SolveRuns(from, to);
        }
    }

    std::vector<TAlignment> Found;

  private:
    double ToleranceAt(const TSight& sight) const {
        return Rules.Tolerance.value_or(sight.Semidiameter);
    }

    // Whether the body may line up with the target somewhere between the two samples.
    bool MayAlign(const TSample& a, const TSample& b) const {
        const double reach = MostSkySpeed * 24.0 * (b.T - a.T);
        const double margin = Rules.Target.OnHorizon ? Widest + HorizonMargin : Widest;
        if ((a.Distance + b.Distance - reach) / 2.0 > margin) {
            return false;
        }
        const bool crosses = (a.Height <= 0.0) != (b.Height <= 0.0);
        return !Rules.Target.OnHorizon || crosses ||
               std::abs(a.Height) + std::abs(b.Height) <= reach;
    }

    void Explore(const TSample& a, const TSample& b) {
        if (!MayAlign(a, b)) {
            return;
        }
        if (b.T - a.T > LeafLength) {
            const TSample middle = At((a.T + b.T) / 2.0);
            Explore(a, middle);
            Explore(middle, b);
            return;
        }
        if (Rules.Target.OnHorizon) {
            SolveRiseOrSet(a, b);
        } else if (!Runs.empty() && Runs.back().second == a.T) {
            Runs.back().second = b.T;
        } else {
            Runs.emplace_back(a.T, b.T);
        }
    }

    // The altitude's crossing between two samples on either side of it, by the Illinois
    // variant of the false position.
    void SolveRiseOrSet(TSample a, TSample b) {
        if ((a.Height <= 0.0) == (b.Height <= 0.0)) {
            return; // a graze within a leaf: too brief to count
        }
        const bool rising = b.Height > 0.0;
        TSample root = a;
        int side = 0;
        while (b.T - a.T > Precision) {
            double t = (a.T * b.Height - b.T * a.Height) / (b.Height - a.Height);
            if (!(t > a.T && t < b.T)) {
                t = (a.T + b.T) / 2.0;
            }
            root = At(t);
            if ((root.Height <= 0.0) == (a.Height <= 0.0)) {
                a = root;
                if (side == -1) {
                    b.Height /= 2.0;
                }
                side = -1;
            } else {
                b = root;
                if (side == 1) {
                    a.Height /= 2.0;
                }
                side = 1;
            }
            if (root.Height == 0.0) {
                break;
            }
        }
        const double miss = std::abs(sky::SignedTurn(root.Sight.Azimuth - Rules.Target.Azimuth));
        if (miss <= ToleranceAt(root.Sight)) {
            Found.push_back({root.T, rising ? TAlignmentKind::Rise : TAlignmentKind::Set,
                             root.Sight.Azimuth, root.ApparentAltitude, miss});
        }
    }

    // Each run of leaves holds at most one closest approach: the body passes the target once on
    // each crossing of the sky.
    void SolveRuns(double from, double to) {
        for (const auto& [first, last] : Runs) {
            const TSample best = At(sky::GoldenExtreme([this](double t) { return At(t).Distance; },
                                                       first, last, false, Precision));
            // A closest approach at either end of the range is not one within it.
            const bool atRangeEnd = best.T - from < 2 * Precision || to - best.T < 2 * Precision;
            if (!atRangeEnd && best.Distance <= ToleranceAt(best.Sight)) {
                Found.push_back({best.T, TAlignmentKind::Passage, best.Sight.Azimuth,
                                 best.ApparentAltitude, best.Distance});
            }
        }
    }

    const TSightAt& SightAt;
    const TAlignmentRules& Rules;
    double Widest;
    std::vector<std::pair<double, double>> Runs; // stretches that may hold a passage
};

} // namespace

double AngleBetween(double azimuth1, double altitude1, double azimuth2, double altitude2) {
    // The haversine form, exact for the small angles that matter here.
    const double h1 = altitude1 * sky::Radian;
    const double h2 = altitude2 * sky::Radian;
    const double dh = std::sin((h2 - h1) / 2.0);
    const double da = std::sin((azimuth2 - azimuth1) * sky::Radian / 2.0);
    const double chord = dh * dh + std::cos(h1) * std::cos(h2) * da * da;
    return 2.0 * std::asin(std::sqrt(std::min(1.0, chord))) / sky::Radian;
}

std::vector<TAlignment> FindAlignments(const TSightAt& sight, const TAlignmentRules& rules,
                                       double from, double to) {
    if (!std::isfinite(from) || !std::isfinite(to) || !(to > from)) {
        throw std::invalid_argument("an alignment search needs a finite, non-empty span");
    }
    if (rules.Tolerance && !(*rules.Tolerance > 0.0 && *rules.Tolerance <= 10.0)) {
        throw std::invalid_argument("an alignment's tolerance must lie in (0, 10] degrees");
    }
    TSearch search(sight, rules);
    search.Run(from, to);
    return std::move(search.Found);
}

} // namespace daylit::align
