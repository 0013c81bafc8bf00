#include "Horizontal.h"

#include "Angles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace daylit::sky {

namespace {

// atan2(y, x) as atan of the quotient and the half turn it leaves out where x is negative: a
// third fewer instructions than atan2, which every event's azimuth takes, and the same angle
// but for the last bits. Where x is zero the quotient says nothing, so atan2 decides.
double Atan2ByAtan(double y, double x) {
    if (x > 0.0) {
        return std::atan(y / x);
    }
    if (x < 0.0) {
        return std::atan(y / x) + std::copysign(std::numbers::pi, y);
    }
    return std::atan2(y, x);
}

} // namespace

THorizontalPlace HorizontalOfHourAngle(double hourAngle, double declination, double latitude) {
    const double H = hourAngle * Radian;
    const double phi = latitude * Radian;
    const double delta = declination * Radian;
    const double sinAltitude =
        std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(H);
    const double altitude = std::asin(std::clamp(sinAltitude, -1.0, 1.0)) / Radian;
    return {altitude, AzimuthOfHourAngle(std::sin(H), std::cos(H), std::tan(delta), std::sin(phi),
                                         std::cos(phi))};
}

double AzimuthOfHourAngle(double sinHourAngle, double cosHourAngle, double tanDeclination,
                          double sinLatitude, double cosLatitude) {
    // From the south, westward, then turned to count from the north, eastward: atan2's half
    // turns either side make 0 (excluded) to 360, so only 360 itself needs turning, as Turn would.
    const double fromSouth = Atan2ByAtan(sinHourAngle, cosHourAngle * sinLatitude -
                                                                   tanDeclination * cosLatitude);
    const double fromNorth = fromSouth / Radian + 180.0;
    return fromNorth >= 360.0 ? fromNorth - 360.0 : fromNorth;
}

} // namespace daylit::sky
