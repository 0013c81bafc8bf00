// The Moon's illumination and phase, and the instants of its principal phases.
//
// Source: Jean Meeus, "Astronomical Algorithms", 2nd ed. (Willmann-Bell, 1998), chapter 48: the
// geocentric elongation (48.2), the phase angle (48.3) and the illuminated fraction (48.1). The
// phase is the excess of the Moon's ecliptic longitude over the Sun's in turns, 0 new, 0.25
// first quarter, 0.5 full, 0.75 last quarter; the principal phases are the instants at which
// that excess is a whole number of quarter turns, found by root-finding to well under a second
// on chapter 47's Moon and chapter 25's higher-accuracy Sun.
//
// The Sun's longitude is its geometric one, as Astronomy Engine takes it: with the Sun's
// aberration (-20.5 arcseconds) the excess would be larger, and each principal phase about 40
// seconds earlier, as almanacs that use both apparent longitudes give them.
//
// Times are universal-time days from J2000.0.
#pragma once

#include <string_view>
#include <vector>

namespace daylit::moon {

struct TMoonIllumination {
    double Fraction;   // of the disc's area lit, 0 to 1
    double Phase;      // 0 to 1 (excluded)
    double PhaseAngle; // degrees, Sun-Moon-Earth
};

TMoonIllumination MoonIllumination(double utDays);

// The phase's name to the nearest eighth: "New Moon", "Waxing Crescent", "First Quarter",
// "Waxing Gibbous", "Full Moon", "Waning Gibbous", "Last Quarter", "Waning Crescent".
std::string_view MoonPhaseName(double phase);

enum class TPrincipalPhase { NewMoon, FirstQuarter, FullMoon, LastQuarter };

struct TPhaseInstant {
    TPrincipalPhase Phase;
    double Time; // universal-time days from J2000.0
};

// Every principal phase in [from, to), earliest first. Throws std::invalid_argument for a span
// that is empty, not finite, or longer than 100 years.
std::vector<TPhaseInstant> PrincipalPhases(double from, double to);

} // namespace daylit::moon
