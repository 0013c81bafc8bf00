/*
 * Turns sines sampled at a few times into limits on the curve between or beyond them. Each limit
 * is a parabola or a pair of straight lines, and its peak over the asked range is returned with
 * the time where it occurs. Lower limits reuse the upper ones on the flipped curve. A concave top
 * has to be derived from three samples and found valid before its radius and bend mean anything.
 */
#include "CurveBounds.h"

#include <algorithm>
#include <cmath>

namespace daylit::bounds_search {

double QuadraticMax(double c0, double c1, double c2, double xa, double xb, double& at) {
    const auto value = [&](double x) { return c0 + x * (c1 + c2 * x); };
    double best = value(xa);
    at = xa;
    if (const double v = value(xb); v > best) {
        best = v;
        at = xb;
    }
    // Only a parabola opening downwards can peak between the ends: 4x - x^2 over [0, 3] gives 4 at
    // x = 2, above the 3 at the end.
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

TStretch StretchBetween(const TSample& p, const TSample& q, double ta, double tb) {
    TStretch s{};
    if (p.time <= q.time) {
        s = {p.time, p.sine, q.time, q.sine, 0.0, 0.0};
    } else {
        s = {q.time, q.sine, p.time, p.sine, 0.0, 0.0};
    }
    s.a = std::min(ta, tb);
    s.b = std::max(ta, tb);
    return s;
}

double UpperBound(const TStretch& s, const TSunMotionBounds& bounds, double& at) {
    // The two times must differ, since the chord's slope divides by w.
    const double w = s.t2 - s.t1;
    const double k = bounds.curvature;
    const double l = bounds.slope;
    double chordAt = 0.0;
    const double chord = QuadraticMax(s.g1 + Es, (s.g2 - s.g1) / w + 0.5 * k * w, -0.5 * k,
                                      s.a - s.t1, s.b - s.t1, chordAt);
    // The rising line from t1 meets the falling one from t2 here, at w/2 for equal sines. If they
    // meet outside [a, b], the nearer end holds the peak.
    const double meet = std::clamp((s.g2 - s.g1 + l * w) / (2.0 * l), s.a - s.t1, s.b - s.t1);
    const double slope = std::min(s.g1 + l * meet, s.g2 + l * (w - meet)) + Es;
    if (chord <= slope) {
        at = s.t1 + chordAt;
        return chord;
    }
    at = s.t1 + meet;
    return slope;
}

// Negating the sines is exact, so every sum and product of the upper bound on -G is the
// negation of the one a lower bound on G would compute.
double LowerBound(const TStretch& s, const TSunMotionBounds& bounds, double& at) {
    TStretch mirrored = s;
    mirrored.g1 = -s.g1;
    mirrored.g2 = -s.g2;
    return -UpperBound(mirrored, bounds, at);
}

void TConcaveTop::Derive(const TSample& l, const TSample& m, const TSample& r,
                         const TSunMotionBounds& bounds) {
    left = l;
    mid = m;
    right = r;
    const double d01 = std::abs(m.time - l.time);
    const double d12 = std::abs(r.time - m.time);
    const double d02 = d01 + d12;
    secondDerivative = 2.0 * ((r.sine - m.sine) / d12 - (m.sine - l.sine) / d01) / d02;
    const double noise = 2.0 * Es * (1.0 / (d01 * d02) + 1.0 / (d01 * d12) + 1.0 / (d12 * d02));
    const double upper = secondDerivative + noise;
    valid = false;
    // Written as a negation so that a NaN is rejected too.
    if (!(upper < 0.0)) {
        return;
    }
    // |t - xi| <= radiusDays + d02 for |t - mid.time| <= radiusDays. Spend three quarters of the
    // curvature on reach and keep a quarter as the guaranteed bend.
    radiusDays = 0.75 * -upper / bounds.jerk - d02;
    // With upper = -8 the reach uses up 6, which leaves kappa = 2.
    kappa = -(upper + bounds.jerk * (radiusDays + d02));
    valid = radiusDays > 0.0 && kappa > 0.0;
}

bool TConcaveTop::Covers(double t1, double t2) const {
    return valid && std::abs(t1 - mid.time) <= radiusDays && std::abs(t2 - mid.time) <= radiusDays;
}

double TConcaveTop::UpperBeyond(const TSample& outer, double a, double b, double& at) const {
    const double d = std::abs(outer.time - mid.time);
    const double slope = (outer.sine - mid.sine + 2.0 * Es) / d;
    // Distances run outward from outer, so one formula serves both sides. The sign is lost here,
    // so [a, b] must not reach back towards mid.
    const double ya = std::min(std::abs(a - outer.time), std::abs(b - outer.time));
    const double yb = std::max(std::abs(a - outer.time), std::abs(b - outer.time));
    double y = 0.0;
    const double value =
        QuadraticMax(outer.sine + Es, slope - 0.5 * kappa * d, -0.5 * kappa, ya, yb, y);
    at = outer.time + (outer.time > mid.time ? y : -y);
    return value;
}

} // namespace daylit::bounds_search
