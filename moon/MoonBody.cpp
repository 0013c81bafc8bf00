/*
 * Computes the limb's height and the hour angle by two routes: the series methods evaluate the
 * span's fitted place, while LimbHeight and HourAngle work from the full theory. Both measure
 * height from the same horizon_, so zero means rising or setting on either route.
 */
#include "MoonBody.h"

#include "Angles.h"
#include "MoonPosition.h"
#include "MoonSky.h"
#include "RisingAltitude.h"
#include "SiderealTime.h"

namespace daylit::moon {

TMoonBody::TMoonBody(double from, double to, const sky::TObserver& observer)
    : series_(from, to), observer_(observer),
      horizon_(sky::RisingAltitude(sky::StandardRefraction, observer.ElevationMetres)) {}

// Sidereal time plus longitude less right ascension, in degrees; it can exceed a turn, so the
// methods that return an hour angle pass it through SignedTurn.
double TMoonBody::UnreducedHourAngle(double utDays, const TMoonSpanSeries::TPlace& place) const {
    return sky::MeanSiderealTime(utDays) + series_.EquationOfEquinoxes() + observer_.Longitude -
           place.RightAscension;
}

double TMoonBody::SeriesHourAngle(double utDays) const {
    return sky::SignedTurn(UnreducedHourAngle(utDays, series_.At(utDays)));
}

double TMoonBody::LimbHeightAt(double hourAngle, const TMoonSpanSeries::TPlace& place) const {
    const sky::TTopocentricAltitude seen =
        sky::TopocentricAltitude(hourAngle, place.Declination, place.DistanceKm, observer_);
    return seen.Altitude + Semidiameter(seen.DistanceKm) - horizon_;
}

double TMoonBody::SeriesLimbHeight(double utDays) const {
    const TMoonSpanSeries::TPlace place = series_.At(utDays);
    return LimbHeightAt(UnreducedHourAngle(utDays, place), place);
}

// Evaluates the series once for both values.
sky::TBody::TSample TMoonBody::SeriesSample(double utDays) const {
    const TMoonSpanSeries::TPlace place = series_.At(utDays);
    const double hourAngle = UnreducedHourAngle(utDays, place);
    return {LimbHeightAt(hourAngle, place), sky::SignedTurn(hourAngle)};
}

double TMoonBody::LimbHeight(double utDays) const {
    const TMoonSky seen = MoonSky(utDays, observer_);
    return seen.Horizontal.Altitude + seen.Semidiameter - horizon_;
}

// The qualifier is needed: a bare HourAngle would find this member, not the namespace's function.
double TMoonBody::HourAngle(double utDays) const {
    return moon::HourAngle(utDays, ApparentMoon(utDays), observer_.Longitude);
}

} // namespace daylit::moon
