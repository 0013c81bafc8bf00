// The Earth's year as instants: the equinoxes and solstices, at which the Sun's apparent
// geocentric longitude is a whole number of quarter turns (0 the March equinox, 90 the June
// solstice, 180 the September equinox, 270 the December solstice), and the perihelion and
// aphelion, at which the Earth-Sun distance turns. Both on the Sun of SunLongitude.h: the
// longitude to about an arcsecond puts an equinox or solstice within about half a minute, and the
// distance (the barycentre's terms as Meeus truncated them, the Earth's swing about it from the
// Moon's theory) an apsis within about half an hour, which the planets' smallest terms move.
//
// Times are universal-time days from J2000.0.
#pragma once

#include <vector>

namespace daylit::moon {

enum class TSeasonEvent {
    MarchEquinox,
    JuneSolstice,
    SeptemberEquinox,
    DecemberSolstice,
    Perihelion,
    Aphelion,
};

struct TSeasonInstant {
    TSeasonEvent Event;
    double Time; // universal-time days from J2000.0
};

// The distance between the centres of the Earth and the Sun in astronomical units, for Julian
// centuries of terrestrial time from J2000.0.
double EarthSunDistance(double julianCenturies);

// Every equinox, solstice, perihelion and aphelion in [from, to), earliest first. Throws
// std::invalid_argument for a span that is empty, not finite, or longer than 100 years.
std::vector<TSeasonInstant> SeasonEvents(double from, double to);

} // namespace daylit::moon
