// The Moon seen from a place on the Earth's surface rather than from its centre: the parallax
// (sky/Observer.h) and its disc's size.
//
// Source: Jean Meeus, "Astronomical Algorithms", 2nd ed. (Willmann-Bell, 1998), chapter 55 for
// the semidiameter (k = 0.272481 Earth radii).
#pragma once

#include "Horizontal.h"
#include "Observer.h"

namespace daylit::moon {

// The Moon's mean radius in Earth equatorial radii.
inline constexpr double MoonOverEarthRadius = 0.272481;

// The angular radius in degrees of the Moon's disc at a distance from its centre.
double Semidiameter(double distanceKm);

struct TMoonSky {
    sky::THorizontalPlace Horizontal; // of the disc's centre, no refraction
    double Semidiameter;              // degrees, topocentric
    sky::TTopocentricPlace Place;
};

// The whole chain at a time in universal-time days.
TMoonSky MoonSky(double utDays, const sky::TObserver& observer);

} // namespace daylit::moon
