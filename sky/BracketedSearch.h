// Two searches on a smooth function of time over a bracket: its root where the function's sign
// differs at the two ends, and its extreme where it has one.
#pragma once

#include <cmath>

namespace daylit::sky {

// A root of f between a and b where f(a) and f(b) differ in sign, to within `tolerance`: regula
// falsi with the Illinois halving, which keeps the bracket.
template <typename F>
double BracketedRoot(const F& f, double a, double b, double fa, double fb, double tolerance) {
    int side = 0;
    for (int i = 0; i < 100 && b - a > tolerance; ++i) {
        const double t = (a * fb - b * fa) / (fb - fa);
        const double ft = f(t);
        if ((ft < 0.0) == (fa < 0.0)) {
            a = t;
            fa = ft;
            if (side == -1) {
                fb *= 0.5;
            }
            side = -1;
        } else {
            b = t;
            fb = ft;
            if (side == 1) {
                fa *= 0.5;
            }
            side = 1;
        }
        if (ft == 0.0) {
            return t;
        }
    }
    return 0.5 * (a + b);
}

// The extreme of f between a and b by golden section, to within `tolerance`: its largest value
// if `highest`, else its smallest.
template <typename F>
double GoldenExtreme(const F& f, double a, double b, bool highest, double tolerance) {
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    const auto better = [&](double x, double y) { return highest ? x > y : x < y; };
    double c = b - ratio * (b - a);
    double d = a + ratio * (b - a);
    double fc = f(c);
    double fd = f(d);
    while (b - a > tolerance) {
        if (better(fc, fd)) {
            b = d;
            d = c;
            fd = fc;
            c = b - ratio * (b - a);
            fc = f(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + ratio * (b - a);
            fd = f(d);
        }
    }
    return 0.5 * (a + b);
}

} // namespace daylit::sky
