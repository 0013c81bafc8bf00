// How fast the model's Sun can move in altitude: bounds on the first three time derivatives of
// the sine of its altitude at one latitude, and on the rounding in one computed altitude. The
// bounds day-event search leaves out samples on the strength of these bounds alone.
#pragma once

namespace daylit {

struct TSunMotionBounds {
    double slope;     // |d/dt sin h|, per day
    double curvature; // |d2/dt2 sin h|, per day squared
    double jerk;      // |d3/dt3 sin h|, per day cubed
};

// |sin(a) - sin h| for an altitude a that SunAltitude returns and the exact model altitude h at
// the same time, for day numbers within MotionBoundsDayLimit of zero.
inline constexpr double AltitudeSineRounding = 1e-9;

// The day numbers for which the bounds and the rounding allowance were worked out.
inline constexpr double MotionBoundsDayLimit = 1e7;

// Whether the bounds and rounding allowances hold for these arguments: the fast searches leave
// any others to the straightforward scan.
bool WithinMotionBounds(double d, double zoneOffsetDays, double lat, double lon);

TSunMotionBounds SunMotionBoundsAt(double lat);

} // namespace daylit
