// The elements of the Sun's apparent orbit that the model takes as linear in the day number t:
// w = PerihelionAtEpoch + PerihelionRate t, and so on (degrees, and degrees per day).
#pragma once

namespace daylit::sun_orbit {

inline constexpr double PerihelionAtEpoch = 282.9404;
inline constexpr double PerihelionRate = 4.70935e-5;
inline constexpr double EccentricityAtEpoch = 0.016709;
inline constexpr double EccentricityDecline = 1.151e-9;
inline constexpr double MeanAnomalyAtEpoch = 356.047;
inline constexpr double MeanAnomalyRate = 0.9856002585;
inline constexpr double ObliquityAtEpoch = 23.4393;
inline constexpr double ObliquityDecline = 3.563e-7;

} // namespace daylit::sun_orbit
