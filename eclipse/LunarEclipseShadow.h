// The Earth's shadow where the Moon crosses it: how far the Moon's centre stands from the
// shadow's axis, and the radii of the umbra and the penumbra at the Moon's distance, all in
// kilometres on the plane through the Moon square to the axis.
//
// The shadow is cast by the Earth's mean radius enlarged by 88 km of atmosphere (6459 km), the
// enlargement of the Earth rather than of the shadow as Danjon proposed, with Astronomy Engine's
// figure in place of Danjon's 1/85 of the radius: its eclipses are the ones this program matches.
// The axis runs from the Sun's apparent place (aberration included) through the Earth's centre;
// the Moon is at its geometric place. Both come from the Moon's own theory (Meeus' chapter 47)
// and the higher-accuracy Sun of chapter 25.
//
// Times are universal-time days from J2000.0.
#pragma once

namespace daylit::eclipse {

inline constexpr double SunRadiusKm = 695700.0;
inline constexpr double EarthShadowRadiusKm = 6371.0 + 88.0;
inline constexpr double MoonRadiusKm = 1737.4;

struct TEarthShadow {
    double AxisDistance;   // of the Moon's centre from the shadow's axis
    double UmbraRadius;    // at the Moon's distance along the axis
    double PenumbraRadius; // likewise
};

TEarthShadow EarthShadowAt(double utDays);

// The fraction of the Moon's diameter inside the umbra and inside the penumbra, negative when
// the Moon stands clear of them.
double UmbralMagnitude(const TEarthShadow& shadow);
double PenumbralMagnitude(const TEarthShadow& shadow);

} // namespace daylit::eclipse
