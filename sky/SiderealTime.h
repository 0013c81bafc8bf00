// Sidereal time, which turns a body's right ascension into its hour angle at a place.
//
// Source: Jean Meeus, "Astronomical Algorithms", 2nd ed. (Willmann-Bell, 1998), chapter 12:
// Greenwich mean sidereal time (12.4), plus the equation of the equinoxes for the apparent one.
//
// Times are universal-time days from J2000.0.
#pragma once

#include "Angles.h"
#include "Nutation.h"
#include "TimeScales.h"

namespace daylit::sky {

// Greenwich mean sidereal time in degrees, unreduced (Meeus 12.4). This and the two below are
// inline: the searches take them at every step.
inline double MeanSiderealTime(double utDays) {
    const double Tu = utDays / DaysPerJulianCentury;
    return 280.46061837 + 360.98564736629 * utDays + Tu * Tu * (0.000387933 - Tu / 38710000.0);
}

// The nutation in right ascension (apparent less mean sidereal time), in degrees.
double EquationOfEquinoxes(double julianCenturies, const TNutation& nutation);

// Greenwich apparent sidereal time in degrees, 0 to 360, from the equation of the equinoxes.
inline double ApparentSiderealTime(double utDays, double equationOfEquinoxes) {
    return Turn(MeanSiderealTime(utDays) + equationOfEquinoxes);
}

// The local hour angle in degrees, -180 to 180, of a right ascension at a Greenwich sidereal
// time, for an east longitude, all in degrees.
inline double LocalHourAngle(double siderealTime, double longitude, double rightAscension) {
    return SignedTurn(siderealTime + longitude - rightAscension);
}

} // namespace daylit::sky
