#include "SkylineCrossings.h"

#include "Body.h"
#include "Refraction.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace daylit::terrain {

namespace {

// Degrees from the skyline within which the refraction is solved to the nanodegree.
constexpr double ExactBand = 2.0;

// The body for the span search: its "limb height" is the point's height over the skyline.
class TSkylineBody final : public sky::TBody {
  public:
    TSkylineBody(const TBodyPlaceAt& placeAt, double lift, const THorizonProfile& skyline)
        : PlaceAt(placeAt), Lift(lift), Skyline(skyline) {}

    double LimbHeight(double utDays) const override {
        return HeightOverSkyline(PlaceAt(utDays), Lift, Skyline);
    }
    // A constant hour angle never passes the meridian: the search looks for no transit.
    double HourAngle(double /*utDays*/) const override { return 0.0; }

  private:
    const TBodyPlaceAt& PlaceAt;
    double Lift;
    const THorizonProfile& Skyline;
};

} // namespace

double HeightOverSkyline(const TBodyPlace& place, double lift, const THorizonProfile& skyline) {
    const double clearance = place.Altitude + lift - skyline.AltitudeAt(place.Azimuth);
    // Far from the skyline a sample's sign is all the search reads of it, and the refraction,
    // under a degree, cannot turn it: one pass of Bennett's formula estimates it there, and the
    // solved apparent altitude is kept for where the crossings lie.
    if (std::abs(clearance) > ExactBand) {
        return clearance + sky::BennettRefraction(std::max(place.Altitude, -1.0));
    }
    return sky::ApparentAltitude(place.Altitude) + clearance - place.Altitude;
}

sky::TRiseSetTransit SkylineCrossings(const TBodyPlaceAt& placeAt, double lift,
                                      const THorizonProfile& skyline, double from, double to) {
    return sky::RiseSetTransit(TSkylineBody(placeAt, lift, skyline), from, to, SkylineSampleStep);
}

TAboveSkyline AboveSkyline(const sky::TRiseSetTransit& crossings, double from, double to) {
    struct TCrossing {
        double Time;
        bool Rising;
    };
    std::vector<TCrossing> found;
    for (const auto& [times, rising] :
         {std::pair{crossings.Rise, true}, std::pair{crossings.Set, false}}) {
        for (const double t : {times.First, times.Second}) {
            if (!std::isnan(t)) {
                found.push_back({t, rising});
            }
        }
    }
    std::sort(found.begin(), found.end(),
              [](const TCrossing& a, const TCrossing& b) { return a.Time < b.Time; });
    const double none = std::nan("");
    TAboveSkyline above{{none, none}, {none, none}, 0.0};
    std::size_t intervals = 0;
    const auto add = [&](double start, double end) {
        if (intervals < 2) {
            (intervals == 0 ? above.Starts.First : above.Starts.Second) = start;
            (intervals == 0 ? above.Ends.First : above.Ends.Second) = end;
        }
        ++intervals;
    };
    // Above at the start: the first crossing drops behind the skyline, or none comes and the
    // point stays where it was.
    bool up = found.empty() ? crossings.AlwaysUp : !found.front().Rising;
    double since = from;
    double start = none; // an interval already begun at the span's start has no start in it
    for (const TCrossing& crossing : found) {
        if (crossing.Rising && !up) {
            since = start = crossing.Time;
            up = true;
        } else if (!crossing.Rising && up) {
            add(start, crossing.Time);
            above.Total += crossing.Time - since;
            up = false;
        }
    }
    if (up) {
        add(start, none);
        above.Total += to - since;
    }
    return above;
}

} // namespace daylit::terrain
