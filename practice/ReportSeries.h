// A long run of position reports for soaking a client: points all over the world, some of
// them under event names the client must ignore, ending with a report the caller knows.
#pragma once

#include "PracticeReport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace daylit {

// The longest series --send-many sends.
inline constexpr std::size_t MaxSeriesLength = 1000000;

// `count` reports (at least one), the same for the same seed on every machine: count - 1
// made from the seed, then `last`. About one in five of the made ones is not a map
// double-click (another name, a name differing in case or length, or no name at all).
std::vector<TPracticeReport> ReportSeries(std::size_t count, std::uint32_t seed,
                                          const TPracticeReport& last);

} // namespace daylit
