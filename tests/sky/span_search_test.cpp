// The one span search on a body whose path is known in closed form: a star fixed on the sky,
// turned by a uniform sidereal rotation, seen by an observer at sea level. Its rising, setting
// and transit come straight from the hour angle at which it meets the horizon.
#include "Angles.h"
#include "RisingAltitude.h"
#include "SpanSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using namespace daylit::sky;

constexpr double SiderealRate = 360.98564736629; // degrees a day
constexpr double Second = 1.0 / 86400.0;
const double Horizon = RisingAltitude(StandardRefraction, 0.0);

class TFixedStar final : public TBody {
  public:
    // Transits at `transit` (days); `seriesError` (degrees) makes its series differ from its
    // full theory, which the search must correct.
    TFixedStar(double latitude, double declination, double transit, double seriesError = 0.0)
        : latitude_(latitude), declination_(declination), transit_(transit),
          seriesError_(seriesError) {}

    double LimbHeight(double t) const override {
        const double phi = latitude_ * Radian;
        const double delta = declination_ * Radian;
        const double H = HourAngle(t) * Radian;
        const double sinAltitude =
            std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(H);
        return std::asin(sinAltitude) / Radian - Horizon;
    }
    double HourAngle(double t) const override { return SignedTurn(SiderealRate * (t - transit_)); }
    double SeriesLimbHeight(double t) const override { return LimbHeight(t) + seriesError_; }
    double SeriesHourAngle(double t) const override {
        return SignedTurn(HourAngle(t) + seriesError_);
    }

    // The hour angle (degrees) at which it meets the horizon; NaN if it never does.
    double HorizonHourAngle() const {
        const double phi = latitude_ * Radian;
        const double delta = declination_ * Radian;
        const double c = (std::sin(Horizon * Radian) - std::sin(phi) * std::sin(delta)) /
                         (std::cos(phi) * std::cos(delta));
        return std::abs(c) <= 1.0 ? std::acos(c) / Radian : NAN;
    }

  private:
    double latitude_;
    double declination_;
    double transit_;
    double seriesError_;
};

// Within a millisecond, or both missing.
void ExpectTime(double found, double expected) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(found)) << found;
    } else {
        EXPECT_NEAR(found, expected, 1e-3 * Second);
    }
}

struct TCase {
    const char* What;
    double Latitude;
    double Declination;
    double Transit; // days into the span [0, 1)
    double SeriesError;
    bool AlwaysUp;
    bool AlwaysDown;
};

TEST(SpanSearch, RiseSetAndTransitOfAStarInClosedForm) {
    // The grazing star culminates 0.02 degrees above its rising altitude, its rise and set ten
    // minutes either side of a transit half-way between two hourly samples: both samples lie
    // below the horizon, so only the search for the extreme between them finds the pair.
    const double grazing = Horizon + 0.02 - (90.0 - 60.0);
    const std::vector<TCase> cases{
        {"ordinary", 48.0, 20.0, 0.52, 0.0, false, false},
        {"south of the equator", -33.9, -5.0, 0.3, 0.0, false, false},
        {"on a series a little off", 48.0, 20.0, 0.52, 0.01, false, false},
        {"grazing", 60.0, grazing, 10.5 / 24.0, 0.0, false, false},
        {"never rises", 60.0, -40.0, 0.5, 0.0, false, true},
        {"never sets", 60.0, 40.0, 0.5, 0.0, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const TFixedStar star(c.Latitude, c.Declination, c.Transit, c.SeriesError);
        const TRiseSetTransit day = RiseSetTransit(star, 0.0, 1.0);
        const double days = star.HorizonHourAngle() / SiderealRate;
        ExpectTime(day.Rise.First, c.Transit - days);
        ExpectTime(day.Set.First, c.Transit + days);
        ExpectTime(day.Transit.First, c.Transit);
        EXPECT_TRUE(std::isnan(day.Rise.Second) && std::isnan(day.Set.Second) &&
                    std::isnan(day.Transit.Second));
        EXPECT_EQ(day.AlwaysUp, c.AlwaysUp);
        EXPECT_EQ(day.AlwaysDown, c.AlwaysDown);
    }
}

// A sidereal day is shorter than a solar one: once in a while a day holds two transits, and
// consecutive spans share out every event exactly once.
TEST(SpanSearch, ConsecutiveSpansNeitherLoseNorRepeatAnEvent) {
    const TFixedStar star(52.0, 10.0, 0.001);
    std::vector<double> transits;
    std::vector<double> rises;
    for (int day = 0; day < 370; ++day) {
        const TRiseSetTransit found = RiseSetTransit(star, day, day + 1.0);
        for (const double t : {found.Transit.First, found.Transit.Second}) {
            if (!std::isnan(t)) {
                transits.push_back(t);
            }
        }
        for (const double t : {found.Rise.First, found.Rise.Second}) {
            if (!std::isnan(t)) {
                rises.push_back(t);
            }
        }
    }
    const double period = 360.0 / SiderealRate;
    const double riseOffset = star.HorizonHourAngle() / SiderealRate;
    ASSERT_EQ(transits.size(), static_cast<std::size_t>(std::floor(370.0 / period)) + 1);
    for (std::size_t k = 0; k < transits.size(); ++k) {
        ExpectTime(transits[k], 0.001 + static_cast<double>(k) * period);
    }
    // The first rise falls before the first span; the k-th one after.
    ASSERT_FALSE(rises.empty());
    for (std::size_t k = 0; k < rises.size(); ++k) {
        ExpectTime(rises[k], 0.001 - riseOffset + static_cast<double>(k + 1) * period);
    }
}

TEST(SpanSearch, EmptyOrEndlessSpansAreRefused) {
    const TFixedStar star(0.0, 0.0, 0.5);
    EXPECT_THROW(RiseSetTransit(star, 1.0, 1.0), std::invalid_argument);
    EXPECT_THROW(RiseSetTransit(star, 1.0, 0.5), std::invalid_argument);
    EXPECT_THROW(RiseSetTransit(star, NAN, 1.0), std::invalid_argument);
    EXPECT_THROW(RiseSetTransit(star, 0.0, INFINITY), std::invalid_argument);
}

} // namespace
