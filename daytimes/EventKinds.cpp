#include "EventKinds.h"

#include <limits>

namespace daylit {

const std::array<TEventKind, EventKindCount> EventKinds = {{
    {"astronomical_dawn", "Astronomical dawn", &TSunEvents::AstronomicalDawn, AstronomicalAltitude},
    {"nautical_dawn", "Nautical dawn", &TSunEvents::NauticalDawn, NauticalAltitude},
    {"civil_dawn", "Civil dawn", &TSunEvents::CivilDawn, CivilAltitude},
    {"sunrise", "Sunrise", &TSunEvents::Sunrise, SunriseAltitude},
    {"noon", "Noon", &TSunEvents::Noon, std::numeric_limits<double>::quiet_NaN()},
    {"sunset", "Sunset", &TSunEvents::Sunset, SunriseAltitude},
    {"civil_dusk", "Civil dusk", &TSunEvents::CivilDusk, CivilAltitude},
    {"nautical_dusk", "Nautical dusk", &TSunEvents::NauticalDusk, NauticalAltitude},
    {"astronomical_dusk", "Astronomical dusk", &TSunEvents::AstronomicalDusk, AstronomicalAltitude},
}};

} // namespace daylit
