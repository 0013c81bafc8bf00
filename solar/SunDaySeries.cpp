#include "SunDaySeries.h"

#include <cmath>

namespace daylit {

// The formulas of the model's hour angle and declination (DS03SUN.cpp), carried as series. The
// arctangents there only jump by whole turns, which the series (and the cosines that take them)
// do not see; the distance r cancels out of the angles.
template <int N> TSunDirectionSeries<N> SunDirectionSeriesAt(double center) {
    using namespace sun_orbit;
    using TJet = TTaylorJet<N>;
    const double radian = ToRadians(1.0);
    const TJet one = TJet::Constant(1.0);
    const TJet w = TJet::Linear(ToRadians(Rev(PerihelionAtEpoch + PerihelionRate * center)),
                                ToRadians(PerihelionRate));
    const TJet e =
        TJet::Linear(EccentricityAtEpoch - EccentricityDecline * center, -EccentricityDecline);
    const TJet M = TJet::Linear(ToRadians(Rev(MeanAnomalyAtEpoch + MeanAnomalyRate * center)),
                                ToRadians(MeanAnomalyRate));
    const auto [sinM, cosM] = SinCosOfLinear<N>(M.c[0], M.c[1]);
    const TJet E = M + e * sinM * (one + e * cosM);
    const auto [sinE, cosE] = SinCos(E);
    const TJet x = cosE - e;
    const TJet y = sinE * Sqrt(one - Square(e));
    const TJet lambda = Atan2(y, x) + w;
    const auto [sinLambda, cosLambda] = SinCos(lambda);
    const auto [sinEcl, cosEcl] = SinCosOfLinear<N>(
        ToRadians(ObliquityAtEpoch - ObliquityDecline * center), -ObliquityDecline * radian);
    TSunDirectionSeries<N> direction;
    direction.SinDeclination = sinEcl * sinLambda;
    direction.CosDeclination = Sqrt(one - Square(direction.SinDeclination));
    direction.RightAscension = Atan2(cosEcl * sinLambda, cosLambda);
    return direction;
}

template TSunDirectionSeries<SunSeriesOrder> SunDirectionSeriesAt(double);
template TSunDirectionSeries<SunSeriesOrder + 1> SunDirectionSeriesAt(double);

double TSunDaySeries::SineAt(double t) const {
    const double x = t - Center;
    return Vertical.At(x) + Across.At(x) * CosineOf(HourAngle.At(x));
}

TSunDaySeries SunDaySeriesAt(double center, const TSunPlace& place) {
    using namespace sun_orbit;
    const TSunDirectionSeries<SunSeriesOrder> direction =
        SunDirectionSeriesAt<SunSeriesOrder>(center);
    TSunDaySeries series;
    series.Center = center;
    series.Vertical = place.SinLatitude * direction.SinDeclination;
    series.Across = place.CosLatitude * direction.CosDeclination;

    // HA = L + 180 + 360 (frac(t) - zone) + longitude - RA in degrees, with L = w + M: a turn a
    // day and the Sun's mean motion, less the right ascension. frac(t) differs from t by whole
    // days, whole turns of the hour angle.
    const double w = PerihelionAtEpoch + PerihelionRate * center;
    const double M = Rev(MeanAnomalyAtEpoch + MeanAnomalyRate * center);
    const double fraction = center - std::trunc(center);
    const double degrees = Rev(w + M) + 180.0 + 360.0 * (fraction - place.ZoneFractionDays) +
                           15.0 * place.LongitudeHours - ToDegrees(direction.RightAscension.c[0]);
    series.HourAngle = -1.0 * direction.RightAscension;
    series.HourAngle.c[0] = ToRadians(std::remainder(degrees, 360.0));
    series.HourAngle.c[1] += ToRadians(360.0 + PerihelionRate + MeanAnomalyRate);
    return series;
}

} // namespace daylit
