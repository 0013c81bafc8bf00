/*
 * Writes a map overlay as one GPX document in two passes over the places: the first gives the
 * waypoints, the second a track for each event. The schema wants waypoints before tracks, so the
 * passes cannot be merged. The facts of a place or an event are joined into one plain description,
 * which is escaped as a whole when it enters the XML.
 */
#include "GpxOverlay.h"

#include "PlaceZone.h"
#include "SvgText.h"
#include "TextJoin.h"

#include <string>

namespace daylit {

namespace {

std::string LatLon(const geo::TGeoPoint& point) {
    return Joined("lat=\"", MapCoordinate(point.Latitude), "\" lon=\"",
                  MapCoordinate(point.Longitude), "\"");
}

std::string Waypoint(const TMapOverlay& overlay, const TMapPlace& mapPlace) {
    const TPlace& place = mapPlace.Place;
    std::string description = Joined("zone: ", ZoneText(place.Zone));
    for (const TMapEvent& event : mapPlace.Events) {
        Append(description, "; ", TimeKey(overlay, event), ": ", event.DateTime);
    }
    return Joined("<wpt ", LatLon({place.Latitude, place.Longitude}), "><name>",
                  XmlText(PlaceLabel(place)), "</name><desc>", XmlText(description),
                  "</desc></wpt>\n");
}

std::string Track(const TMapOverlay& overlay, const TPlace& place, const TMapEvent& event) {
    // Kept as plain text until XmlText below: a place's name escaped here as well would be escaped
    // twice and show its entities to the reader.
    std::string description =
        Joined("body: ", event.Body, "; event: ", event.Event, "; datetime: ", event.DateTime,
               "; azimuth: ", MapAzimuth(event));
    if (overlay.Named) {
        Append(description, "; place: ", place.Name);
    }
    // The schema fixes the order of a track's children: name, desc, type and then the segment.
    std::string text =
        Joined("<trk><name>", XmlText(LineName(overlay, event)), "</name><desc>",
               XmlText(description), "</desc><type>", XmlText(event.Event), "</type><trkseg>");
    for (const geo::TGeoPoint& point : RayPoints(place, event.Azimuth, overlay.RayMetres)) {
        Append(text, "<trkpt ", LatLon(point), "/>");
    }
    return text + "</trkseg></trk>\n";
}

} // namespace

void WriteGpxOverlay(const TMapOverlay& overlay, std::ostream& out) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.1\" creator=\"daylit\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    for (const TMapPlace& place : overlay.Places) {
        out << Waypoint(overlay, place);
    }
    for (const TMapPlace& place : overlay.Places) {
        for (const TMapEvent& event : place.Events) {
            out << Track(overlay, place.Place, event);
        }
    }
    out << "</gpx>\n";
}

} // namespace daylit
