/*
 * Writes a map overlay as one KML document in a single pass: a place's point placemark, then a
 * line placemark for each of its events. Facts go into ExtendedData as name and value pairs, and
 * the geometry closes the placemark. Text from places and events is escaped by XmlText on its way
 * in; coordinates are bare number text.
 */
#include "KmlOverlay.h"

#include "PlaceZone.h"
#include "SvgText.h"
#include "TextJoin.h"

#include <string>
#include <string_view>

namespace daylit {

namespace {

// KML wants the longitude first and no blank inside the pair, because blanks separate one vertex
// from the next.
std::string Coordinates(const geo::TGeoPoint& point) {
    return Joined(MapCoordinate(point.Longitude), ",", MapCoordinate(point.Latitude));
}

// Escapes both parts itself, so callers pass plain text; text escaped before would be escaped
// twice.
void AppendData(std::string& text, std::string_view name, std::string_view value) {
    Append(text, "<Data name=\"", XmlText(name), "\"><value>", XmlText(value), "</value></Data>");
}

std::string PointPlacemark(const TMapOverlay& overlay, const TMapPlace& mapPlace) {
    const TPlace& place = mapPlace.Place;
    std::string text =
        Joined("<Placemark><name>", XmlText(PlaceLabel(place)), "</name><ExtendedData>");
    AppendData(text, "zone", ZoneText(place.Zone));
    for (const TMapEvent& event : mapPlace.Events) {
        AppendData(text, TimeKey(overlay, event), event.DateTime);
    }
    Append(text, "</ExtendedData><Point><coordinates>",
           Coordinates({place.Latitude, place.Longitude}), "</coordinates></Point></Placemark>\n");
    return text;
}

std::string LinePlacemark(const TMapOverlay& overlay, const TPlace& place, const TMapEvent& event) {
    std::string text =
        Joined("<Placemark><name>", XmlText(LineName(overlay, event)), "</name><ExtendedData>");
    if (overlay.Named) {
        AppendData(text, "place", place.Name);
    }
    AppendData(text, "body", event.Body);
    AppendData(text, "event", event.Event);
    AppendData(text, "date", event.Date);
    AppendData(text, "datetime", event.DateTime);
    AppendData(text, "azimuth", MapAzimuth(event));
    text += "</ExtendedData><LineString><coordinates>";
    // Empty before the first vertex and a blank before later ones, so the list neither starts nor
    // ends with a separator.
    const char* separator = "";
    for (const geo::TGeoPoint& point : RayPoints(place, event.Azimuth, overlay.RayMetres)) {
        Append(text, separator, Coordinates(point));
        separator = " ";
    }
    return text + "</coordinates></LineString></Placemark>\n";
}

} // namespace

void WriteKmlOverlay(const TMapOverlay& overlay, std::ostream& out) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><name>daylit</name>\n";
    for (const TMapPlace& place : overlay.Places) {
        out << PointPlacemark(overlay, place);
        for (const TMapEvent& event : place.Events) {
            out << LinePlacemark(overlay, place.Place, event);
        }
    }
    out << "</Document></kml>\n";
}

} // namespace daylit
