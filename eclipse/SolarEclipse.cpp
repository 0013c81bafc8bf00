#include "SolarEclipse.h"

#include "Angles.h"
#include "BracketedSearch.h"
#include "MoonPhase.h"
#include "MoonPosition.h"
#include "MoonSky.h"
#include "Observer.h"
#include "SolarEclipseSky.h"
#include "TimeScales.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace daylit::eclipse {

namespace {

using sky::Radian;

// At a new Moon farther than this from the ecliptic (degrees) the penumbra misses the Earth:
// the limit is about 1.58 degrees.
constexpr double NodeLimit = 1.6;
// The greatest eclipse lies within this many days of the new Moon.
constexpr double GreatestWindow = 0.25;
constexpr double TimeTolerance = 1e-6; // days, about a tenth of a second
constexpr double MoonRadiusKm = moon::MoonOverEarthRadius * sky::EarthRadiusKm;
// PrincipalPhases takes up to a century at a time.
constexpr double LongestPhaseSpan = 36525.0;

using TVector = std::array<double, 3>;

double Dot(const TVector& a, const TVector& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Equatorial of date, km, with the axis along the pole stretched by `polarStretch`: by the
// ellipsoid's ratio, the Earth becomes a sphere of its equatorial radius.
TVector Stretched(const TEquatorialPlace& place, double polarStretch) {
    const double alpha = place.RightAscension * Radian;
    const double delta = place.Declination * Radian;
    return {place.DistanceKm * std::cos(delta) * std::cos(alpha),
            place.DistanceKm * std::cos(delta) * std::sin(alpha),
            place.DistanceKm * std::sin(delta) * polarStretch};
}

// The shadow's axis at one instant.
struct TShadow {
    TVector Foot;      // the axis' point nearest the Earth's centre, km (stretched)
    TVector Direction; // unit, from the Sun towards the Moon
    double Distance;   // of the foot from the Earth's centre, km
    double Penumbra;   // the penumbra's radius at the foot, km
    double Umbra;      // the umbra's radius at the foot, km: below 0 where it is the antumbra
};

constexpr double EllipsoidStretch = 1.0 / sky::PolarOverEquatorial;

TShadow Shadow(const TSunAndMoon& sky, double polarStretch = EllipsoidStretch) {
    const TVector sun = Stretched(sky.Sun, polarStretch);
    const TVector moonPlace = Stretched(sky.Moon, polarStretch);
    TVector u{moonPlace[0] - sun[0], moonPlace[1] - sun[1], moonPlace[2] - sun[2]};
    const double sunToMoon = std::sqrt(Dot(u, u));
    for (double& c : u) {
        c /= sunToMoon;
    }
    const double beyondMoon = -Dot(moonPlace, u);
    const TVector foot{moonPlace[0] + beyondMoon * u[0], moonPlace[1] + beyondMoon * u[1],
                       moonPlace[2] + beyondMoon * u[2]};
    const double share = beyondMoon / sunToMoon;
    return {foot, u, std::sqrt(Dot(foot, foot)),
            MoonRadiusKm + (SunRadiusKm + MoonRadiusKm) * share,
            MoonRadiusKm - (SunRadiusKm - MoonRadiusKm) * share};
}

// Where the axis meets the Earth on the Sun's side, geodetic.
TEclipsePoint AxisPoint(const TShadow& shadow, double siderealTime) {
    const double rise =
        std::sqrt(sky::EarthRadiusKm * sky::EarthRadiusKm - shadow.Distance * shadow.Distance);
    const double x = shadow.Foot[0] - rise * shadow.Direction[0];
    const double y = shadow.Foot[1] - rise * shadow.Direction[1];
    const double z = (shadow.Foot[2] - rise * shadow.Direction[2]) * sky::PolarOverEquatorial;
    const double ratio = sky::PolarOverEquatorial * sky::PolarOverEquatorial;
    const double latitude = std::atan2(z / ratio, std::hypot(x, y)) / Radian;
    const double longitude = sky::SignedTurn(std::atan2(y, x) / Radian - siderealTime);
    return {latitude, longitude};
}

} // namespace

std::vector<double> EclipseNewMoons(double from, double to, double margin) {
    if (!(to > from) || !std::isfinite(from) || !std::isfinite(to)) {
        throw std::invalid_argument("a span to search for eclipses must be finite and not empty");
    }
    from -= margin;
    to += margin;
    std::vector<double> newMoons;
    const int pieces = static_cast<int>(std::ceil((to - from) / LongestPhaseSpan));
    for (int piece = 0; piece < pieces; ++piece) {
        const double start = from + piece * LongestPhaseSpan;
        for (const moon::TPhaseInstant& phase :
             moon::PrincipalPhases(start, std::min(to, start + LongestPhaseSpan))) {
            if (phase.Phase != moon::TPrincipalPhase::NewMoon) {
                continue;
            }
            const moon::TEclipticMoon place =
                moon::GeocentricMoon(sky::TerrestrialCenturies(phase.Time));
            if (std::abs(place.Latitude) < NodeLimit) {
                newMoons.push_back(phase.Time);
            }
        }
    }
    return newMoons;
}

std::optional<TSolarEclipse> SolarEclipseNear(double newMoon) {
    const auto distance = [](double t) { return Shadow(SunAndMoon(t)).Distance; };
    const double greatest = sky::GoldenExtreme(distance, newMoon - GreatestWindow,
                                               newMoon + GreatestWindow, false, TimeTolerance);
    const TSunAndMoon sky = SunAndMoon(greatest);
    const TShadow shadow = Shadow(sky);
    if (shadow.Distance >= sky::EarthRadiusKm + shadow.Penumbra) {
        return std::nullopt;
    }
    // Gamma as the canons give it: on the plane through the Earth's centre square to the axis,
    // the ellipsoid's flattening left out.
    const double gamma = Shadow(sky, 1.0).Distance / sky::EarthRadiusKm;
    if (shadow.Distance >= sky::EarthRadiusKm) {
        const double reach = shadow.Distance - sky::EarthRadiusKm;
        return TSolarEclipse{TSolarEclipseKind::Partial, greatest,
                             (shadow.Penumbra - reach) / (shadow.Penumbra - shadow.Umbra), gamma,
                             std::nullopt};
    }
    const TEclipsePoint point = AxisPoint(shadow, sky.SiderealTime);
    const TDiscs discs = DiscsSeen(sky, sky::Observer(point.Latitude, point.Longitude, 0.0));
    const double magnitude = discs.MoonRadius / discs.SunRadius;
    return TSolarEclipse{magnitude > 1.0 ? TSolarEclipseKind::Total : TSolarEclipseKind::Annular,
                         greatest, magnitude, gamma, point};
}

std::vector<TSolarEclipse> SolarEclipses(double from, double to) {
    std::vector<TSolarEclipse> eclipses;
    for (const double newMoon : EclipseNewMoons(from, to, GreatestWindow)) {
        const std::optional<TSolarEclipse> eclipse = SolarEclipseNear(newMoon);
        if (eclipse && eclipse->Greatest >= from && eclipse->Greatest < to) {
            eclipses.push_back(*eclipse);
        }
    }
    return eclipses;
}

} // namespace daylit::eclipse
