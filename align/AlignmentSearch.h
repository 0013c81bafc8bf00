// When a body on the sky lines up with a fixed direction seen from one point: its centre passing
// the direction, or its rising or setting on the direction's bearing when the direction lies on
// the horizon.
//
// The search reads the body only through a sight (where its centre stands at an instant), so it
// serves the Sun and the Moon alike. Between samples it leans on one fact: a body's apparent
// direction moves across the observer's sky by at most MostSkySpeed degrees an hour (the Earth's
// turn, the Moon's own motion, and refraction stretching it near the horizon). A stretch of time
// whose two ends both lie further from the target than that speed can carry the body between them
// holds no alignment and is passed over; what is left is halved down to a few minutes and solved
// there.
//
// Times are universal-time days from J2000.0.
#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace daylit::align {

inline constexpr double MostSkySpeed = 20.0; // degrees an hour

// A body seen from the point: its centre's azimuth (degrees east of true north), its topocentric
// altitude without refraction, and its disc's angular radius, all in degrees.
struct TSight {
    double Azimuth;
    double Altitude;
    double Semidiameter;
};
using TSightAt = std::function<TSight(double utDays)>;

// The direction lined up with: an azimuth, and an apparent altitude (refraction included), or
// the horizon itself.
struct TTargetDirection {
    double Azimuth = 0.0;
    double ApparentAltitude = 0.0;
    bool OnHorizon = false;
};

struct TAlignmentRules {
    TTargetDirection Target;
    // Degrees between the body's centre and the target at most; none: the body's semidiameter at
    // the time.
    std::optional<double> Tolerance;
    // How far the observer's horizon lies below the level (sky::HorizonDip), where a body rises
    // and sets.
    double HorizonDip = 0.0;
};

enum class TAlignmentKind { Rise, Set, Passage };

struct TAlignment {
    double UtDays;
    TAlignmentKind Kind;
    double Azimuth;          // of the body's centre then
    double ApparentAltitude; // of the body's centre then, refraction included
    // Degrees between the body's centre and the target at closest approach; for a rise or set,
    // between the body's azimuth and the target's.
    double Miss;
};

// The angle in degrees between two directions given by azimuth and altitude, in degrees.
double AngleBetween(double azimuth1, double altitude1, double azimuth2, double altitude2);

// In time order, over [from, to): for a target on the horizon, each rising and setting whose
// azimuth lies within the tolerance of the target's (a rising as the program defines it: the
// upper limb at the standard refraction's altitude below the observer's horizon); otherwise each
// closest approach of the body's apparent centre to the target that comes within the tolerance.
// Throws std::invalid_argument for an empty or non-finite span or a tolerance outside (0, 10].
std::vector<TAlignment> FindAlignments(const TSightAt& sight, const TAlignmentRules& rules,
                                       double from, double to);

} // namespace daylit::align
