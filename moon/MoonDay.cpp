/*
 * Hands the Moon to the shared search as a temporary body that lives for that one call.
 */
#include "MoonDay.h"

#include "MoonBody.h"
#include "RisingAltitude.h"

namespace daylit::moon {

double MoonriseAltitude(double semidiameter, double elevationMetres) {
    // The centre is a semidiameter below the upper limb.
    return sky::RisingAltitude(sky::StandardRefraction + semidiameter, elevationMetres);
}

TMoonDay MoonDay(double from, double to, const sky::TObserver& observer) {
    return sky::RiseSetTransit(TMoonBody(from, to, observer), from, to);
}

} // namespace daylit::moon
