/*
 * Turns a universal time into the Sun's equatorial place and sidereal time, then into altitude and
 * azimuth for an observer. The first step doesn't depend on the observer, so one TApparentSun
 * serves many places at the same instant.
 */
#include "AlmanacSun.h"

#include "Angles.h"
#include "Nutation.h"
#include "SiderealTime.h"
#include "TimeScales.h"

#include <cmath>

namespace daylit::almanac {

namespace {

using sky::Radian;

} // namespace

TApparentSun ApparentSun(double utDays) {
    const double T = sky::TerrestrialCenturies(utDays);

    const double meanLongitude = 280.46646 + T * (36000.76983 + T * 0.0003032);
    const double meanAnomaly = (357.52911 + T * (35999.05029 - T * 0.0001537)) * Radian;
    const double centre = (1.914602 - T * (0.004817 + T * 0.000014)) * std::sin(meanAnomaly) +
                          (0.019993 - T * 0.000101) * std::sin(2.0 * meanAnomaly) +
                          0.000289 * std::sin(3.0 * meanAnomaly);
    const double node = (125.04 - 1934.136 * T) * Radian;
    const double nutationInLongitude = -0.00478 * std::sin(node);
    // Whole turns can stay in this sum, since only its sine and cosine are used.
    const double longitude = (meanLongitude + centre - 0.00569 + nutationInLongitude) * Radian;

    const double obliquity = (sky::MeanObliquity(T) + 0.00256 * std::cos(node)) * Radian;

    // atan2 keeps the quadrant: longitude 270 gives -90, which Turn brings to 270.
    const double rightAscension =
        std::atan2(std::cos(obliquity) * std::sin(longitude), std::cos(longitude)) / Radian;
    const double declination = std::asin(std::sin(obliquity) * std::sin(longitude)) / Radian;

    // Right ascension already contains this nutation, so sidereal time needs it too, or the hour
    // angle would shift.
    const double equationOfEquinoxes = nutationInLongitude * std::cos(obliquity);
    return {sky::Turn(rightAscension), declination,
            sky::ApparentSiderealTime(utDays, equationOfEquinoxes)};
}

double HourAngle(const TApparentSun& sun, double longitude) {
    return sky::LocalHourAngle(sun.SiderealTime, longitude, sun.RightAscension);
}

sky::THorizontalPlace HorizontalPlace(const TApparentSun& sun, double latitude, double longitude) {
    sky::THorizontalPlace place =
        sky::HorizontalOfHourAngle(HourAngle(sun, longitude), sun.Declination, latitude);
    // Lowers the Sun by about 0.0024 degrees at the horizon and nothing at the zenith;
    // ApparentAltitude and SinGeocentricAltitude in TSunPath's code must match this formula.
    place.Altitude -= SolarParallax * std::cos(place.Altitude * Radian);
    return place;
}

sky::THorizontalPlace SunHorizontal(double utDays, double latitude, double longitude) {
    return HorizontalPlace(ApparentSun(utDays), latitude, longitude);
}

} // namespace daylit::almanac
