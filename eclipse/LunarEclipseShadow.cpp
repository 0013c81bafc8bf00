#include "LunarEclipseShadow.h"

#include "Angles.h"
#include "MoonPosition.h"
#include "SunLongitude.h"
#include "TimeScales.h"

#include <cmath>

namespace daylit::eclipse {

namespace {

using sky::Radian;

constexpr double KmPerAu = 149597870.7;

struct TVector {
    double X;
    double Y;
    double Z;
};

double Dot(const TVector& a, const TVector& b) {
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

// In the ecliptic of date, kilometres from the Earth's centre. The Sun's ecliptic latitude (under
// an arcsecond) moves the axis by under two kilometres at the Moon: left out.
TVector SunVector(double julianCenturies) {
    const moon::TEclipticSun sun = moon::SunEcliptic(julianCenturies);
    const double longitude = (sun.Longitude + moon::SunAberration(sun.DistanceAu)) * Radian;
    const double distance = sun.DistanceAu * KmPerAu;
    return {distance * std::cos(longitude), distance * std::sin(longitude), 0.0};
}

TVector MoonVector(double julianCenturies) {
    const moon::TEclipticMoon moon = moon::GeocentricMoon(julianCenturies);
    const double longitude = moon.Longitude * Radian;
    const double latitude = moon.Latitude * Radian;
    const double across = moon.DistanceKm * std::cos(latitude);
    return {across * std::cos(longitude), across * std::sin(longitude),
            moon.DistanceKm * std::sin(latitude)};
}

} // namespace

TEarthShadow EarthShadowAt(double utDays) {
    const double T = sky::TerrestrialCenturies(utDays);
    const TVector sun = SunVector(T);
    const TVector moon = MoonVector(T);
    // The axis points away from the Sun; u is how far along it the Moon's foot lies, in units of
    // the Sun's distance.
    const TVector axis{-sun.X, -sun.Y, -sun.Z};
    const double u = Dot(axis, moon) / Dot(axis, axis);
    const double distance =
        std::hypot(u * axis.X - moon.X, u * axis.Y - moon.Y, u * axis.Z - moon.Z);
    // The cones through the Sun's limb and the Earth's: their radii grow or shrink linearly from
    // the Sun's radius at the Sun (u = -1) to the Earth's at the Earth (u = 0).
    const double umbra = SunRadiusKm - (1.0 + u) * (SunRadiusKm - EarthShadowRadiusKm);
    const double penumbra = -SunRadiusKm + (1.0 + u) * (SunRadiusKm + EarthShadowRadiusKm);
    return {distance, umbra, penumbra};
}

double UmbralMagnitude(const TEarthShadow& shadow) {
    return (shadow.UmbraRadius + MoonRadiusKm - shadow.AxisDistance) / (2.0 * MoonRadiusKm);
}

double PenumbralMagnitude(const TEarthShadow& shadow) {
    return (shadow.PenumbraRadius + MoonRadiusKm - shadow.AxisDistance) / (2.0 * MoonRadiusKm);
}

} // namespace daylit::eclipse
