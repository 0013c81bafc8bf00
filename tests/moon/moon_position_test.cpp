// The Moon's place, the nutation and the Sun's longitude against Meeus' worked examples and
// against ERFA (the IAU's Essential Routines for Fundamental Astronomy, Debian liberfa).
#include "Angles.h"
#include "MoonPosition.h"
#include "RandomJulianDays.h"
#include "SunLongitude.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using namespace daylit::moon;
using daylit::sky::Radian;
using daylit::sky::SignedTurn;

constexpr double J2000 = 2451545.0;
constexpr double Arcsecond = 1.0 / 3600.0;

double CenturiesOf(double julianDay) {
    return (julianDay - J2000) / 36525.0;
}

TEST(MoonPosition, MeeusExample47a) {
    // 1992 April 12, 0h TD.
    const double T = CenturiesOf(2448724.5);
    const TEclipticMoon moon = GeocentricMoon(T);
    EXPECT_NEAR(moon.Longitude, 133.162655, 1e-5);
    EXPECT_NEAR(moon.Latitude, -3.229126, 1e-5);
    EXPECT_NEAR(moon.DistanceKm, 368409.7, 0.1);
    const TApparentMoon apparent = ApparentMoonAt(T);
    EXPECT_NEAR(apparent.Longitude, 133.167265, 1e-5);
    EXPECT_NEAR(apparent.RightAscension, 134.688470, 1e-5);
    EXPECT_NEAR(apparent.Declination, 13.768368, 1e-5);
}

using daylit::testing::RandomDays;

// A direction in ERFA's GCRS as ecliptic longitude and latitude of date (IAU 2006).
void EclipticOfDate(double julianDay, double p[3], double& longitude, double& latitude) {
    double rotation[3][3];
    eraEcm06(julianDay, 0.0, rotation);
    double q[3];
    eraRxp(rotation, p, q);
    double theta = 0.0;
    double phi = 0.0;
    eraC2s(q, &theta, &phi);
    longitude = eraAnp(theta) / Radian;
    latitude = phi / Radian;
}

TEST(MoonPosition, AgreesWithErfaMoon98From1800To2200) {
    // eraMoon98 is the same Meeus theory, turned to the GCRS with the IAU 2006 precession, but
    // geometric: Meeus' mean longitude holds the light-time's constant -0.70 arcsecond, and
    // eraMoon98's does not (the two differ by 0.744 arcsecond everywhere).
    constexpr double LightTime = -0.744 * Arcsecond;
    double worstLongitude = 0.0;
    double worstLatitude = 0.0;
    double worstDistance = 0.0;
    for (const double jd : RandomDays(47, 2000)) {
        double pv[2][3];
        eraMoon98(jd, 0.0, pv);
        double longitude = 0.0;
        double latitude = 0.0;
        EclipticOfDate(jd, pv[0], longitude, latitude);
        const TEclipticMoon moon = GeocentricMoon(CenturiesOf(jd));
        worstLongitude =
            std::max(worstLongitude, std::abs(SignedTurn(moon.Longitude - longitude) - LightTime));
        worstLatitude = std::max(worstLatitude, std::abs(moon.Latitude - latitude));
        worstDistance =
            std::max(worstDistance, std::abs(moon.DistanceKm - eraPm(pv[0]) * ERFA_DAU / 1000.0));
    }
    RecordProperty("worst_longitude_arcsec", std::to_string(worstLongitude / Arcsecond));
    RecordProperty("worst_latitude_arcsec", std::to_string(worstLatitude / Arcsecond));
    RecordProperty("worst_distance_km", std::to_string(worstDistance));
    std::printf("eraMoon98: longitude %.4f\", latitude %.4f\", distance %.4f km\n",
                worstLongitude / Arcsecond, worstLatitude / Arcsecond, worstDistance);
    EXPECT_LT(worstLongitude, 0.01 * Arcsecond);
    EXPECT_LT(worstLatitude, 0.01 * Arcsecond);
    EXPECT_LT(worstDistance, 0.01);
}

TEST(MoonPosition, ApparentPlaceAgreesWithErfaPrecessionNutation) {
    // eraMoon98 turned to the true equator and equinox of date by the IAU 1976/1980 matrix:
    // apart from the light-time (0.74 arcsecond) the two differ by the precession models.
    double worst = 0.0;
    for (const double jd : RandomDays(48, 500)) {
        double pv[2][3];
        eraMoon98(jd, 0.0, pv);
        double rotation[3][3];
        eraPnm80(jd, 0.0, rotation);
        double q[3];
        eraRxp(rotation, pv[0], q);
        double ra = 0.0;
        double dec = 0.0;
        eraC2s(q, &ra, &dec);
        const TApparentMoon moon = ApparentMoonAt(CenturiesOf(jd));
        const double raError =
            SignedTurn(moon.RightAscension - eraAnp(ra) / Radian) * std::cos(dec);
        worst = std::max({worst, std::abs(raError), std::abs(moon.Declination - dec / Radian)});
    }
    std::printf("apparent place against eraMoon98 and eraPnm80: %.4f\"\n", worst / Arcsecond);
    EXPECT_LT(worst, 1.5 * Arcsecond);
}

TEST(SunLongitude, AgreesWithErfaEarthFrom1800To2200) {
    // eraEpv00's Earth, seen from the Earth and turned to the ecliptic of date.
    double worst = 0.0;
    for (const double jd : RandomDays(25, 2000)) {
        double heliocentric[2][3];
        double barycentric[2][3];
        eraEpv00(jd, 0.0, heliocentric, barycentric);
        double sun[3];
        eraSxp(-1.0, heliocentric[0], sun);
        double longitude = 0.0;
        double latitude = 0.0;
        EclipticOfDate(jd, sun, longitude, latitude);
        const TEclipticSun ours = SunEcliptic(CenturiesOf(jd));
        worst = std::max(worst, std::abs(SignedTurn(ours.Longitude - longitude)));
        // Only the aberration and the phase angle use the distance.
        EXPECT_NEAR(ours.DistanceAu, eraPm(sun), 1e-4);
    }
    std::printf("Sun's longitude against eraEpv00: %.4f\"\n", worst / Arcsecond);
    EXPECT_LT(worst, 2.0 * Arcsecond);
}

} // namespace
