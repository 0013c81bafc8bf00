#include "ZoneList.h"

namespace daylit {

double ZoneOffsetFromIndex(int position) {
    return (12 - position) / 24.0;
}

int ListSelectionFor(int position) {
    return position >= 0 && position < ZoneCount ? position : NoZoneSelected;
}

TDetectedZone ZoneFromBias(long biasMinutes) {
    const long hours = biasMinutes / 60; // truncates toward zero: half-hour zones lose the half
    return {static_cast<double>(-hours) / 24.0, static_cast<int>(hours + 12)};
}

} // namespace daylit
