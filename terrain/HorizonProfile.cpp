/*
 * Keeps a skyline as samples on a circle and answers for azimuths between them. The constructor
 * checks and sorts the samples once, and the queries rely on what it leaves: at least one sample,
 * azimuths ascending in [0, 360), no two equal. AltitudeAt and NearestSample wrap their argument
 * first, so they take bearings outside that range.
 */
#include "HorizonProfile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace daylit::terrain {

namespace {

// std::fmod keeps the sign of its first argument, so a negative remainder needs a turn added: -30
// becomes 330, while 725 becomes 5.
double WrappedAzimuth(double azimuth) {
    const double wrapped = std::fmod(azimuth, 360.0);
    return wrapped < 0.0 ? wrapped + 360.0 : wrapped;
}

void CheckSample(const THorizonSample& sample) {
    // The range test is negated so that NaN, which fails every comparison, is refused too.
    if (!(sample.Azimuth >= 0.0 && sample.Azimuth < 360.0)) {
        throw std::invalid_argument("a horizon azimuth must lie in [0, 360) degrees, not " +
                                    std::to_string(sample.Azimuth));
    }
    if (!(sample.Altitude >= -90.0 && sample.Altitude <= 90.0)) {
        throw std::invalid_argument("a horizon altitude must lie in [-90, 90] degrees, not " +
                                    std::to_string(sample.Altitude));
    }
}

} // namespace

THorizonProfile::THorizonProfile(std::vector<THorizonSample> samples)
    : Samples_(std::move(samples)) {
    if (Samples_.empty()) {
        throw std::invalid_argument("a horizon needs at least one azimuth and altitude");
    }
    for (const THorizonSample& sample : Samples_) {
        CheckSample(sample);
    }
    // Sorting must come before the search for repeats, which compares neighbours only; the binary
    // search in AltitudeAt needs the order as well.
    std::sort(
        Samples_.begin(), Samples_.end(),
        [](const THorizonSample& a, const THorizonSample& b) { return a.Azimuth < b.Azimuth; });
    const auto repeated = std::adjacent_find(
        Samples_.begin(), Samples_.end(),
        [](const THorizonSample& a, const THorizonSample& b) { return a.Azimuth == b.Azimuth; });
    if (repeated != Samples_.end()) {
        throw std::invalid_argument("the horizon gives azimuth " +
                                    std::to_string(repeated->Azimuth) + " twice");
    }
}

double THorizonProfile::AltitudeAt(double azimuth) const {
    const double az = WrappedAzimuth(azimuth);
    if (Samples_.size() == 1) {
        return Samples_.front().Altitude;
    }
    const auto after = std::lower_bound(
        Samples_.begin(), Samples_.end(), az,
        [](const THorizonSample& sample, double value) { return sample.Azimuth < value; });
    // Between the last sample and the first the interpolation runs on across north.
    const THorizonSample& next = after == Samples_.end() ? Samples_.front() : *after;
    const THorizonSample& previous = after == Samples_.begin() ? Samples_.back() : *(after - 1);
    if (next.Azimuth == az) {
        return next.Altitude;
    }
    // Both differences are wrapped so that a pair straddling north works. With 10 degrees at
    // azimuth 350 and 4 at azimuth 20, azimuth 5 gives span 30 and into 15, hence 10 - 6 * 0.5 =
    // 7.
    const double span = WrappedAzimuth(next.Azimuth - previous.Azimuth);
    const double into = WrappedAzimuth(az - previous.Azimuth);
    const double span360 = span == 0.0 ? 360.0 : span;
    return previous.Altitude + (next.Altitude - previous.Altitude) * (into / span360);
}

const THorizonSample& THorizonProfile::NearestSample(double azimuth) const {
    const double az = WrappedAzimuth(azimuth);
    const auto gap = [az](const THorizonSample& sample) {
        const double d = std::abs(sample.Azimuth - az);
        // The short way round: from 350 to 10 is 20 degrees, not 340.
        return std::min(d, 360.0 - d);
    };
    return *std::min_element(
        Samples_.begin(), Samples_.end(),
        [&gap](const THorizonSample& a, const THorizonSample& b) { return gap(a) < gap(b); });
}

// Interpolated altitudes lie between those of their two samples, so the highest sample is the
// highest point of the whole skyline.
double THorizonProfile::HighestAltitude() const {
    return std::max_element(Samples_.begin(), Samples_.end(),
                            [](const THorizonSample& a, const THorizonSample& b) {
                                return a.Altitude < b.Altitude;
                            })
        ->Altitude;
}

} // namespace daylit::terrain
