// The skyline seen from a point: the apparent altitude of the terrain (or of whatever the user
// says stands there) at every azimuth, whether read from elevation data or given by hand.
#pragma once

#include <vector>

namespace daylit::terrain {

// One azimuth's skyline: the highest apparent altitude along that bearing and, when it comes
// from elevation data, how far away the ground that makes it lies. Degrees east of true north,
// degrees, metres; a distance of 0 means none is known (a skyline given by hand).
struct THorizonSample {
    double Azimuth;
    double Altitude;
    double Distance;
};

// Samples round the whole circle, kept in azimuth order. Between two samples the altitude is
// interpolated linearly in azimuth, across north as anywhere else, so that a profile of a few
// hand-given bearings reads as the user drew it.
class THorizonProfile {
  public:
    // Throws std::invalid_argument when the samples cannot make a skyline: none at all, an
    // azimuth outside [0, 360), an altitude outside [-90, 90], or two samples at one azimuth.
    explicit THorizonProfile(std::vector<THorizonSample> samples);

    double AltitudeAt(double azimuth) const;
    // The sample nearest the azimuth, for the distance of the ground that makes the skyline.
    const THorizonSample& NearestSample(double azimuth) const;
    const std::vector<THorizonSample>& Samples() const { return Samples_; }
    double HighestAltitude() const;

  private:
    std::vector<THorizonSample> Samples_;
};

} // namespace daylit::terrain
