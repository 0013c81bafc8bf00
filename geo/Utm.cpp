#include "Utm.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace daylit {
namespace {

constexpr double SemiMajorAxis = 6378137.0;
constexpr double Flattening = 1.0 / 298.257223563;
constexpr double ScaleOnCentralMeridian = 0.9996;
constexpr double FalseEasting = 500000.0;
constexpr double FalseNorthingSouth = 10000000.0;

constexpr double DegreesToRadians = std::numbers::pi / 180.0;

// Krueger's series in the third flattening n. Terms to n^4: the first term left out,
// of order n^5 * a, is below a micrometre, far finer than any grid text shows.
struct TKruegerSeries {
    double RectifyingRadius; // A: the meridian arc length per radian of rectifying latitude
    std::array<double, 4> Alpha;
};

constexpr TKruegerSeries MakeKruegerSeries() {
    constexpr double n = Flattening / (2.0 - Flattening);
    constexpr double n2 = n * n;
    constexpr double n3 = n2 * n;
    constexpr double n4 = n3 * n;
    TKruegerSeries series{};
    series.RectifyingRadius = SemiMajorAxis / (1.0 + n) * (1.0 + n2 / 4.0 + n4 / 64.0);
    series.Alpha = {
        n / 2.0 - 2.0 / 3.0 * n2 + 5.0 / 16.0 * n3 + 41.0 / 180.0 * n4,
        13.0 / 48.0 * n2 - 3.0 / 5.0 * n3 + 557.0 / 1440.0 * n4,
        61.0 / 240.0 * n3 - 103.0 / 140.0 * n4,
        49561.0 / 161280.0 * n4,
    };
    return series;
}

constexpr TKruegerSeries Series = MakeKruegerSeries();

double WrapLongitude(double longitude) {
    double wrapped = std::fmod(longitude + 180.0, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    return wrapped - 180.0;
}

// The standard zone, with the two exceptions of the grid's definition: south-west Norway
// (56 to 64 degrees north) belongs to zone 32 from 3 degrees east, and around Svalbard
// (72 to 84 degrees north) zones 32, 34 and 36 are not used.
int StandardZone(double latitude, double longitude) {
    int zone = static_cast<int>(std::floor((longitude + 180.0) / 6.0)) + 1;
    if (zone > 60) {
        zone = 60;
    }
    if (latitude >= 56.0 && latitude < 64.0 && longitude >= 3.0 && longitude < 12.0) {
        return 32;
    }
    if (latitude >= 72.0 && longitude >= 0.0 && longitude < 42.0) {
        if (longitude < 9.0) {
            return 31;
        }
        if (longitude < 21.0) {
            return 33;
        }
        if (longitude < 33.0) {
            return 35;
        }
        return 37;
    }
    return zone;
}

char LatitudeBand(double latitude) {
    static constexpr char Bands[] = "CDEFGHJKLMNPQRSTUVWX";
    int index = static_cast<int>(std::floor((latitude + 80.0) / 8.0));
    if (index > 19) {
        index = 19; // band X spans 12 degrees, 72 to 84 north
    }
    return Bands[index];
}

} // namespace

std::optional<TUtmPosition> ToUtm(double latitude, double longitude) {
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) {
        throw std::invalid_argument("a grid position needs a finite latitude and longitude");
    }
    if (latitude < -90.0 || latitude > 90.0) {
        throw std::invalid_argument("a latitude lies between -90 and 90 degrees");
    }
    if (latitude < -80.0 || latitude >= 84.0) {
        return std::nullopt;
    }
    const double lon = WrapLongitude(longitude);
    const int zone = StandardZone(latitude, lon);
    const double centralMeridian = zone * 6.0 - 183.0;

    constexpr double n = Flattening / (2.0 - Flattening);
    const double e = 2.0 * std::sqrt(n) / (1.0 + n);
    const double phi = latitude * DegreesToRadians;
    const double lambda = (lon - centralMeridian) * DegreesToRadians;

    // Conformal latitude, then the spherical transverse Mercator, then Krueger's series.
    const double sinPhi = std::sin(phi);
    const double t = std::sinh(std::atanh(sinPhi) - e * std::atanh(e * sinPhi));
    const double xiPrime = std::atan2(t, std::cos(lambda));
    const double etaPrime = std::atanh(std::sin(lambda) / std::sqrt(1.0 + t * t));
    double xi = xiPrime;
    double eta = etaPrime;
    for (int j = 1; j <= 4; ++j) {
        const double alpha = Series.Alpha[j - 1];
        xi += alpha * std::sin(2.0 * j * xiPrime) * std::cosh(2.0 * j * etaPrime);
        eta += alpha * std::cos(2.0 * j * xiPrime) * std::sinh(2.0 * j * etaPrime);
    }
    const double k0A = ScaleOnCentralMeridian * Series.RectifyingRadius;
    return TUtmPosition{
        zone,
        LatitudeBand(latitude),
        FalseEasting + k0A * eta,
        (latitude < 0.0 ? FalseNorthingSouth : 0.0) + k0A * xi,
    };
}

std::string UtmZoneText(const TUtmPosition& position) {
    return std::to_string(position.Zone) + position.Band;
}

} // namespace daylit
