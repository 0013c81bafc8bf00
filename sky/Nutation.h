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
// Inline, as the almanac Sun takes it at every step of its root-finding.
inline double MeanObliquity(double T) {
    return 23.0 + (26.0 + (21.448 - T * (46.8150 + T * (0.00059 - T * 0.001813))) / 60.0) / 60.0;
}

// The mean obliquity plus the nutation in obliquity, in degrees.
double TrueObliquity(double julianCenturies, const TNutation& nutation);

} // namespace daylit::sky
