/*
 * Places an observer relative to the Earth's centre and shifts a body's geocentric direction to
 * what that observer sees. Observer validates its input and precomputes the two geocentric
 * coordinates, which Direction scales by the parallax and subtracts from the body's unit vector.
 * The place and altitude functions both read their answers off that one vector.
 */
#include "Observer.h"

#include "Angles.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace daylit::sky {

TObserver Observer(double latitude, double longitude, double elevationMetres) {
    // The comparison is negated so that a NaN latitude, which fails every ordering test, is
    // rejected too.
    if (!(std::abs(latitude) <= 90.0) || !std::isfinite(longitude)) {
        throw std::invalid_argument("an observer needs a latitude within 90 degrees of the equator "
                                    "and a finite longitude");
    }
    if (!(elevationMetres >= 0.0) || !std::isfinite(elevationMetres)) {
        throw std::invalid_argument("an observer's height must be zero or more metres");
    }
    const double phi = latitude * Radian;
    // The ellipsoid's reduced latitude. At sea level on the equator the results are 0 and 1; at a
    // pole they are about 0.99664719 and 0.
    const double u = std::atan(PolarOverEquatorial * std::tan(phi));
    const double height = elevationMetres / (EarthRadiusKm * 1000.0);
    return {latitude, longitude, elevationMetres,
            PolarOverEquatorial * std::sin(u) + height * std::sin(phi),
            std::cos(u) + height * std::cos(phi)};
}

namespace {

// Meeus' A, B, C: the direction from the observer along the equator towards the meridian, to
// the west, and to the pole, in units of the geocentric distance; q their length.
struct TTopocentricDirection {
    double A;
    double B;
    double C;
    double q;
};

TTopocentricDirection Direction(double hourAngle, double declination, double distanceKm,
                                const TObserver& observer) {
    // Converts Earth radii to units of the body's distance, which must not be zero: at 384400 km
    // it is about 0.0166.
    const double sinParallax = EarthRadiusKm / distanceKm;
    const double H = hourAngle * Radian;
    const double delta = declination * Radian;
    // No parallax term here, because the observer lies in the plane of the meridian and has no
    // westward offset.
    const double A = std::cos(delta) * std::sin(H);
    const double B = std::cos(delta) * std::cos(H) - observer.RhoCosPhi * sinParallax;
    const double C = std::sin(delta) - observer.RhoSinPhi * sinParallax;
    return {A, B, C, std::sqrt(A * A + B * B + C * C)};
}

} // namespace

TTopocentricPlace TopocentricPlace(double hourAngle, double declination, double distanceKm,
                                   const TObserver& observer) {
    const TTopocentricDirection d = Direction(hourAngle, declination, distanceKm, observer);
    // q is the topocentric distance over the geocentric one, so it both normalises C and scales
    // the distance.
    return {std::atan2(d.A, d.B) / Radian, std::asin(d.C / d.q) / Radian, d.q * distanceKm};
}

TTopocentricAltitude TopocentricAltitude(double hourAngle, double declination, double distanceKm,
                                         const TObserver& observer) {
    const TTopocentricDirection d = Direction(hourAngle, declination, distanceKm, observer);
    // The component along the observer's vertical: (cos phi, 0, sin phi) in (B, A, C).
    const double phi = observer.Latitude * Radian;
    const double sinAltitude = (d.B * std::cos(phi) + d.C * std::sin(phi)) / d.q;
    // Rounding can push the sine just past 1 for a body near the zenith, where asin would return
    // NaN.
    return {std::asin(std::clamp(sinAltitude, -1.0, 1.0)) / Radian, d.q * distanceKm};
}

double TopocentricRightAscension(const TTopocentricPlace& place, double siderealTime,
                                 const TObserver& observer) {
    // Solves the hour angle relation for right ascension: sidereal time 10, longitude 20 and hour
    // angle 50 give -20, which is 340 after the turn.
    return Turn(siderealTime + observer.Longitude - place.HourAngle);
}

} // namespace daylit::sky
