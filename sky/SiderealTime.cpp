#include "SiderealTime.h"

#include "Angles.h"
#include "TimeScales.h"

#include <cmath>

namespace daylit::sky {

double MeanSiderealTime(double utDays) {
    const double Tu = utDays / DaysPerJulianCentury;
    return 280.46061837 + 360.98564736629 * utDays + Tu * Tu * (0.000387933 - Tu / 38710000.0);
}

double EquationOfEquinoxes(double T, const TNutation& nutation) {
    return nutation.Longitude * std::cos(TrueObliquity(T, nutation) * Radian);
}

double ApparentSiderealTime(double utDays, double equationOfEquinoxes) {
    return Turn(MeanSiderealTime(utDays) + equationOfEquinoxes);
}

double LocalHourAngle(double siderealTime, double longitude, double rightAscension) {
    return SignedTurn(siderealTime + longitude - rightAscension);
}

} // namespace daylit::sky
