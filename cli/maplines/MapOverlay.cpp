/*
 * Gathers the events that carry an azimuth into a TMapOverlay and gives the format writers the
 * names, labels, coordinates and rays they share. BeginPlace opens a place, Day adds that date's
 * events to the place opened last, and Finish hands the whole overlay to the write function given
 * at construction. Nothing reaches the stream before Finish. Names and rounding are settled here,
 * so that the formats agree with one another.
 */
#include "MapOverlay.h"

#include "DS02GEO.h"
#include "DateText.h"
#include "DayCatalogue.h"
#include "DayModel.h"
#include "DayTime.h"
#include "DecimalText.h"
#include "EventKinds.h"
#include "JsonReport.h"
#include "TextJoin.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace daylit {

namespace {

constexpr std::string_view SunBodyName = "sun";

// The body of a value column's events: only the Moon's carry an azimuth.
std::string_view ValueBody(const TValueColumn& column) {
    const auto& moon = MoonValueColumns();
    const bool isMoon = std::any_of(moon.begin(), moon.end(), [&](const TValueColumn& known) {
        return known.Name == column.Name;
    });
    return isMoon ? MoonBodyName : column.Name;
}

} // namespace

std::string TimeKey(const TMapOverlay& overlay, const TMapEvent& event) {
    // With several dates a place's point holds the same event more than once, and the date keeps
    // its keys apart.
    return overlay.Dated ? Joined(event.Event, "_", event.Date) : event.Event;
}

std::string LineName(const TMapOverlay& overlay, const TMapEvent& event) {
    return overlay.Dated ? Joined(event.Caption, " ", event.Date) : event.Caption;
}

std::string PlaceLabel(const TPlace& place) {
    if (!place.Name.empty()) {
        return place.Name;
    }
    return Joined(FormatDegMin(LatitudeKind, place.Latitude), " ",
                  FormatDegMin(LongitudeKind, place.Longitude));
}

int RaySegments(double metres) {
    constexpr int FewestSegments = 4;
    // 50000 m give 50 segments and 50001 m give 51, as a part of a kilometre counts whole; 2500 m
    // would give 3 and are raised to 4.
    return std::max(FewestSegments, static_cast<int>(std::ceil(metres / 1000.0)));
}

std::vector<geo::TGeoPoint> RayPoints(const TPlace& place, double azimuth, double metres) {
    return geo::GeodesicPoints({place.Latitude, place.Longitude}, azimuth, metres,
                               RaySegments(metres));
}

std::string MapCoordinate(double degrees) {
    return FixedDecimal(WithoutNegativeZero(degrees), 7);
}

std::string MapAzimuth(const TMapEvent& event) {
    std::string text;
    // Written from the hundredths rounded once in Add, so 4217 becomes 42.17 in the three formats
    // alike.
    AppendJsonHundredths(text, event.AzimuthHundredths);
    return text;
}

TMapOverlayReport::TMapOverlayReport(std::ostream& out, const TReportShape& shape,
                                     std::vector<std::size_t> events, double rayMetres,
                                     TMapOverlayWrite write)
    : Out(out), Events(std::move(events)), Values(shape.Values), Altitudes(shape.Altitudes),
      Write(write) {
    Overlay.Named = shape.Named;
    // Compares the dates themselves, so a range of one date gets undated names.
    Overlay.Dated = shape.First != shape.Last;
    Overlay.RayMetres = rayMetres;
}

void TMapOverlayReport::BeginPlace(const TPlace& place) {
    // Add appends to the last place, so this has to run before the place's days.
    Overlay.Places.push_back({place, {}});
}

void TMapOverlayReport::Day(const TPlace& /*place*/, const TDayRecord& day) {
    if (day.Skipped) {
        return;
    }
    // A number of the catalogue stands either for one of the Sun's events or for a value column of
    // the model; other sources are passed over.
    for (const std::size_t kind : Events) {
        const TEventPlace where = EventPlaceOf(kind);
        if (where.Source == TEventSource::Sun) {
            const auto [first, second] = EventsOfKind(day, kind);
            const TEventKind& event = EventKinds[where.Index];
            AddPair(day, first, second, SunBodyName, event.Name, event.Caption);
        } else if (where.Source == TEventSource::Value &&
                   where.Index < std::min(Values.size(), day.Values.size())) {
            const TValueColumn& column = Values[where.Index];
            // A value of another type than a pair of events has no azimuth to draw.
            if (const auto* events = std::get_if<TEventPair>(&day.Values[where.Index])) {
                AddPair(day, events->First, events->Second, ValueBody(column), column.Name,
                        column.Caption);
            }
        }
    }
    // Drawn whether or not Events names them: asking for an altitude is enough.
    for (const TDayField& crossing : CrossingFields(Altitudes)) {
        if (const TEventSlot* event = CrossingOf(day, crossing.Index)) {
            Add(day, *event, SunBodyName, crossing.Name, crossing.Caption);
        }
    }
}

void TMapOverlayReport::AddPair(const TDayRecord& day, const TEventSlot& first,
                                const TEventSlot& second, std::string_view body,
                                std::string_view name, std::string_view caption) {
    Add(day, first, body, std::string(name), caption);
    // The second event of its kind on one date gets a key of its own, such as sunrise_also, but
    // the same caption.
    Add(day, second, body, Joined(name, "_also"), caption);
}

// An event absent from the date (the Sun that neither rises nor sets on a polar date) draws
// nothing.
void TMapOverlayReport::Add(const TDayRecord& day, const TEventSlot& event, std::string_view body,
                            std::string eventName, std::string_view caption) {
    // Both are needed: the time for the labels, the angle for the line. The checks also allow
    // event to be dereferenced below.
    const auto time = EventTimeOf(event, day);
    const auto hundredths = AngleHundredths(event);
    if (!time || !hundredths) {
        return;
    }
    Overlay.Places.back().Events.push_back({body, std::move(eventName), std::string(caption),
                                            DateText(day.Date), LocalDateTimeText(*time),
                                            event->Angle, *hundredths});
}

void TMapOverlayReport::Finish() {
    Write(Overlay, Out);
}

} // namespace daylit
