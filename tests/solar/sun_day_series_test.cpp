// The day's series: Taylor arithmetic against the functions it expands, the derivative bound the
// series' error rests on, and the series against the model's own altitudes.
#include "CalendarDay.h"
#include "DS03SUN.h"
#include "SunDaySeries.h"
#include "SunMotionBounds.h"
#include "TaylorJet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace daylit;
using namespace std::chrono;

namespace {

// f(t) = atan2(sqrt(1 + t^2) sin t, cos 2t + 3) / (2 + t), built from every operation, against
// its direct value a little way from t0: a seventh-order series is off by some x^8 there, so every
// coefficient must be right.
double Direct(double t) {
    return std::atan2(std::sqrt(1.0 + t * t) * std::sin(t), std::cos(2.0 * t) + 3.0) / (2.0 + t);
}

using TJet = TTaylorJet<7>;

TJet Expanded(double t0) {
    const TJet t = TJet::Linear(t0, 1.0);
    const TJet one = TJet::Constant(1.0);
    const auto [sinT, cosT] = SinCos(t);
    const TJet cos2T = SinCosOfLinear<7>(2.0 * t0, 2.0).second;
    return Atan2(Sqrt(one + t * t) * sinT, cos2T + TJet::Constant(3.0)) / (TJet::Constant(2.0) + t);
}

TEST(TaylorJet, ExpandsACompositeFunction) {
    for (const double t0 : {-1.3, 0.0, 0.4, 2.5}) {
        const TJet series = Expanded(t0);
        for (const double x : {-0.02, -0.005, 0.005, 0.02}) {
            EXPECT_NEAR(series.At(x), Direct(t0 + x), 1e-12) << t0 << " " << x;
        }
        // The slope by central differences, to their own error.
        const double h = 1e-4;
        EXPECT_NEAR(series.SlopeAt(0.0), (Direct(t0 + h) - Direct(t0 - h)) / (2.0 * h), 1e-7);
    }
}

// The fifth derivatives over the whole range the search uses the series for, and densely over
// the years where the obliquity and eccentricity are largest and smallest.
TEST(SunDaySeries, FifthDerivativesStayWellInsideTheirBound) {
    double largest = 0.0;
    const auto look = [&](double center) {
        const TSunDirectionSeries<5> s = SunDirectionSeriesAt<5>(center);
        for (const TTaylorJet<5>* jet : {&s.SinDeclination, &s.CosDeclination, &s.RightAscension}) {
            largest = std::max(largest, std::abs(jet->c[5]) * 120.0);
        }
    };
    for (double center = -MotionBoundsDayLimit; center <= MotionBoundsDayLimit; center += 499.7) {
        look(center);
    }
    for (const double year : {-MotionBoundsDayLimit, 0.0, MotionBoundsDayLimit}) {
        for (double center = year - 800.0; center <= year + 800.0; center += 0.37) {
            look(center);
        }
    }
    EXPECT_LT(largest, 0.5 * SunSeriesFifthDerivativeBound);
    EXPECT_GT(largest, 0.2 * SunSeriesFifthDerivativeBound) << "the bound no longer fits";
}

TEST(SunDaySeries, FollowsTheModelWithinItsError) {
    std::mt19937_64 random(1601);
    std::uniform_real_distribution<double> latitude(-90, 90), longitude(-180, 180),
        offset(-SunSeriesReachDays, SunSeriesReachDays),
        anyDay(-MotionBoundsDayLimit, MotionBoundsDayLimit),
        calendarDay(DayNumberOfDate(1601y / January / 1), DayNumberOfDate(9999y / December / 31));
    double worst = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const double center = std::floor(i % 2 == 0 ? anyDay(random) : calendarDay(random)) + 0.5;
        const double lat = latitude(random);
        const double lon = longitude(random);
        const double zone = (i % 3 == 0 ? std::round(lon / 15.0) : (i % 27) - 12) / 24.0;
        const TSunPlace place = SunPlaceAt(zone, lat, lon);
        const TSunDaySeries series = SunDaySeriesAt(center, place);
        for (int j = 0; j < 8; ++j) {
            const double t = center + offset(random);
            const double model = std::sin(ToRadians(SunAltitude(t, place)));
            worst = std::max(worst, std::abs(series.SineAt(t) - model));
        }
    }
    EXPECT_LE(worst, SunSeriesError + AltitudeSineRounding);
}

} // namespace
