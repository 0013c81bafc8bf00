/*
 * Works out where the Sun and the Moon stand at one instant, then measures their two discs from a
 * place on the Earth. SunAndMoon depends on the time alone, so one result can serve several
 * observers; DiscsSeen adds the observer and gives the separation and radii that EclipseMagnitude
 * and Obscuration compare. Angles pass between these functions in degrees, and no state is kept
 * between calls.
 */
#include "SolarEclipseSky.h"

#include "Angles.h"
#include "MoonPosition.h"
#include "MoonSky.h"
#include "Nutation.h"
#include "Refraction.h"
#include "SiderealTime.h"
#include "SunLongitude.h"
#include "TimeScales.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace daylit::eclipse {

namespace {

using sky::Radian;

TEquatorialPlace Equatorial(const moon::TApparentMoon& place) {
    return {place.RightAscension, place.Declination, place.DistanceKm};
}

// The angle between two directions given by hour angle and declination, degrees: from the
// chord, which keeps its precision where the angle is small.
double Separation(const sky::TTopocentricPlace& a, const sky::TTopocentricPlace& b) {
    const double ha = a.HourAngle * Radian;
    const double hb = b.HourAngle * Radian;
    const double da = a.Declination * Radian;
    const double db = b.Declination * Radian;
    const double dx = std::cos(da) * std::cos(ha) - std::cos(db) * std::cos(hb);
    const double dy = std::cos(da) * std::sin(ha) - std::cos(db) * std::sin(hb);
    const double dz = std::sin(da) - std::sin(db);
    const double chord = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A chord c of the unit sphere spans 2 asin(c / 2), so c = 1 gives 60 degrees. Rounding can
    // lift c / 2 just above 1 for opposite directions, where asin would return NaN.
    return 2.0 * std::asin(std::min(1.0, chord / 2.0)) / Radian;
}

sky::TTopocentricPlace Seen(const TEquatorialPlace& place, double siderealTime,
                            const sky::TObserver& observer) {
    return sky::TopocentricPlace(
        sky::LocalHourAngle(siderealTime, observer.Longitude, place.RightAscension),
        place.Declination, place.DistanceKm, observer);
}

} // namespace

TSunAndMoon SunAndMoon(double utDays) {
    // The two bodies' places run on terrestrial time, the Earth's rotation on universal time:
    // utDays itself is needed again for the sidereal time.
    const double T = sky::TerrestrialCenturies(utDays);
    const sky::TNutation nutation = sky::Nutation(T);
    const moon::TApparentMoon moonPlace = moon::ApparentPlace(moon::GeocentricMoon(T), T, nutation);
    const moon::TEclipticSun sun = moon::SunEcliptic(T);
    // The Sun's place turned to the equator by the same chain as the Moon's, which adds the
    // nutation in longitude.
    const moon::TEclipticMoon sunEcliptic{sun.Longitude + moon::SunAberration(sun.DistanceAu), 0.0,
                                          sun.DistanceAu * moon::KmPerAu};
    const moon::TApparentMoon sunPlace = moon::ApparentPlace(sunEcliptic, T, nutation);
    return {Equatorial(sunPlace), Equatorial(moonPlace),
            sky::ApparentSiderealTime(utDays, moonPlace.EquationOfEquinoxes)};
}

TDiscs DiscsSeen(const TSunAndMoon& sky, const sky::TObserver& observer) {
    const sky::TTopocentricPlace sun = Seen(sky.Sun, sky.SiderealTime, observer);
    const sky::TTopocentricPlace moonPlace = Seen(sky.Moon, sky.SiderealTime, observer);
    sky::THorizontalPlace horizontal =
        sky::HorizontalOfHourAngle(sun.HourAngle, sun.Declination, observer.Latitude);
    // Refraction goes into the reported altitude only; the separation comes from the hour angles
    // and declinations, which this step leaves alone.
    horizontal.Altitude = sky::ApparentAltitude(horizontal.Altitude);
    // Both radii use the distance from the observer, not from the Earth's centre, which can decide
    // between total and annular.
    return {Separation(sun, moonPlace), std::asin(SunRadiusKm / sun.DistanceKm) / Radian,
            moon::Semidiameter(moonPlace.DistanceKm), horizontal};
}

// With both radii 0.25, a separation of 0.5 gives 0, one of 0.25 gives 0.5 and one of 0 gives 1.
double EclipseMagnitude(const TDiscs& discs) {
    return (discs.SunRadius + discs.MoonRadius - discs.Separation) / (2.0 * discs.SunRadius);
}

double Obscuration(const TDiscs& discs) {
    const double r = discs.SunRadius;
    const double m = discs.MoonRadius;
    const double s = discs.Separation;
    if (s >= r + m) {
        return 0.0;
    }
    // One disc lies inside the other: radii of 0.27 and 0.25 give 0.0625 / 0.0729, about 0.86.
    // Equal discs with one centre also return here, so s is above 0 in the divisions below.
    if (s <= std::abs(r - m)) {
        return std::min(1.0, (m * m) / (r * r));
    }
    // The lens where the discs overlap: the two circular segments cut by their common chord.
    const double a = std::acos(std::clamp((s * s + r * r - m * m) / (2.0 * s * r), -1.0, 1.0));
    const double b = std::acos(std::clamp((s * s + m * m - r * r) / (2.0 * s * m), -1.0, 1.0));
    const double kite =
        0.5 * std::sqrt(std::max(0.0, (-s + r + m) * (s + r - m) * (s - r + m) * (s + r + m)));
    // Two sectors less the kite of the centres and crossing points, which both sectors count. For
    // r = m = s = 1, a and b are 1.047 radians and the kite 0.866: the lens is 1.228, or 0.39 of
    // the disc.
    const double lens = r * r * a + m * m * b - kite;
    return std::clamp(lens / (std::numbers::pi * r * r), 0.0, 1.0);
}

} // namespace daylit::eclipse
