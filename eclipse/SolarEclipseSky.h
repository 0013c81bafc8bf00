// The Sun and the Moon as an eclipse sees them: their apparent geocentric places at one instant,
// and their two discs seen from a place on the Earth.
//
// The Sun is the higher-accuracy one of moon/SunLongitude.h (about an arcsecond) with its
// aberration, the Moon Meeus' chapter 47 (about 10 arcseconds in longitude, 4 in latitude); both
// turned to the equator of date by the Moon's own chain (moon/MoonPosition.h). The Sun's
// ecliptic latitude, under an arcsecond, is taken as 0.
//
// Times are universal-time days from J2000.0.
#pragma once

#include "Horizontal.h"
#include "Observer.h"

namespace daylit::eclipse {

// The Sun's radius in km (the IAU's nominal one).
inline constexpr double SunRadiusKm = 695700.0;

struct TEquatorialPlace {
    double RightAscension; // degrees, 0 to 360, of date
    double Declination;    // degrees
    double DistanceKm;     // from the Earth's centre
};

struct TSunAndMoon {
    TEquatorialPlace Sun;
    TEquatorialPlace Moon;
    double SiderealTime; // Greenwich apparent, degrees
};

TSunAndMoon SunAndMoon(double utDays);

// The two discs seen from a place. The Moon's limb is taken as a circle of its mean radius: its
// mountains and valleys, which move a contact by a second or two, are left out.
struct TDiscs {
    double Separation;         // of the centres, degrees
    double SunRadius;          // degrees
    double MoonRadius;         // degrees
    sky::THorizontalPlace Sun; // the Sun's centre, refracted altitude
};

TDiscs DiscsSeen(const TSunAndMoon& sky, const sky::TObserver& observer);

// The fraction of the Sun's diameter the Moon covers along the line of their centres: below 0
// while the discs stand apart; above 1 while the Moon covers the Sun whole.
double EclipseMagnitude(const TDiscs& discs);

// The fraction of the Sun's disc's area the Moon's covers, 0 to 1.
double Obscuration(const TDiscs& discs);

} // namespace daylit::eclipse
