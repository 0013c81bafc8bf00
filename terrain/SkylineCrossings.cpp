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

TSkylineCrossings SkylineCrossings(const TBodyPlaceAt& placeAt, double lift,
                                   const THorizonProfile& skyline, double from, double to) {
    const TSkylineBody body(placeAt, lift, skyline);
    // The span search keeps two of each kind: run over pieces one sample step long, a piece can
    // hold no more than the skyline lets a body cross in that step, and every crossing is kept.
    const int pieces = static_cast<int>(std::ceil((to - from) / SkylineSampleStep));
    TSkylineCrossings found{{}, {}, false};
    for (int i = 0; i < pieces; ++i) {
        const double a = from + (to - from) * i / pieces;
        const double b = i + 1 == pieces ? to : from + (to - from) * (i + 1) / pieces;
        const sky::TRiseSetTransit piece = sky::RiseSetTransit(body, a, b, SkylineSampleStep);
        if (i == 0) {
            const double first = std::fmin(piece.Rise.First, piece.Set.First);
            found.UpAtStart = std::isnan(first) ? piece.AlwaysUp : first == piece.Set.First;
        }
        for (const auto& [times, into] :
             {std::pair{piece.Rise, &found.Rises}, std::pair{piece.Set, &found.Sets}}) {
            for (const double t : {times.First, times.Second}) {
                if (!std::isnan(t)) {
                    into->push_back(t);
                }
            }
        }
    }
    return found;
}

sky::TSpanTimes FirstTwo(const std::vector<double>& times) {
    const double none = std::nan("");
    return {times.size() > 0 ? times[0] : none, times.size() > 1 ? times[1] : none};
}

TAboveSkyline AboveSkyline(const TSkylineCrossings& crossings, double from, double to) {
    struct TCrossing {
        double Time;
        bool Rising;
    };
    std::vector<TCrossing> found;
    for (const auto& [times, rising] :
         {std::pair{&crossings.Rises, true}, std::pair{&crossings.Sets, false}}) {
        for (const double t : *times) {
            found.push_back({t, rising});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const TCrossing& a, const TCrossing& b) { return a.Time < b.Time; });
    const double none = std::nan("");
    TAboveSkyline above{{}, {}, 0.0};
    const auto add = [&](double start, double end) {
        above.Starts.push_back(start);
        above.Ends.push_back(end);
    };
    bool up = crossings.UpAtStart;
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
