// The light of a moment, by the altitude thresholds of the day's events, and the Sun at an
// instant as a model sees it.
#pragma once

#include <optional>
#include <string_view>

namespace daylit {

enum class TPhase { Day, Civil, Nautical, Astronomical, Night };

// "day", "civil", "nautical", "astronomical", "night".
std::string_view LightPhaseName(TPhase phase);
std::optional<TPhase> ParsePhase(std::string_view name);

// Day at or above the sunrise altitude; civil, nautical or astronomical twilight at or above
// -6, -12 or -18 degrees; night below.
TPhase PhaseOf(double altitude);

struct TSunNow {
    int UtcOffsetSeconds = 0; // the offset in force at the instant
    double Altitude = 0.0;
    double Azimuth = 0.0;
    TPhase Phase = TPhase::Night;
};

} // namespace daylit
