/*
 * Converts calendar dates to days from J2000.0 and estimates how far terrestrial time runs from
 * universal time. DeltaTSeconds picks a fit by year and hands its coefficients to Polynomial, with
 * the year shifted, and for the early spans scaled, to suit that fit.
 */
#include "TimeScales.h"

#include <initializer_list>

namespace daylit::sky {

namespace {

// Coefficients run from the constant term upwards, so their position sets the power; an empty list
// gives 0.
double Polynomial(double x, std::initializer_list<double> coefficients) {
    double sum = 0.0;
    double power = 1.0;
    for (const double c : coefficients) {
        sum += c * power;
        power *= x;
    }
    return sum;
}

} // namespace

double UtDaysOfDate(std::chrono::year_month_day date) {
    using namespace std::chrono;
    // The epoch is noon while dates begin at midnight, hence the half day: 2000-01-01 gives -0.5
    // and 2000-01-02 gives 0.5.
    return static_cast<double>((sys_days{date} - sys_days{2000y / January / 1}).count()) - 0.5;
}

double DeltaTSeconds(double y) {
    // Espenak and Meeus: one polynomial per span of years, a parabola outside them.
    const auto parabola = [](double year) {
        // Centuries from 1820, where the parabola has its minimum of -20 seconds; 1920 gives 12.
        const double u = (year - 1820.0) / 100.0;
        return -20.0 + 32.0 * u * u;
    };
    // The tests run in ascending order, so each needs only its upper limit, and a boundary year
    // belongs to the later span. Reordering them would select the wrong fit.
    if (y < -500.0) {
        return parabola(y);
    }
    if (y < 500.0) {
        return Polynomial(y / 100.0, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452,
                                      0.022174192, 0.0090316521});
    }
    if (y < 1600.0) {
        return Polynomial((y - 1000.0) / 100.0, {1574.2, -556.01, 71.23472, 0.319781, -0.8503463,
                                                 -0.005050998, 0.0083572073});
    }
    // From here on the variable is in years, not centuries, so coefficients cannot be moved
    // between spans without rescaling.
    if (y < 1700.0) {
        return Polynomial(y - 1600.0, {120.0, -0.9808, -0.01532, 1.0 / 7129.0});
    }
    if (y < 1800.0) {
        return Polynomial(y - 1700.0, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000.0});
    }
    if (y < 1860.0) {
        return Polynomial(y - 1800.0, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436,
                                       0.0000121272, -0.0000001699, 0.000000000875});
    }
    if (y < 1900.0) {
        return Polynomial(y - 1860.0,
                          {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174.0});
    }
    if (y < 1920.0) {
        return Polynomial(y - 1900.0, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
    }
    if (y < 1941.0) {
        return Polynomial(y - 1920.0, {21.20, 0.84493, -0.076100, 0.0020936});
    }
    // The origin lies inside the span, so the variable runs from -9 to just under 11.
    if (y < 1961.0) {
        return Polynomial(y - 1950.0, {29.07, 0.407, -1.0 / 233.0, 1.0 / 2547.0});
    }
    if (y < 1986.0) {
        return Polynomial(y - 1975.0, {45.45, 1.067, -1.0 / 260.0, -1.0 / 718.0});
    }
    if (y < 2005.0) {
        return Polynomial(y - 2000.0,
                          {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599});
    }
    if (y < 2050.0) {
        return Polynomial(y - 2000.0, {62.92, 0.32217, 0.005589});
    }
    // The linear term ties the neighbouring fits together: at 2050 it brings the parabola's 149.28
    // down to 93.0, matching the previous polynomial, and it fades to zero at 2150.
    if (y < 2150.0) {
        return parabola(y) - 0.5628 * (2150.0 - y);
    }
    return parabola(y);
}

} // namespace daylit::sky
