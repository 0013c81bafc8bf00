// An eclipse as the writers of daylit eclipses take it, whichever body is eclipsed: its kind,
// its greatest instant and magnitudes, and its named contacts, with where the eclipsed body
// stands at each when the eclipses are seen from a place.
#pragma once

#include "DayRecord.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daylit {

enum class TEclipseKind {
    LunarPenumbral,
    LunarPartial,
    LunarTotal,
    SolarPartial,
    SolarAnnular,
    SolarTotal
};

// "lunar_penumbral", ..., "solar_total".
std::string_view EclipseKindName(TEclipseKind kind);
// "Penumbral lunar eclipse", ..., "Total solar eclipse".
std::string_view EclipseKindCaption(TEclipseKind kind);

// The eclipsed body at a contact, seen from the place.
struct TContactSky {
    double Altitude = 0.0; // degrees, of the centre, topocentric, without refraction
    double Azimuth = 0.0;  // degrees east of true north
    bool Visible = false;  // the body up
};

struct TEclipseContact {
    std::string_view Name; // "partial_begins"
    TInstant At;
    std::optional<TContactSky> Sky; // with a place
};

// A phase of the eclipse between two of its contacts, and how much of it the place sees.
struct TEclipsePhase {
    std::string_view Name; // "partial"
    double VisibleFraction = 0.0;
};

struct TEclipseRow {
    TEclipseKind Kind = TEclipseKind::LunarPenumbral;
    TInstant Peak;
    double Magnitude = 0.0; // umbral for the Moon, of the Sun's diameter for the Sun
    std::optional<double> PenumbralMagnitude; // the Moon's
    std::optional<double> Obscuration;        // the Sun's
    // Of a central solar eclipse over the whole Earth: where it is greatest, latitude and
    // longitude in degrees.
    std::optional<std::array<double, 2>> Point;
    std::vector<TEclipseContact> Contacts; // in the order they come
    // With a place: each phase's visible share, and the span of the eclipse seen there, if any.
    std::vector<TEclipsePhase> Phases;
    std::optional<std::array<TInstant, 2>> VisibleSpan;
};

} // namespace daylit
