// Nutation in longitude and in obliquity, and the mean and true obliquity of the ecliptic.
//
// Source: Jean Meeus, "Astronomical Algorithms", 2nd ed. (Willmann-Bell, 1998), chapter 22:
// the fundamental arguments and the periodic terms of table 22.A (the IAU 1980 theory, every
// term of 0.0003 arcsecond or more), and the mean obliquity (22.2).
#pragma once

namespace daylit::sky {

struct TNutation {
    double Longitude; // degrees, delta psi
    double Obliquity; // degrees, delta epsilon
};

// For Julian centuries of terrestrial time from J2000.0.
TNutation Nutation(double julianCenturies);

// The mean obliquity of the ecliptic in degrees (Meeus 22.2), for terrestrial-time centuries.
double MeanObliquity(double julianCenturies);

// The mean obliquity plus the nutation in obliquity, in degrees.
double TrueObliquity(double julianCenturies, const TNutation& nutation);

} // namespace daylit::sky
