// Map overlays of the sun times: a point for each place with its times, and from it a line
// toward each rise and set of the chosen events, drawn along the geodesic at the event's azimuth
// so that a map program shows where the body comes up or goes down. The writers of each format
// read what this collects; the lines need GeographicLib (geo/Geodesic.h).
#pragma once

#include "Geodesic.h"
#include "ReportWriter.h"

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace daylit {

// One event of a date that carries its body's azimuth.
struct TMapEvent {
    std::string_view Body;      // "sun", "moon"
    std::string Event;          // "sunrise", "moonset", "rise_at_10", "sunrise_also"
    std::string Caption;        // "Sunrise"
    std::string Date;           // of the record, "2024-06-21"
    std::string DateTime;       // local, with the offset in force: "2024-06-21T04:54:12+03:00"
    double Azimuth = 0.0;       // degrees east of true north, as computed
    long AzimuthHundredths = 0; // as every format rounds it
};

struct TMapPlace {
    TPlace Place;
    std::vector<TMapEvent> Events; // date by date
};

struct TMapOverlay {
    bool Named = false; // the places have names
    bool Dated = false; // more than one date: each time's key and line's name carry its date
    double RayMetres = 0.0;
    std::vector<TMapPlace> Places;
};

// What the point of a place calls an event's time: "sunrise", or with a range
// "sunrise_2024-06-21".
std::string TimeKey(const TMapOverlay& overlay, const TMapEvent& event);
// The name of an event's line: "Sunrise", or with a range "Sunrise 2024-06-21".
std::string LineName(const TMapOverlay& overlay, const TMapEvent& event);

// A place as its point is labelled: its name, or its coordinates.
std::string PlaceLabel(const TPlace& place);

// The segments of a line this long: one per kilometre, and never so few that a short line's
// straight segments stray from its geodesic.
int RaySegments(double metres);
// The line from the place toward the azimuth, its vertices on the geodesic.
std::vector<geo::TGeoPoint> RayPoints(const TPlace& place, double azimuth, double metres);

// A coordinate in degrees as the overlays write it: to seven decimals (a centimetre), so that
// a line's first kilometre reads back at its azimuth to a thousandth of a degree.
std::string MapCoordinate(double degrees);
// "42.17": an azimuth's hundredths as the JSON format writes them.
std::string MapAzimuth(const TMapEvent& event);

using TMapOverlayWrite = void (*)(const TMapOverlay& overlay, std::ostream& out);

// Collects the chosen events' azimuths place by place and date by date, and writes the whole
// overlay at the end: formats such as GPX put every point before any line.
class TMapOverlayReport : public TReportWriter {
  public:
    // events: the event numbers of the catalogue (DayCatalogue.h), each one that carries an
    // azimuth; the extra altitudes' crossings are drawn besides, as the calendar writes them.
    TMapOverlayReport(std::ostream& out, const TReportShape& shape, std::vector<std::size_t> events,
                      double rayMetres, TMapOverlayWrite write);
    void BeginPlace(const TPlace& place) override;
    void Day(const TPlace& place, const TDayRecord& day) override;
    void Finish() override;

  private:
    void Add(const TDayRecord& day, const TEventSlot& event, std::string_view body,
             std::string eventName, std::string_view caption);
    void AddPair(const TDayRecord& day, const TEventSlot& first, const TEventSlot& second,
                 std::string_view body, std::string_view name, std::string_view caption);

    std::ostream& Out;
    std::vector<std::size_t> Events;
    std::vector<TValueColumn> Values;
    std::vector<double> Altitudes;
    TMapOverlayWrite Write;
    TMapOverlay Overlay;
};

} // namespace daylit
