// Every solar eclipse seen from one place over a span of time: its local contacts, its greatest
// eclipse there, and where the Sun stands at each.
//
// The discs of the Sun and the Moon are those seen from the place (topocentric, the parallax of
// sky/Observer.h), each a circle (SolarEclipseSky.h). At each new Moon near a node
// (SolarEclipse.h) the Moon's gain on the Sun is followed over a quarter day either side: the
// greatest eclipse where the discs' overlap along the line of their centres is largest, the
// contacts where their limbs touch, outside (first, fourth) and inside (second, third, where the
// smaller disc passes wholly inside the larger).
//
// An eclipse counts as seen when the Sun's centre stands above the horizon (refracted altitude
// above 0, the standard refraction of sky/Refraction.h, the place's dip left out) at some
// instant between the first and fourth contacts: one in progress at sunrise or sunset is
// listed, with its contacts below the horizon flagged; one wholly below it is not.
//
// Times are universal-time days from J2000.0.
#pragma once

#include "Observer.h"
#include "SolarEclipse.h"

#include <optional>
#include <vector>

namespace daylit::eclipse {

struct TEclipseContact {
    double Time;
    double Altitude; // of the Sun's centre, degrees, refracted
    double Azimuth;  // degrees east of north, 0 to 360
    bool BelowHorizon;
};

struct TSolarEclipseSeen {
    TSolarEclipseKind Kind; // at the place: total or annular where the discs nest
    TEclipseContact First;
    std::optional<TEclipseContact> Second; // total or annular only
    TEclipseContact Greatest;
    std::optional<TEclipseContact> Third; // total or annular only
    TEclipseContact Fourth;
    double Magnitude;   // at the greatest eclipse, the fraction of the Sun's diameter covered
    double Obscuration; // at the greatest eclipse, the fraction of the Sun's disc covered
};

// Every eclipse seen from the place whose greatest eclipse there falls in [from, to), earliest
// first. Throws std::invalid_argument for a span that is empty or not finite.
std::vector<TSolarEclipseSeen> SolarEclipsesSeen(double from, double to,
                                                 const sky::TObserver& observer);

// The eclipse the place sees at the new Moon at `newMoon`, whether or not the Sun is up then;
// none where the discs do not meet.
std::optional<TSolarEclipseSeen> SolarEclipseAt(double newMoon, const sky::TObserver& observer);

// Whether the Sun's centre stands above the horizon at some instant between the first and fourth
// contacts.
bool SunUpDuring(const TSolarEclipseSeen& eclipse, const sky::TObserver& observer);

} // namespace daylit::eclipse
