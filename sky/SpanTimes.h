// What a search of a body's path over a span of time answers with, whichever body and search.
#pragma once

namespace daylit::sky {

enum class TDirection { Rising, Setting };

// Up to two times in the span, earliest first; a missing one is NaN.
struct TSpanTimes {
    double First;
    double Second;
};

} // namespace daylit::sky
