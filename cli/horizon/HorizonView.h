// What daylit horizon found, which its writers write: the skyline of the elevation data round a
// place, and what a picture draws over it.
#pragma once

#include "DayModel.h"
#include "DemHorizon.h"
#include "Place.h"

#include <chrono>
#include <string>
#include <vector>

namespace daylit {

struct THorizonView {
    const TPlace& Place;
    const TDayModel& Model; // whose Sun (and Moon) a picture draws over the skyline
    std::chrono::year_month_day Date;
    std::vector<std::string> Files;
    double RadiusKm = 0.0;
    double EyeHeightMetres = 0.0;
    terrain::TDemHorizon Horizon;

    // Whether some ray ran out of data before the radius.
    bool Shortened() const { return Horizon.ShortestReach < RadiusKm * 1000.0; }
};

} // namespace daylit
