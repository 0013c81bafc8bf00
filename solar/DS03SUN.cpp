/*
 * Computes where the Sun stands in the sky for a local day number and a place. The day number
 * gives the Sun's place on its orbit, which is turned into equatorial coordinates, then into an
 * hour angle and declination, and last into altitude and azimuth. Both altitude overloads end in
 * the same arithmetic on precomputed place terms, which is why their results agree exactly. Angles
 * travel in degrees, and the sidereal sum is in hours.
 */
#include "DS03SUN.h"

#include <cmath>

namespace daylit {

namespace {

constexpr double HalfPi = 1.5707963267948966;
constexpr double Pi = 3.141592653589793;

// Keeps the sign: -1.25 gives -0.25.
double Frac(double v) {
    return v - std::trunc(v);
}

double SinDeg(double x) {
    return std::sin(ToRadians(x));
}
double CosDeg(double x) {
    return std::cos(ToRadians(x));
}

} // namespace

double ToRadians(double x) {
    return x * 0.017453292519943295769;
}

double ToDegrees(double x) {
    return x * 57.295779513082320877;
}

double Rev(double x) {
    const double q = std::trunc(x / 360.0);
    double r = x - q * 360.0;
    // The remainder takes the sign of x, so -30 arrives here as -30 and leaves as 330.
    if (r < 0.0) {
        r += 360.0;
    }
    return r;
}

double InverseSine(double x) {
    // Rounding can push a sine slightly past 1, where the square root below would give NaN; at
    // exactly 1 it would divide by zero.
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
    // The quotient cannot tell opposite quadrants apart, so half a turn is added or taken off: y =
    // 1, x = -1 gives -pi/4 + pi = 3pi/4.
    const double a = std::atan(y / x);
    return y >= 0.0 ? a + Pi : a - Pi;
}

double DayNumber(double dateTime) {
    return dateTime - 36525.0;
}

namespace {

// The Sun's hour angle and declination in degrees at local day number t.
struct THourAngle {
    double HA;
    double Dec;
};

inline THourAngle SunHourAngle(double t, const TSunPlace& place) {
    using namespace sun_orbit;
    const double w = PerihelionAtEpoch + PerihelionRate * t;
    const double e = EccentricityAtEpoch - EccentricityDecline * t;
    const double M = Rev(MeanAnomalyAtEpoch + MeanAnomalyRate * t);
    const double ecl = ObliquityAtEpoch - ObliquityDecline * t;
    const double L = Rev(w + M);
    // One correction step approximates Kepler's equation without iterating; the factor turns the
    // radian term into degrees.
    const double E = M + 57.29577951308232 * e * SinDeg(M) * (1.0 + e * CosDeg(M));
    const double x = CosDeg(E) - e;
    const double y = SinDeg(E) * std::sqrt(1.0 - e * e);
    const double r = std::sqrt(x * x + y * y);
    const double v = ToDegrees(QuadrantArcTan(y, x));
    const double lambda = Rev(v + w);
    const double xs = r * CosDeg(lambda);
    const double ys = r * SinDeg(lambda);
    const double xe = xs;
    // Tilts the ecliptic position by the obliquity to get equatorial coordinates.
    const double ye = ys * CosDeg(ecl);
    const double ze = ys * SinDeg(ecl);
    const double RA = ToDegrees(QuadrantArcTan(ye, xe));
    const double Dec = ToDegrees(QuadrantArcTan(ze, std::sqrt(xe * xe + ye * ye)));
    const double GMST0 = L / 15.0 + 12.0;
    // May fall below 0 or pass 24 hours. That does no harm, because a whole day is a full turn of
    // HA, which is used only through its sine and cosine.
    const double UT = (Frac(t) - place.ZoneFractionDays) * 24.0;
    const double siderealTime = GMST0 + UT + place.LongitudeHours;
    // With L, RA, zone and longitude all 0, midday gives 12 + 12 = 24 hours, so HA is 360 degrees
    // and the Sun is on the meridian.
    const double HA = (siderealTime - RA / 15.0) * 15.0;
    return {HA, Dec};
}

} // namespace

double SunAltitude(double t, double zoneOffsetDays, double lat, double lon) {
    return SunAltitude(t, SunPlaceAt(zoneOffsetDays, lat, lon));
}

TSunPlace SunPlaceAt(double zoneOffsetDays, double lat, double lon) {
    return TSunPlace{Frac(zoneOffsetDays), lon / 15.0, SinDeg(lat), CosDeg(lat)};
}

double SunAltitude(double t, const TSunPlace& place) {
    const auto [HA, Dec] = SunHourAngle(t, place);
    const double X = CosDeg(HA) * CosDeg(Dec);
    const double Z = SinDeg(Dec);
    const double zhor = X * place.CosLatitude + Z * place.SinLatitude;
    return ToDegrees(InverseSine(zhor));
}

TSunPosition SunPosition(double t, double zoneOffsetDays, double lat, double lon) {
    const TSunPlace place = SunPlaceAt(zoneOffsetDays, lat, lon);
    const auto [HA, Dec] = SunHourAngle(t, place);
    const double X = CosDeg(HA) * CosDeg(Dec);
    const double Y = SinDeg(HA) * CosDeg(Dec);
    const double Z = SinDeg(Dec);
    // Turned from the equator to the horizon: x towards the south, y west, z up.
    const double xhor = X * place.SinLatitude - Z * place.CosLatitude;
    const double zhor = X * place.CosLatitude + Z * place.SinLatitude;
    // The arctangent counts from south, so half a turn moves the origin to north: a Sun due south
    // has Y = 0 and xhor > 0, giving 180.
    return {ToDegrees(InverseSine(zhor)), Rev(ToDegrees(QuadrantArcTan(Y, xhor)) + 180.0)};
}

} // namespace daylit
