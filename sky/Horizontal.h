// A direction on the sky turned to the observer's horizon.
//
// Source: Jean Meeus, "Astronomical Algorithms", 2nd ed. (Willmann-Bell, 1998), chapter 13
// (13.5, 13.6): altitude and azimuth from the hour angle and the declination.
#pragma once

namespace daylit::sky {

struct THorizontalPlace {
    double Altitude; // degrees, geometric (no refraction)
    double Azimuth;  // degrees east of north, 0 to 360
};

// The altitude (no parallax, no refraction) and azimuth of a direction given by its hour angle
// and declination, both in degrees.
THorizontalPlace HorizontalOfHourAngle(double hourAngle, double declination, double latitude);

// The azimuth alone (degrees east of north, 0 to 360) from the sine and cosine of the hour angle,
// the tangent of the declination and the sine and cosine of the latitude: for a path that holds
// them already, many instants at one place.
double AzimuthOfHourAngle(double sinHourAngle, double cosHourAngle, double tanDeclination,
                          double sinLatitude, double cosLatitude);

} // namespace daylit::sky
