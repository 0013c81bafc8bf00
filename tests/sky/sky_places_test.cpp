// The sky layer's places against Meeus' worked examples and ERFA: the nutation, the observer's
// parallax and the sidereal time.
#include "Angles.h"
#include "Nutation.h"
#include "Observer.h"
#include "RandomJulianDays.h"
#include "SiderealTime.h"
#include "TimeScales.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using namespace daylit::sky;

constexpr double J2000 = 2451545.0;
constexpr double Arcsecond = 1.0 / 3600.0;

// Julian centuries of 36525 days from J2000, negative before it: day 2446895.5 lies 4649.5 days
// earlier and gives about -0.1273.
double CenturiesOf(double julianDay) {
    return (julianDay - J2000) / 36525.0;
}

using daylit::testing::RandomDays;

TEST(Nutation, MeeusExample22a) {
    // 1987 April 10, 0h TD.
    const double T = CenturiesOf(2446895.5);
    const TNutation nutation = Nutation(T);
    EXPECT_NEAR(nutation.Longitude / Arcsecond, -3.788, 0.001);
    EXPECT_NEAR(nutation.Obliquity / Arcsecond, 9.443, 0.001);
    EXPECT_NEAR(TrueObliquity(T, nutation), 23.0 + 26.0 / 60.0 + 36.850 / 3600.0,
                0.001 * Arcsecond);
}

TEST(Nutation, AgreesWithErfaFrom1800To2200) {
    // eraNut80: the same IAU 1980 theory with all its 106 terms; eraNut00b: the IAU 2000B theory.
    double worst80 = 0.0;
    double worst00 = 0.0;
    for (const double jd : RandomDays(22, 2000)) {
        const TNutation ours = Nutation(CenturiesOf(jd));
        double psi = 0.0;
        double eps = 0.0;
        eraNut80(jd, 0.0, &psi, &eps);
        // ERFA returns radians, so dividing by Radian brings its angles to degrees like ours. The
        // worst value covers both longitude and obliquity.
        worst80 = std::max({worst80, std::abs(ours.Longitude - psi / Radian),
                            std::abs(ours.Obliquity - eps / Radian)});
        eraNut00b(jd, 0.0, &psi, &eps);
        worst00 = std::max({worst00, std::abs(ours.Longitude - psi / Radian),
                            std::abs(ours.Obliquity - eps / Radian)});
    }
    std::printf("nutation: against eraNut80 %.4f\", against eraNut00b %.4f\"\n",
                worst80 / Arcsecond, worst00 / Arcsecond);
    // The first limit compares the same theory and can be twenty times tighter; the second must
    // leave room for the difference between the 1980 and 2000B theories themselves.
    EXPECT_LT(worst80, 0.005 * Arcsecond);
    EXPECT_LT(worst00, 0.1 * Arcsecond);
}

TEST(Observer, MeeusExample40a) {
    // Mars from Palomar: 33 21 22 N, 1706 m; geocentric hour angle 288.7958 degrees,
    // declination -15 46 15.9, horizontal parallax 23.592 arcseconds.
    const TObserver palomar = Observer(33.0 + 21.0 / 60.0 + 22.0 / 3600.0, -116.8625, 1706.0);
    EXPECT_NEAR(palomar.RhoSinPhi, 0.546861, 1e-6);
    EXPECT_NEAR(palomar.RhoCosPhi, 0.836339, 1e-6);
    // The sine of the horizontal parallax is the Earth's equatorial radius over the distance, so
    // 23.592 arcseconds puts Mars at about 55.8 million km.
    const double distanceKm = 6378.14 / std::sin(23.592 * Arcsecond * Radian);
    // Hour angle is sidereal time less right ascension, so a right ascension larger by 1.29
    // seconds of time lowers it by 1.29 * 15 = 19.35 arcseconds. The expected value also loses 360
    // degrees because the place gives a signed angle, near -71.2 instead of 288.8.
    const TTopocentricPlace place =
        TopocentricPlace(288.7958, -(15.0 + 46.0 / 60.0 + 15.9 / 3600.0), distanceKm, palomar);
    // Right ascension up by 1.29 seconds of time; declination -15 46 30.0.
    EXPECT_NEAR(place.HourAngle, 288.7958 - 360.0 - 1.29 * 15.0 / 3600.0, 0.01 * 15.0 / 3600.0);
    EXPECT_NEAR(place.Declination, -(15.0 + 46.0 / 60.0 + 30.0 / 3600.0), 0.1 * Arcsecond);
}

TEST(Observer, OutsideTheGlobeIsRefused) {
    // Each call spoils one argument and keeps the others valid: a latitude past the pole, a
    // longitude that is not a number, a height below zero.
    EXPECT_THROW(Observer(90.5, 0.0, 0.0), std::invalid_argument);
    EXPECT_THROW(Observer(0.0, NAN, 0.0), std::invalid_argument);
    EXPECT_THROW(Observer(0.0, 0.0, -1.0), std::invalid_argument);
}

TEST(Sidereal, AgreesWithErfaGst94) {
    double worst = 0.0;
    for (const double jd : RandomDays(12, 500)) {
        const double utDays = jd - J2000;
        // The nutation runs on terrestrial time while the rotation runs on universal time, so the
        // same day enters the next line in two forms.
        const double T = TerrestrialCenturies(utDays);
        const double ours = ApparentSiderealTime(utDays, EquationOfEquinoxes(T, Nutation(T)));
        const double theirs = eraGst94(jd, 0.0) / Radian;
        // The difference is wrapped because the two angles may fall either side of zero: 359.9999
        // against 0.0001 is an error of 0.0002 degrees, not of almost a whole turn.
        worst = std::max(worst, std::abs(SignedTurn(ours - theirs)));
    }
    std::printf("sidereal time against eraGst94: %.5f\"\n", worst / Arcsecond);
    EXPECT_LT(worst, 0.01 * Arcsecond);
}

} // namespace
