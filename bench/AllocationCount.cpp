/*
 * Counts calls to the global operator new over malloc; callers subtract two readings to get the
 * allocations between them.
 */
#include "AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

long allocations = 0; // the benchmark runs on one thread

} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would pass for exhausted memory.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace daylit {

long AllocationCount() {
    return allocations;
}

} // namespace daylit
