/*
 * Carries a time and an observer through the geocentric place and the parallax to the Moon's
 * horizontal place and disc size.
 */
#include "MoonSky.h"

#include "Angles.h"
#include "MoonPosition.h"

#include <cmath>

namespace daylit::moon {

double Semidiameter(double distanceKm) {
    return std::asin(MoonOverEarthRadius * sky::EarthRadiusKm / distanceKm) / sky::Radian;
}

TMoonSky MoonSky(double utDays, const sky::TObserver& observer) {
    const TApparentMoon moon = ApparentMoon(utDays);
    const sky::TTopocentricPlace place = sky::TopocentricPlace(
        HourAngle(utDays, moon, observer.Longitude), moon.Declination, moon.DistanceKm, observer);
    // The semidiameter takes the distance from the observer, so the disc grows as the Moon climbs.
    return {sky::HorizontalOfHourAngle(place.HourAngle, place.Declination, observer.Latitude),
            Semidiameter(place.DistanceKm), place};
}

} // namespace daylit::moon
