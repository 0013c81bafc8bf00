#include "AlmanacSun.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace daylit::almanac {

namespace {

double Polynomial(double x, std::initializer_list<double> coefficients) {
    double sum = 0.0;
    double power = 1.0;
    for (const double c : coefficients) {
        sum += c * power;
        power *= x;
    }
    return sum;
}

constexpr double DaysPerJulianCentury = 36525.0;

} // namespace

double Turn(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    return r < 0.0 ? r + 360.0 : r;
}

double SignedTurn(double degrees) {
    const double r = Turn(degrees);
    return r > 180.0 ? r - 360.0 : r;
}

double UtDaysOfDate(std::chrono::year_month_day date) {
    using namespace std::chrono;
    return static_cast<double>((sys_days{date} - sys_days{2000y / January / 1}).count()) - 0.5;
}

double DeltaTSeconds(double y) {
    // Espenak and Meeus: one polynomial per span of years, a parabola outside them.
    const auto parabola = [](double year) {
        const double u = (year - 1820.0) / 100.0;
        return -20.0 + 32.0 * u * u;
    };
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
    if (y < 2150.0) {
        return parabola(y) - 0.5628 * (2150.0 - y);
    }
    return parabola(y);
}

double TerrestrialCenturies(double utDays) {
    const double year = 2000.0 + utDays / 365.25;
    const double ttDays = utDays + DeltaTSeconds(year) / 86400.0;
    return ttDays / DaysPerJulianCentury;
}

double MeanObliquity(double T) {
    return 23.0 + (26.0 + (21.448 - T * (46.8150 + T * (0.00059 - T * 0.001813))) / 60.0) / 60.0;
}

TApparentSun ApparentSun(double utDays) {
    const double T = TerrestrialCenturies(utDays);

    const double meanLongitude = 280.46646 + T * (36000.76983 + T * 0.0003032);
    const double meanAnomaly = (357.52911 + T * (35999.05029 - T * 0.0001537)) * Radian;
    const double centre = (1.914602 - T * (0.004817 + T * 0.000014)) * std::sin(meanAnomaly) +
                          (0.019993 - T * 0.000101) * std::sin(2.0 * meanAnomaly) +
                          0.000289 * std::sin(3.0 * meanAnomaly);
    const double node = (125.04 - 1934.136 * T) * Radian;
    const double nutationInLongitude = -0.00478 * std::sin(node);
    const double longitude = (meanLongitude + centre - 0.00569 + nutationInLongitude) * Radian;

    const double obliquity = (MeanObliquity(T) + 0.00256 * std::cos(node)) * Radian;

    const double rightAscension =
        std::atan2(std::cos(obliquity) * std::sin(longitude), std::cos(longitude)) / Radian;
    const double declination = std::asin(std::sin(obliquity) * std::sin(longitude)) / Radian;

    const double equationOfEquinoxes = nutationInLongitude * std::cos(obliquity);
    return {Turn(rightAscension), declination,
            Turn(MeanSiderealTime(utDays) + equationOfEquinoxes)};
}

double MeanSiderealTime(double utDays) {
    const double Tu = utDays / DaysPerJulianCentury;
    return 280.46061837 + 360.98564736629 * utDays + Tu * Tu * (0.000387933 - Tu / 38710000.0);
}

double HourAngle(const TApparentSun& sun, double longitude) {
    return SignedTurn(sun.SiderealTime + longitude - sun.RightAscension);
}

THorizontalPlace HorizontalOfHourAngle(double hourAngle, double declination, double latitude) {
    const double H = hourAngle * Radian;
    const double phi = latitude * Radian;
    const double delta = declination * Radian;
    const double sinAltitude =
        std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(H);
    const double altitude = std::asin(std::clamp(sinAltitude, -1.0, 1.0)) / Radian;
    // Azimuth from the south, westward, then turned to count from the north, eastward.
    const double fromSouth =
        std::atan2(std::sin(H), std::cos(H) * std::sin(phi) - std::tan(delta) * std::cos(phi));
    return {altitude, Turn(fromSouth / Radian + 180.0)};
}

THorizontalPlace HorizontalPlace(const TApparentSun& sun, double latitude, double longitude) {
    THorizontalPlace place =
        HorizontalOfHourAngle(HourAngle(sun, longitude), sun.Declination, latitude);
    place.Altitude -= SolarParallax * std::cos(place.Altitude * Radian);
    return place;
}

THorizontalPlace SunHorizontal(double utDays, double latitude, double longitude) {
    return HorizontalPlace(ApparentSun(utDays), latitude, longitude);
}

} // namespace daylit::almanac
