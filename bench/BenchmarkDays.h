// The fixed set of place-days that the day-event benchmarks run over: the same set for the fast
// and the straightforward search, and for the timing and the instruction counts.
#pragma once

#include <vector>

namespace daylit {

struct BenchmarkDay {
    double d;    // day number
    double zone; // days east of UTC
    double lat;
    double lon;
};

// 17 places (tropical, mid-latitude, polar; whole, half and quarter-hour zones) on the 21st of
// every month of 2002: 204 place-days, with polar day and polar night among them.
const std::vector<BenchmarkDay>& BenchmarkDays();

} // namespace daylit
