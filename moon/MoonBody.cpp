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

double TMoonBody::SeriesHourAngle(double utDays, const TMoonSpanSeries::TPlace& place) const {
    return sky::MeanSiderealTime(utDays) + series_.EquationOfEquinoxes() + observer_.Longitude -
           place.RightAscension;
}

double TMoonBody::SeriesHourAngle(double utDays) const {
    return sky::SignedTurn(SeriesHourAngle(utDays, series_.At(utDays)));
}

double TMoonBody::SeriesLimbHeight(double utDays) const {
    const TMoonSpanSeries::TPlace place = series_.At(utDays);
    const sky::TTopocentricAltitude seen = sky::TopocentricAltitude(
        SeriesHourAngle(utDays, place), place.Declination, place.DistanceKm, observer_);
    return seen.Altitude + Semidiameter(seen.DistanceKm) - horizon_;
}

double TMoonBody::LimbHeight(double utDays) const {
    const TMoonSky seen = MoonSky(utDays, observer_);
    return seen.Horizontal.Altitude + seen.Semidiameter - horizon_;
}

double TMoonBody::HourAngle(double utDays) const {
    return moon::HourAngle(utDays, ApparentMoon(utDays), observer_.Longitude);
}

} // namespace daylit::moon
