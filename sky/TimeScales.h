// The time scales every body's theory runs on: universal-time days from J2000.0 (2000-01-01
// 12:00 UT), which the Earth's rotation follows, and terrestrial-time Julian centuries, which
// the theories of the bodies' motions take.
//
// Terrestrial time comes from universal time with the Espenak-Meeus polynomials for Delta T
// (NASA, "Five Millennium Canon of Solar Eclipses", 2006).
#pragma once

#include <chrono>

namespace daylit::sky {

inline constexpr double DaysPerJulianCentury = 36525.0;

// Universal-time days from J2000.0 at 00:00 UT of the date.
double UtDaysOfDate(std::chrono::year_month_day date);

// Terrestrial minus universal time in seconds, for a decimal year.
double DeltaTSeconds(double year);

// Terrestrial-time Julian centuries from J2000.0 at a time in universal-time days. Inline, as
// every body's theory starts from it.
inline double TerrestrialCenturies(double utDays) {
    const double year = 2000.0 + utDays / 365.25;
    const double ttDays = utDays + DeltaTSeconds(year) / 86400.0;
    return ttDays / DaysPerJulianCentury;
}

} // namespace daylit::sky
