// A lunar eclipse seen from a place: where the Moon stands at each contact, and how much of each
// phase passes with the Moon up. A lunar eclipse looks the same from wherever the Moon is up, so
// the place decides only that.
//
// The Moon is up between its rising and its setting as the moon day finds them (moon/MoonDay.h):
// its upper limb above the horizon, refraction and the dip for the observer's height included.
// The altitude at a contact is that of the disc's centre, topocentric, without refraction, as
// daylit now gives it.
#pragma once

#include "Horizontal.h"
#include "LunarEclipse.h"
#include "Observer.h"

#include <array>

namespace daylit::eclipse {

struct TLunarEclipseSeen {
    // The Moon at each contact; NaN for the contacts the eclipse lacks.
    std::array<sky::THorizontalPlace, LunarContactCount> Moon;
    std::array<bool, LunarContactCount> MoonUp;
    // The fraction of each phase's duration with the Moon up, 0 to 1; NaN for a phase the
    // eclipse lacks.
    std::array<double, LunarPhaseCount> VisibleFraction;
    // The part of the eclipse with the Moon up, from its first contact to its last; NaN for both
    // when none of it is.
    std::array<double, 2> VisibleSpan;
};

TLunarEclipseSeen LunarEclipseSeen(const TLunarEclipse& eclipse, const sky::TObserver& observer);

} // namespace daylit::eclipse
