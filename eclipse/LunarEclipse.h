// Every lunar eclipse over a span of time: its kind, its contacts and its magnitudes, on the
// Earth's shadow of LunarEclipseShadow.h.
//
// Each full moon whose ecliptic latitude is under 1.8 degrees (beyond that the Moon passes clear
// of the penumbra) is searched for the instant at which the Moon's centre comes nearest the
// shadow's axis, the greatest eclipse; an eclipse is penumbral when the Moon's disc then reaches
// into the penumbra, partial when into the umbra, total when wholly inside it. The contacts are
// the instants at which the disc's limb touches the penumbra's and the umbra's edges.
//
// Times are universal-time days from J2000.0.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace daylit::eclipse {

enum class TLunarEclipseKind { Penumbral, Partial, Total };

// The contacts in the order they come; a phase the eclipse lacks has NaN for its two.
enum class TLunarContact {
    PenumbralBegins, // P1
    PartialBegins,   // U1
    TotalBegins,     // U2
    Greatest,
    TotalEnds,     // U3
    PartialEnds,   // U4
    PenumbralEnds, // P4
};
inline constexpr std::size_t LunarContactCount = 7;

// The phases, each between two contacts: penumbral from P1 to P4, partial from U1 to U4, total
// from U2 to U3.
enum class TLunarPhase { Penumbral, Partial, Total };
inline constexpr std::size_t LunarPhaseCount = 3;

struct TLunarEclipse {
    TLunarEclipseKind Kind;
    double UmbralMagnitude;    // at the greatest eclipse; negative for a penumbral one
    double PenumbralMagnitude; // likewise
    std::array<double, LunarContactCount> Contacts;

    double Contact(TLunarContact contact) const {
        return Contacts[static_cast<std::size_t>(contact)];
    }
    double Greatest() const { return Contact(TLunarContact::Greatest); }
    // The phase's first and last contacts.
    std::array<double, 2> PhaseSpan(TLunarPhase phase) const;
};

// Every eclipse whose greatest instant falls in [from, to), earliest first. Throws
// std::invalid_argument for a span that is empty, not finite, or longer than 1000 years.
std::vector<TLunarEclipse> LunarEclipses(double from, double to);

// The first eclipse whose greatest instant comes after the time.
TLunarEclipse NextLunarEclipse(double after);

// Short lower-case names: "penumbral", "partial", "total"; the contacts' "penumbral_begins",
// "partial_begins", "total_begins", "greatest", "total_ends", "partial_ends", "penumbral_ends".
std::string_view LunarEclipseKindName(TLunarEclipseKind kind);
std::string_view LunarContactName(TLunarContact contact);

} // namespace daylit::eclipse
