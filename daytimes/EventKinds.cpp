/*
 * Fills the table that ties each event's names to its field in TSunEvents, its altitude and the
 * angle it carries.
 */
#include "EventKinds.h"

#include <limits>

namespace daylit {

// The rows must stay in the order of TEventKindIndex, which indexes them. Morning and evening
// events share an altitude in pairs; noon has NaN, which compares unequal to everything, itself
// included.
const std::array<TEventKind, EventKindCount> EventKinds = {{
    {"astronomical_dawn", "Astronomical dawn", &TSunEvents::AstronomicalDawn, AstronomicalAltitude,
     TEventAngle::Azimuth},
    {"nautical_dawn", "Nautical dawn", &TSunEvents::NauticalDawn, NauticalAltitude,
     TEventAngle::Azimuth},
    {"civil_dawn", "Civil dawn", &TSunEvents::CivilDawn, CivilAltitude, TEventAngle::Azimuth},
    {"sunrise", "Sunrise", &TSunEvents::Sunrise, SunriseAltitude, TEventAngle::Azimuth},
    {"noon", "Noon", &TSunEvents::Noon, std::numeric_limits<double>::quiet_NaN(),
     TEventAngle::Altitude},
    {"sunset", "Sunset", &TSunEvents::Sunset, SunriseAltitude, TEventAngle::Azimuth},
    {"civil_dusk", "Civil dusk", &TSunEvents::CivilDusk, CivilAltitude, TEventAngle::Azimuth},
    {"nautical_dusk", "Nautical dusk", &TSunEvents::NauticalDusk, NauticalAltitude,
     TEventAngle::Azimuth},
    {"astronomical_dusk", "Astronomical dusk", &TSunEvents::AstronomicalDusk, AstronomicalAltitude,
     TEventAngle::Azimuth},
}};

} // namespace daylit
