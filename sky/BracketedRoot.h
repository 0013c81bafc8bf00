// A root of a function of time that changes sign between two instants, for the searches that
// bracket their events first: the span search's crossings and transits, and the seasons.
#pragma once

namespace daylit::sky {

// A root of f between a and b where f(a) and f(b) differ in sign, to a bracket narrower than
// the tolerance: regula falsi with the Illinois halving, which keeps the bracket.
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

} // namespace daylit::sky
