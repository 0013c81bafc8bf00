// Where on the sky a body rises and sets for an observer: the refraction at the horizon lifts
// it by about 34 arcminutes, and an observer above the surrounding terrain sees a horizon that
// lies lower by the dip.
#pragma once

namespace daylit::sky {

// The standard refraction at the horizon, in degrees.
inline constexpr double StandardRefraction = 34.0 / 60.0;

// How far the horizon lies below the level for an observer this high above the surrounding
// terrain, in degrees (0.0353 degrees times the square root of the height in metres). Throws
// std::invalid_argument for a negative or non-finite height.
double HorizonDip(double elevationMetres);

// The altitude in degrees at which a point rises and sets when it stands `depression` degrees
// below the level at the moment (refraction, and the semidiameter for a disc's centre) and the
// observer is this high.
double RisingAltitude(double depression, double elevationMetres);

} // namespace daylit::sky
