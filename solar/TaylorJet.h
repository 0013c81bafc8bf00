// Truncated Taylor series arithmetic: a function of time carried as its value and its first N
// derivatives (as Taylor coefficients, f^(k)(t0) / k!) through the model's formulas, so that one
// pass through them gives the model near t0 as a polynomial in (t - t0).
#pragma once

#include <array>
#include <cmath>
#include <utility>

namespace daylit {

// 1/k for the recurrences below, which divide the k-th coefficient by k.
inline constexpr double InverseOf[9] = {0.0,       1.0,       1.0 / 2.0, 1.0 / 3.0, 1.0 / 4.0,
                                        1.0 / 5.0, 1.0 / 6.0, 1.0 / 7.0, 1.0 / 8.0};

template <int N> struct TTaylorJet {
    static_assert(N >= 0 && N < 8);
    std::array<double, N + 1> c{}; // c[k] = f^(k)(t0) / k!

    static TTaylorJet Constant(double value) {
        TTaylorJet j;
        j.c[0] = value;
        return j;
    }
    static TTaylorJet Linear(double value, double rate) {
        TTaylorJet j;
        j.c[0] = value;
        if constexpr (N >= 1) {
            j.c[1] = rate;
        }
        return j;
    }

    // The polynomial at x = t - t0.
    double At(double x) const {
        double sum = c[N];
        for (int k = N - 1; k >= 0; --k) {
            sum = sum * x + c[k];
        }
        return sum;
    }
    // Its first derivative at x.
    double SlopeAt(double x) const {
        double sum = N * c[N];
        for (int k = N - 1; k >= 1; --k) {
            sum = sum * x + k * c[k];
        }
        return sum;
    }
};

template <int N> TTaylorJet<N> operator+(TTaylorJet<N> a, const TTaylorJet<N>& b) {
    for (int k = 0; k <= N; ++k) {
        a.c[k] += b.c[k];
    }
    return a;
}

template <int N> TTaylorJet<N> operator-(TTaylorJet<N> a, const TTaylorJet<N>& b) {
    for (int k = 0; k <= N; ++k) {
        a.c[k] -= b.c[k];
    }
    return a;
}

template <int N> TTaylorJet<N> operator*(double s, TTaylorJet<N> a) {
    for (double& x : a.c) {
        x *= s;
    }
    return a;
}

template <int N> TTaylorJet<N> operator*(const TTaylorJet<N>& a, const TTaylorJet<N>& b) {
    TTaylorJet<N> p;
    for (int k = 0; k <= N; ++k) {
        double sum = 0.0;
        for (int j = 0; j <= k; ++j) {
            sum += a.c[j] * b.c[k - j];
        }
        p.c[k] = sum;
    }
    return p;
}

template <int N> TTaylorJet<N> operator/(const TTaylorJet<N>& a, const TTaylorJet<N>& b) {
    TTaylorJet<N> q;
    const double inverse = 1.0 / b.c[0];
    for (int k = 0; k <= N; ++k) {
        double sum = a.c[k];
        for (int j = 1; j <= k; ++j) {
            sum -= b.c[j] * q.c[k - j];
        }
        q.c[k] = sum * inverse;
    }
    return q;
}

// The series one order lower: what a product or quotient needs when its top order is not.
template <int N> TTaylorJet<N - 1> Lower(const TTaylorJet<N>& a) {
    TTaylorJet<N - 1> b;
    for (int k = 0; k < N; ++k) {
        b.c[k] = a.c[k];
    }
    return b;
}

// The derivative, one order lower.
template <int N> TTaylorJet<N - 1> Derivative(const TTaylorJet<N>& a) {
    TTaylorJet<N - 1> d;
    for (int k = 0; k < N; ++k) {
        d.c[k] = (k + 1) * a.c[k + 1];
    }
    return d;
}

// a * a, each cross term once.
template <int N> TTaylorJet<N> Square(const TTaylorJet<N>& a) {
    TTaylorJet<N> p;
    for (int k = 0; k <= N; ++k) {
        double sum = 0.0;
        for (int j = 0; 2 * j < k; ++j) {
            sum += a.c[j] * a.c[k - j];
        }
        sum *= 2.0;
        if (k % 2 == 0) {
            sum += a.c[k / 2] * a.c[k / 2];
        }
        p.c[k] = sum;
    }
    return p;
}

// sin and cos of a series in radians, from s' = c x' and c' = -s x'.
template <int N> std::pair<TTaylorJet<N>, TTaylorJet<N>> SinCos(const TTaylorJet<N>& x) {
    TTaylorJet<N> s;
    TTaylorJet<N> c;
    s.c[0] = std::sin(x.c[0]);
    c.c[0] = std::cos(x.c[0]);
    for (int k = 1; k <= N; ++k) {
        double ds = 0.0;
        double dc = 0.0;
        for (int j = 1; j <= k; ++j) {
            ds += j * x.c[j] * c.c[k - j];
            dc += j * x.c[j] * s.c[k - j];
        }
        s.c[k] = ds * InverseOf[k];
        c.c[k] = -dc * InverseOf[k];
    }
    return {s, c};
}

// sin and cos of value + rate (t - t0), which need no recurrence.
template <int N> std::pair<TTaylorJet<N>, TTaylorJet<N>> SinCosOfLinear(double value, double rate) {
    TTaylorJet<N> s;
    TTaylorJet<N> c;
    double sine = std::sin(value);
    double cosine = std::cos(value);
    double factor = 1.0; // rate^k / k!
    for (int k = 0; k <= N; ++k) {
        s.c[k] = sine * factor;
        c.c[k] = cosine * factor;
        // The k-th derivative turns (sin, cos) by a quarter turn per order.
        const double nextSine = cosine;
        cosine = -sine;
        sine = nextSine;
        factor *= rate * InverseOf[k + 1];
    }
    return {s, c};
}

// The square root of a series with a positive value, from y^2 = x.
template <int N> TTaylorJet<N> Sqrt(const TTaylorJet<N>& x) {
    TTaylorJet<N> y;
    y.c[0] = std::sqrt(x.c[0]);
    const double inverse = 0.5 / y.c[0];
    for (int k = 1; k <= N; ++k) {
        double sum = x.c[k];
        for (int j = 1; j < k; ++j) {
            sum -= y.c[j] * y.c[k - j];
        }
        y.c[k] = sum * inverse;
    }
    return y;
}

// The angle of the point (x, y) in radians, from theta' = (x y' - y x') / (x^2 + y^2).
template <int N> TTaylorJet<N> Atan2(const TTaylorJet<N>& y, const TTaylorJet<N>& x) {
    static_assert(N >= 1);
    const TTaylorJet<N - 1> xl = Lower(x);
    const TTaylorJet<N - 1> yl = Lower(y);
    const TTaylorJet<N - 1> rate =
        (xl * Derivative(y) - yl * Derivative(x)) / (Square(xl) + Square(yl));
    TTaylorJet<N> theta;
    theta.c[0] = std::atan2(y.c[0], x.c[0]);
    for (int k = 1; k <= N; ++k) {
        theta.c[k] = rate.c[k - 1] * InverseOf[k];
    }
    return theta;
}

} // namespace daylit
