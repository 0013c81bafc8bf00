#include "DS03SUN.h"

#include <cmath>

namespace daylit {

namespace {

constexpr double HalfPi = 1.5707963267948966;
constexpr double Pi = 3.141592653589793;

// One day less 1e-8 day: how far either side scan may walk from noon.
constexpr double SideScanSpan = 0.99999999;

double Frac(double v) { return v - std::trunc(v); }

double SinDeg(double x) { return std::sin(ToRadians(x)); }
double CosDeg(double x) { return std::cos(ToRadians(x)); }

} // namespace

double ToRadians(double x) { return x * 0.017453292519943295769; }

double ToDegrees(double x) { return x * 57.295779513082320877; }

double Rev(double x) {
    const double q = std::trunc(x / 360.0);
    double r = x - q * 360.0;
    if (r < 0.0) {
        r += 360.0;
    }
    return r;
}

double InverseSine(double x) {
    if (x >= 1.0) {
        return HalfPi;
    }
    if (x <= -1.0) {
        return -HalfPi;
    }
    return std::atan(x / std::sqrt(1.0 - x * x));
}

double QuadrantArcTan(double y, double x) {
    if (x == 0.0) {
        if (y == 0.0) {
            return 0.0;
        }
        return y > 0.0 ? HalfPi : -HalfPi;
    }
    if (x > 0.0) {
        return std::atan(y / x);
    }
    const double a = std::atan(y / x);
    return y >= 0.0 ? a + Pi : a - Pi;
}

double DayNumber(double dateTime) { return dateTime - 36525.0; }

double SunAltitude(double t, double zone, double lat, double lon) {
    const double w = 282.9404 + 4.70935e-5 * t;
    const double e = 0.016709 - 1.151e-9 * t;
    const double M = Rev(356.047 + 0.9856002585 * t);
    const double ecl = 23.4393 - 3.563e-7 * t;
    const double L = Rev(w + M);
    const double E = M + 57.29577951308232 * e * SinDeg(M) * (1.0 + e * CosDeg(M));
    const double x = CosDeg(E) - e;
    const double y = SinDeg(E) * std::sqrt(1.0 - e * e);
    const double r = std::sqrt(x * x + y * y);
    const double v = ToDegrees(QuadrantArcTan(y, x));
    const double lambda = Rev(v + w);
    const double xs = r * CosDeg(lambda);
    const double ys = r * SinDeg(lambda);
    const double xe = xs;
    const double ye = ys * CosDeg(ecl);
    const double ze = ys * SinDeg(ecl);
    const double RA = ToDegrees(QuadrantArcTan(ye, xe));
    const double Dec = ToDegrees(QuadrantArcTan(ze, std::sqrt(xe * xe + ye * ye)));
    const double GMST0 = L / 15.0 + 12.0;
    const double UT = (Frac(t) - Frac(zone)) * 24.0;
    const double siderealTime = GMST0 + UT + lon / 15.0;
    const double HA = (siderealTime - RA / 15.0) * 15.0;
    const double X = CosDeg(HA) * CosDeg(Dec);
    const double Z = SinDeg(Dec);
    const double zhor = X * CosDeg(lat) + Z * SinDeg(lat);
    return ToDegrees(InverseSine(zhor));
}

void SearchThreshold(double h0, double d, double zone, double lat, double lon,
                     TThresholdTimes& result) {
    const double scanEnd = d + 1439.0 / 1440.0;

    // Sample times come from repeated addition, exactly as the day is walked; every loop
    // also stops when a step no longer moves t (a NaN or astronomically large day number),
    // which never happens for a calendar date.
    double t = d - 2.0 * SampleStep;
    double noon = t;
    double highest = 0.0;
    bool first = true;
    for (;;) {
        const double next = t + SampleStep;
        if (!(next > t)) {
            break;
        }
        t = next;
        const double a = SunAltitude(t, zone, lat, lon);
        if (first || a > highest) {
            highest = a;
            noon = t;
            first = false;
        }
        if (t >= scanEnd) {
            break;
        }
    }

    double rise = NoEvent;
    double set = NoEvent;
    if (!(highest < h0)) {
        t = noon;
        for (;;) {
            const double next = t - SampleStep;
            if (!(next < t)) {
                break;
            }
            t = next;
            if (SunAltitude(t, zone, lat, lon) <= h0) {
                rise = t;
                break;
            }
            if (t <= noon - SideScanSpan) {
                break;
            }
        }
        t = noon;
        for (;;) {
            const double next = t + SampleStep;
            if (!(next > t)) {
                break;
            }
            t = next;
            if (SunAltitude(t, zone, lat, lon) <= h0) {
                set = t;
                break;
            }
            if (t >= noon + SideScanSpan) {
                break;
            }
        }
    }
    if (set == NoEvent) {
        rise = NoEvent;
    }
    result = TThresholdTimes{rise, set, noon};
}

void DayEvents(double d, double zone, double lat, double lon, TSunEvents& events) {
    TThresholdTimes sun{};
    TThresholdTimes civil{};
    TThresholdTimes nautical{};
    TThresholdTimes astronomical{};
    SearchThreshold(SunriseAltitude, d, zone, lat, lon, sun);
    SearchThreshold(CivilAltitude, d, zone, lat, lon, civil);
    SearchThreshold(NauticalAltitude, d, zone, lat, lon, nautical);
    SearchThreshold(AstronomicalAltitude, d, zone, lat, lon, astronomical);
    events = TSunEvents{astronomical.Rise, nautical.Rise, civil.Rise, sun.Rise, sun.Noon,
                        sun.Set,           civil.Set,     nautical.Set, astronomical.Set};
}

} // namespace daylit
