/*
 * Turns the Sun's and the Moon's computed places into the sights the alignment search samples.
 */
#include "BodySights.h"

#include "AlmanacSun.h"
#include "MoonSky.h"

namespace daylit::align {

TSightAt SunSight(const sky::TObserver& observer) {
    // Latitude and longitude are captured by value, so the sight may outlive the observer it was
    // made from.
    return [latitude = observer.Latitude, longitude = observer.Longitude](double utDays) {
        const sky::THorizontalPlace sun = almanac::SunHorizontal(utDays, latitude, longitude);
        return TSight{sun.Azimuth, sun.Altitude, SunSemidiameter};
    };
}

TSightAt MoonSight(const sky::TObserver& observer) {
    return [observer](double utDays) {
        const moon::TMoonSky moon = moon::MoonSky(utDays, observer);
        return TSight{moon.Horizontal.Azimuth, moon.Horizontal.Altitude, moon.Semidiameter};
    };
}

} // namespace daylit::align
