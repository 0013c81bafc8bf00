#include "MachineZone.h"

#include <windows.h>

namespace daylit {

long BaseUtcBiasMinutes() {
    TIME_ZONE_INFORMATION zone{};
    // Only the base bias counts: whether daylight saving time is in force does not.
    if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) {
        return 0;
    }
    return zone.Bias;
}

} // namespace daylit
