/*
 * Tries the series search first and falls back to the bounds search only when that returns false;
 * two further entries run the plain scan instead.
 */
#include "DayEventSearch.h"

#include "BoundsDayEventSearch.h"
#include "SeriesDayEventSearch.h"

namespace daylit {

void DayEvents(double d, double zoneOffsetDays, double lat, double lon, TSunEvents& events) {
    // Every altitude the search asks for is of this one place.
    const TSunPlace place = SunPlaceAt(zoneOffsetDays, lat, lon);
    // Ignores the zone, latitude and longitude passed in, since `place` already fixes them. It is
    // a named local because TAltitudeFunction keeps only a pointer to it.
    const auto altitude = [&place](double t, double, double, double) {
        return SunAltitude(t, place);
    };
    SearchModelDayEvents(altitude, d, zoneOffsetDays, lat, lon, place, events);
}

void SearchModelDayEvents(TAltitudeFunction altitude, double d, double zoneOffsetDays, double lat,
                          double lon, const TSunPlace& place, TSunEvents& events) {
    if (!SearchDayEventsOnSeries(altitude, d, zoneOffsetDays, lat, lon, place, events)) {
        SearchDayEventsOnBounds(altitude, d, zoneOffsetDays, lat, lon, events);
    }
}

// When even the highest sample is below h0, Rise and Set are NoEvent but Noon is still filled in.
void SearchThreshold(double h0, double d, double zoneOffsetDays, double lat, double lon,
                     TThresholdTimes& result) {
    ScanThreshold(TSunAltitudeModel{}, h0, d, zoneOffsetDays, lat, lon, result);
}

void DayEventsReference(double d, double zoneOffsetDays, double lat, double lon,
                        TSunEvents& events) {
    ScanDayEvents(TSunAltitudeModel{}, d, zoneOffsetDays, lat, lon, events);
}

} // namespace daylit
