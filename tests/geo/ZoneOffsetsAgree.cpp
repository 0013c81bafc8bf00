/*
 * Compares two zones by walking their spans of constant offset side by side through 2025, stopping
 * at the first difference.
 */
#include "ZoneOffsetsAgree.h"

#include "ZoneDatabase.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

namespace daylit {

namespace {

// Turns a failed lookup into an exception, so the caller can hold plain references.
const TNamedZone& ZoneNamed(std::string_view name) {
    const TNamedZone* zone = FindNamedZone(name);
    if (!zone) {
        throw std::runtime_error("the time zone database has no zone " + std::string(name));
    }
    return *zone;
}

} // namespace

bool ZoneOffsetsAgree(std::string_view first, std::string_view second) {
    using namespace std::chrono;
    const TNamedZone& a = ZoneNamed(first);
    const TNamedZone& b = ZoneNamed(second);
    const TUtcSeconds end{sys_days{2026y / January / 1}.time_since_epoch()};
    // From span to span: wherever either zone changes, both offsets are compared again.
    for (TUtcSeconds instant{sys_days{2025y / January / 1}.time_since_epoch()}; instant < end;) {
        const TOffsetSpan spanA = a.SpanAt(instant);
        const TOffsetSpan spanB = b.SpanAt(instant);
        if (spanA.OffsetSeconds != spanB.OffsetSeconds) {
            return false;
        }
        // The earlier end is the next instant at which either offset can change; taking the later
        // one would step over a change in the other zone.
        instant = std::min(spanA.End, spanB.End);
    }
    return true;
}

} // namespace daylit
