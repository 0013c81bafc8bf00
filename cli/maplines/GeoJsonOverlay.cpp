/*
 * Builds GeoJSON text by hand, feature by feature, and streams it out. A place gives one Point and
 * then one LineString for each of its events, so its lines follow its point. Members are appended
 * to an open properties object, which the feature functions close at their end. Strings go through
 * JsonString before they are joined in, while coordinates and azimuths are number text already.
 */
#include "GeoJsonOverlay.h"

#include "JsonReport.h"
#include "PlaceZone.h"
#include "TextJoin.h"

#include <string>
#include <string_view>

namespace daylit {

namespace {

// GeoJSON puts the longitude first, the reverse of the order in which points are built here.
std::string Position(const geo::TGeoPoint& point) {
    return Joined("[", MapCoordinate(point.Longitude), ", ", MapCoordinate(point.Latitude), "]");
}

// The value is put in as it stands, so a string must come already quoted and escaped. The leading
// comma needs a member before it: zone for a point, name for a line.
void AppendMember(std::string& text, std::string_view key, std::string_view value) {
    Append(text, ", ", JsonString(std::string(key)), ": ", value);
}

std::string PointFeature(const TMapOverlay& overlay, const TMapPlace& mapPlace) {
    const TPlace& place = mapPlace.Place;
    std::string text = Joined("{\"type\": \"Feature\", \"geometry\": {\"type\": \"Point\", "
                              "\"coordinates\": ",
                              Position({place.Latitude, place.Longitude}),
                              "}, \"properties\": {\"zone\": ", JsonString(ZoneText(place.Zone)));
    if (overlay.Named) {
        AppendMember(text, "name", JsonString(place.Name));
    }
    for (const TMapEvent& event : mapPlace.Events) {
        AppendMember(text, TimeKey(overlay, event), JsonString(event.DateTime));
    }
    return text + "}}";
}

std::string LineFeature(const TMapOverlay& overlay, const TPlace& place, const TMapEvent& event) {
    std::string text = "{\"type\": \"Feature\", \"geometry\": {\"type\": \"LineString\", "
                       "\"coordinates\": [";
    const char* separator = "";
    for (const geo::TGeoPoint& point : RayPoints(place, event.Azimuth, overlay.RayMetres)) {
        Append(text, separator, Position(point));
        separator = ", ";
    }
    Append(text, "]}, \"properties\": {\"name\": ", JsonString(LineName(overlay, event)));
    if (overlay.Named) {
        AppendMember(text, "place", JsonString(place.Name));
    }
    AppendMember(text, "body", JsonString(std::string(event.Body)));
    AppendMember(text, "event", JsonString(event.Event));
    AppendMember(text, "date", JsonString(event.Date));
    AppendMember(text, "datetime", JsonString(event.DateTime));
    AppendMember(text, "azimuth", MapAzimuth(event));
    return text + "}}";
}

} // namespace

void WriteGeoJsonOverlay(const TMapOverlay& overlay, std::ostream& out) {
    out << "{\"type\": \"FeatureCollection\", \"features\": [";
    // The first feature follows a bare line break and later ones a comma, so an overlay without
    // places is still valid JSON.
    const char* separator = "\n";
    for (const TMapPlace& place : overlay.Places) {
        out << separator << PointFeature(overlay, place);
        separator = ",\n";
        for (const TMapEvent& event : place.Events) {
            out << separator << LineFeature(overlay, place.Place, event);
        }
    }
    out << "\n]}\n";
}

} // namespace daylit
