// What a search of the Sun's path over a span of time answers with, whichever search it is.
#pragma once

namespace daylit::almanac {

enum class TDirection { Rising, Setting };

// Up to two times in the span, earliest first; a missing one is NaN.
struct TSpanTimes {
    double First;
    double Second;
};

} // namespace daylit::almanac
