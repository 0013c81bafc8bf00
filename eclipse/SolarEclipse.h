// Every solar eclipse on the Earth over a span of time.
//
// A direct geocentric search on the project's own Sun and Moon (SolarEclipseSky.h): at each new
// Moon near a node, the shadow's axis (the line from the Sun's centre through the Moon's) is
// followed to the instant it passes closest to the Earth's centre, the instant of greatest
// eclipse. The Earth is the IAU 1976 ellipsoid, stretched along its axis into a sphere for the
// geometry. The Moon's shadow cones are those of its mean radius and the Sun's.
//
// Kinds: an eclipse whose shadow axis meets the Earth is central, total where the Moon's disc
// seen from the point of greatest eclipse is the larger, else annular; a hybrid eclipse is thus
// reported as total or annular by what the point of greatest eclipse sees. Any other eclipse is
// partial, including the rare ones where the umbra or antumbra grazes the Earth while the axis
// misses it.
//
// Times are universal-time days from J2000.0.
#pragma once

#include <optional>
#include <vector>

namespace daylit::eclipse {

enum class TSolarEclipseKind { Partial, Annular, Total };

struct TEclipsePoint {
    double Latitude;  // degrees, geodetic
    double Longitude; // degrees east, -180 to 180
};

struct TSolarEclipse {
    TSolarEclipseKind Kind;
    double Greatest; // the instant of greatest eclipse
    // At the point of greatest eclipse of a central eclipse, the Moon's apparent diameter over
    // the Sun's; of a partial one, the fraction of the Sun's diameter covered where the
    // penumbra reaches deepest onto the Earth (at its limb).
    double Magnitude;
    // The shadow axis' least distance from the Earth's centre in Earth equatorial radii, as
    // the canons give it: on the plane through the centre square to the axis, without the
    // Earth's flattening (which decides whether the axis meets the Earth: it can miss with a
    // gamma just under 1).
    double Gamma;
    std::optional<TEclipsePoint> Point; // of greatest eclipse, for a central eclipse
};

// Every solar eclipse whose greatest eclipse falls in [from, to), earliest first. Throws
// std::invalid_argument for a span that is empty or not finite.
std::vector<TSolarEclipse> SolarEclipses(double from, double to);

// The new Moons near enough to a node for the Moon's penumbra to reach the Earth, earliest first:
// where the searches of an eclipse start; those of [from, to) and of `margin` days either side.
// Throws std::invalid_argument for a span that is empty or not finite.
std::vector<double> EclipseNewMoons(double from, double to, double margin);

// The solar eclipse of the new Moon at `newMoon`, if there is one.
std::optional<TSolarEclipse> SolarEclipseNear(double newMoon);

} // namespace daylit::eclipse
