#include "LocalDateStart.h"

namespace daylit {

using namespace std::chrono;

sys_seconds LocalDateStart(const TOffsetChanges& offsets, sys_days localDate) {
    const sys_seconds midnight{localDate};
    // Within each stretch of one offset the clocks run on; the first stretch whose clocks reach
    // the date holds its start.
    int offset = offsets.BeforeSeconds;
    for (int i = 0; i < offsets.Count; ++i) {
        const TOffsetChanges::TChange& change = offsets.Changes[i];
        if (midnight - seconds{offset} < change.At) {
            return midnight - seconds{offset};
        }
        if (change.At + seconds{change.OffsetSeconds} >= midnight) {
            return change.At;
        }
        offset = change.OffsetSeconds;
    }
    return midnight - seconds{offset};
}

bool LocalDateSkipped(const TOffsetChanges& offsets, sys_days localDate) {
    return LocalDateStart(offsets, localDate) == LocalDateStart(offsets, localDate + days{1});
}

} // namespace daylit
