#include "DemHorizon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <vector>

namespace daylit::terrain {

namespace {

constexpr double Degree = std::numbers::pi / 180.0;
constexpr double EquatorRadius = 6'378'137.0;        // WGS84
constexpr double Flattening = 1.0 / 298.257'223'563; // WGS84
constexpr double Eccentricity2 = Flattening * (2.0 - Flattening);
// Rays whose neighbours' altitudes differ by more get rays between them.
constexpr double SteepStep = 1.0;
// Samples between the points of a ray placed exactly; those between lie on the straight line
// in latitude and longitude, metres off the geodesic at most.
constexpr int KnotSpacing = 16;

// The ellipsoid's radii of curvature at a latitude: along the meridian and across it.
struct TRadii {
    double Meridian;
    double PrimeVertical;
};

TRadii RadiiAt(double latitude) {
    const double s = std::sin(latitude * Degree);
    const double w = 1.0 - Eccentricity2 * s * s;
    return {EquatorRadius * (1.0 - Eccentricity2) / (w * std::sqrt(w)),
            EquatorRadius / std::sqrt(w)};
}

struct TVector {
    double X;
    double Y;
    double Z;
};

// One azimuth's ray from the observer: where its samples lie and how the Earth curves under it.
class TRay {
  public:
    TRay(double latitude, double longitude, double azimuth, const TRadii& radii,
         double refraction) {
        const double a = azimuth * Degree;
        const double cosA = std::cos(a);
        const double sinA = std::sin(a);
        // On a sphere the ellipsoid's metres northward and eastward differ in scale: the bearing
        // and the arc per metre are taken so that the first metres match the ellipsoid's.
        const double north = cosA / radii.Meridian;
        const double east = sinA / radii.PrimeVertical;
        ArcPerMetre_ = std::hypot(north, east);
        const double bearing = std::atan2(east, north);
        const double curvature = cosA * cosA / radii.Meridian + sinA * sinA / radii.PrimeVertical;
        // Refraction bends light along the ground as if the Earth were that much larger.
        EffectiveRadius_ = 1.0 / (curvature * (1.0 - refraction));
        const double phi = latitude * Degree;
        const double lambda = longitude * Degree;
        Start_ = {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda),
                  std::sin(phi)};
        const TVector northward{-std::sin(phi) * std::cos(lambda),
                                -std::sin(phi) * std::sin(lambda), std::cos(phi)};
        const TVector eastward{-std::sin(lambda), std::cos(lambda), 0.0};
        const double cb = std::cos(bearing);
        const double sb = std::sin(bearing);
        Toward_ = {cb * northward.X + sb * eastward.X, cb * northward.Y + sb * eastward.Y,
                   cb * northward.Z + sb * eastward.Z};
    }

    // Latitude and longitude, degrees, the distance away along the ray.
    void PointAt(double distance, double& latitude, double& longitude) const {
        const double arc = distance * ArcPerMetre_;
        const double c = std::cos(arc);
        const double s = std::sin(arc);
        const TVector p{c * Start_.X + s * Toward_.X, c * Start_.Y + s * Toward_.Y,
                        c * Start_.Z + s * Toward_.Z};
        latitude = std::atan2(p.Z, std::hypot(p.X, p.Y)) / Degree;
        longitude = std::atan2(p.Y, p.X) / Degree;
    }

    double EffectiveRadius() const { return EffectiveRadius_; }

  private:
    double ArcPerMetre_ = 0.0;
    double EffectiveRadius_ = 0.0;
    TVector Start_{};
    TVector Toward_{};
};

struct TRayResult {
    THorizonSample Sample;
    double Reach; // metres the data ran along the ray; infinite when they ran to its end
};

// The highest apparent altitude along the ray: the tangent of the angle at the eye, above its
// horizontal plane, of the ground `distance` away at `height`, on the Earth of the ray's
// effective radius. The arc's cosine and sine are series: the arcs are under two degrees.
TRayResult CastRay(const TElevationModel& model, double latitude, double longitude, double azimuth,
                   const TRadii& radii, double eyeAboveSea, double step, int samples,
                   double refraction) {
    const TRay ray(latitude, longitude, azimuth, radii, refraction);
    const double radius = ray.EffectiveRadius();
    double bestSlope = -std::numeric_limits<double>::infinity();
    double bestDistance = 0.0;
    double reach = 0.0;
    double knotLatitude = latitude;
    double knotLongitude = longitude;
    for (int knot = 0; knot * KnotSpacing < samples; ++knot) {
        double nextLatitude = 0.0;
        double nextLongitude = 0.0;
        ray.PointAt((knot + 1) * KnotSpacing * step, nextLatitude, nextLongitude);
        const double dLatitude = (nextLatitude - knotLatitude) / KnotSpacing;
        const double dLongitude = (nextLongitude - knotLongitude) / KnotSpacing;
        const int last = std::min(KnotSpacing, samples - knot * KnotSpacing);
        for (int i = 1; i <= last; ++i) {
            const auto height =
                model.HeightAt(knotLatitude + dLatitude * i, knotLongitude + dLongitude * i);
            if (!height) {
                // A ray the data end under at once has no skyline of its own: the astronomical
                // horizon stands for it, with no distance.
                return {{azimuth, bestDistance > 0.0 ? std::atan(bestSlope) / Degree : 0.0,
                         bestDistance},
                        reach};
            }
            const double distance = (knot * KnotSpacing + i) * step;
            const double arc = distance / radius;
            const double arc2 = arc * arc;
            const double cosArc = 1.0 - arc2 / 2.0 + arc2 * arc2 / 24.0;
            const double sinArc = arc * (1.0 - arc2 / 6.0 + arc2 * arc2 / 120.0);
            const double ground = radius + *height;
            const double slope = (ground * cosArc - (radius + eyeAboveSea)) / (ground * sinArc);
            if (slope > bestSlope) {
                bestSlope = slope;
                bestDistance = distance;
            }
            reach = distance;
        }
        knotLatitude = nextLatitude;
        knotLongitude = nextLongitude;
    }
    return {{azimuth, std::atan(bestSlope) / Degree, bestDistance},
            std::numeric_limits<double>::infinity()};
}

} // namespace

TGeoWindow WindowAround(double latitude, double longitude, double radiusMetres) {
    const TRadii radii = RadiiAt(latitude);
    // A little wider than the radius: the ray's last samples interpolate beyond it.
    const double reach = radiusMetres * 1.01;
    const double dLatitude = reach / radii.Meridian / Degree;
    const double poleward = std::min(89.9, std::abs(latitude) + dLatitude);
    const double dLongitude =
        std::min(180.0, reach / (radii.PrimeVertical * std::cos(poleward * Degree)) / Degree);
    return {std::max(-90.0, latitude - dLatitude), std::min(90.0, latitude + dLatitude),
            longitude - dLongitude, longitude + dLongitude};
}

TDemHorizon HorizonFromElevation(const TElevationModel& model, double latitude, double longitude,
                                 const THorizonSettings& settings) {
    const auto here = model.HeightAt(latitude, longitude);
    if (!here) {
        char where[64];
        std::snprintf(where, sizeof where, "%.5f, %.5f", latitude, longitude);
        throw TElevationDataError(std::string("the place ") + where +
                                  " lies outside every elevation file given: expected --dem "
                                  "files that cover it");
    }
    const double ground = settings.GroundHeight.value_or(*here);
    const double eye = ground + settings.EyeHeight;
    const TRadii radii = RadiiAt(latitude);
    const double step = model.FinestLatitudeStep() * Degree * radii.Meridian;
    const int raySamples = std::max(1, static_cast<int>(settings.RadiusMetres / step));

    TDemHorizon result{THorizonProfile({{0.0, 0.0, 0.0}}),
                       ground,
                       !settings.GroundHeight.has_value(),
                       model.FilledVoids(),
                       settings.RadiusMetres,
                       0.0};
    const auto cast = [&](double azimuth) {
        const TRayResult ray = CastRay(model, latitude, longitude, azimuth, radii, eye, step,
                                       raySamples, settings.RefractionCoefficient);
        if (ray.Reach < result.ShortestReach) {
            result.ShortestReach = ray.Reach;
            result.ShortestReachAzimuth = azimuth;
        }
        return ray.Sample;
    };
    const int rays = static_cast<int>(std::lround(360.0 / settings.AzimuthStep));
    std::vector<THorizonSample> coarse;
    coarse.reserve(static_cast<std::size_t>(rays));
    for (int i = 0; i < rays; ++i) {
        coarse.push_back(cast(i * settings.AzimuthStep));
    }
    // Where the skyline climbs or drops steeply a cliff's edge falls between two rays: three more
    // rays between them place it four times as closely.
    std::vector<THorizonSample> samples = coarse;
    for (int i = 0; i < rays; ++i) {
        const THorizonSample& a = coarse[static_cast<std::size_t>(i)];
        const THorizonSample& b = coarse[static_cast<std::size_t>((i + 1) % rays)];
        if (std::abs(a.Altitude - b.Altitude) > SteepStep) {
            for (int part = 1; part < 4; ++part) {
                samples.push_back(cast(a.Azimuth + settings.AzimuthStep * part / 4.0));
            }
        }
    }
    result.Profile = THorizonProfile(std::move(samples));
    return result;
}

} // namespace daylit::terrain
