// Counts the program's heap allocations: the benchmark links a replacement of the global
// operator new, so that a run of DayEvents can be shown to allocate nothing.
#pragma once

namespace daylit {

// Allocations by operator new since the program started.
long AllocationCount();

} // namespace daylit
