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

// Above the skyline's highest point by this many degrees at both ends of a sample step, a body
// stays clear of it in between: it climbs or sinks 2.5 degrees in ten minutes at most, and the
// lift and the refraction add under one.
constexpr double ClearAbove = 5.0;

// The narrowest azimuth between two neighbouring samples, across north too: the narrowest peak
// or notch the skyline can hold is this wide.
double NarrowestGap(const THorizonProfile& skyline) {
    const std::vector<THorizonSample>& samples = skyline.Samples();
    if (samples.size() < 2) {
        return 360.0;
    }
    double narrowest = samples.front().Azimuth + 360.0 - samples.back().Azimuth;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        narrowest = std::min(narrowest, samples[i].Azimuth - samples[i - 1].Azimuth);
    }
    return narrowest;
}

// Degrees turned from one azimuth to another, the short way round.
double AzimuthTurned(double from, double to) {
    return std::abs(std::fmod(to - from + 540.0, 360.0) - 180.0);
}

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
    TSkylineCrossings found{{}, {}, false};
    bool first = true;
    // The span search keeps two of each kind: over a piece no longer than the samples' step
    // every crossing is kept.
    const auto search = [&](double a, double b) {
        const sky::TRiseSetTransit piece = sky::RiseSetTransit(body, a, b, b - a);
        if (first) {
            const double earliest = std::fmin(piece.Rise.First, piece.Set.First);
            found.UpAtStart = std::isnan(earliest) ? piece.AlwaysUp : earliest == piece.Set.First;
            first = false;
        }
        for (const auto& [times, into] :
             {std::pair{piece.Rise, &found.Rises}, std::pair{piece.Set, &found.Sets}}) {
            for (const double t : {times.First, times.Second}) {
                if (!std::isnan(t)) {
                    into->push_back(t);
                }
            }
        }
    };
    // Near the skyline a step turns the body by half the narrowest gap between its samples at
    // most, so that no peak or notch, however narrow, lies whole between two samples.
    const double longestTurn = 0.5 * NarrowestGap(skyline);
    const double clear = skyline.HighestAltitude() + ClearAbove;
    const int pieces = static_cast<int>(std::ceil((to - from) / SkylineSampleStep));
    double a = from;
    TBodyPlace atA = placeAt(a);
    for (int i = 1; i <= pieces; ++i) {
        const double b = i == pieces ? to : from + (to - from) * i / pieces;
        const TBodyPlace atB = placeAt(b);
        const bool nearSkyline = std::min(atA.Altitude, atB.Altitude) < clear;
        const int parts =
            nearSkyline ? std::max(1, static_cast<int>(std::ceil(
                                          AzimuthTurned(atA.Azimuth, atB.Azimuth) / longestTurn)))
                        : 1;
        for (int part = 0; part < parts; ++part) {
            search(a + (b - a) * part / parts,
                   part + 1 == parts ? b : a + (b - a) * (part + 1) / parts);
        }
        a = b;
        atA = atB;
    }
    return found;
}

sky::TSpanTimes FirstTwo(const std::vector<double>& times) {
    const double none = std::nan("");
    return {!times.empty() ? times[0] : none, times.size() > 1 ? times[1] : none};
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
