// A named zone as every source of zones gives it: the offset in force at an instant, and the
// offset of a local clock reading.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace daylit {

// sys_seconds, also for the tests that read this header beside the date library in C++17.
using TUtcSeconds = std::chrono::time_point<std::chrono::system_clock, std::chrono::seconds>;

// The farthest a zone's clocks may be from UTC either way: the zoneinfo format allows no
// more, and a damaged or hostile zone file must not shift times by days.
inline constexpr int MostOffsetSeconds = 25 * 60 * 60;

inline constexpr bool IsPossibleOffset(std::int64_t seconds) {
    return -MostOffsetSeconds <= seconds && seconds <= MostOffsetSeconds;
}

// An offset from UTC in whole seconds, east positive, and the instants over which it holds.
struct TOffsetSpan {
    TUtcSeconds Begin;
    TUtcSeconds End; // the first instant of the next offset
    int OffsetSeconds = 0;
};

class TNamedZone {
  public:
    virtual ~TNamedZone() = default;
    virtual const std::string& Name() const = 0;
    // The offset in force at the instant.
    virtual TOffsetSpan SpanAt(TUtcSeconds instant) const = 0;
    // The offset of a local clock reading (seconds since 1970-01-01 00:00 local). A reading the
    // clocks skip or show twice takes the offset in force before the change.
    virtual int OffsetOfLocalTime(std::chrono::seconds local) const = 0;
};

} // namespace daylit
