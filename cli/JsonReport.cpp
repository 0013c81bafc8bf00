/*
 * Writes sun times as JSON from one ordered object that is reused from day to day. BeginPlace lays
 * down every key and the values fixed for the place; Day overwrites only what depends on the date,
 * so BeginPlace has to come first. For a list, Day opens the array with its first record and
 * Finish closes it.
 */
#include "JsonReport.h"

#include "DS02GEO.h"
#include "DateText.h"

namespace daylit {

TJsonReport::TJsonReport(std::ostream& out, TReportShape shape) : Out(out), Shape(shape) {}

void TJsonReport::BeginPlace(const TPlace& place) {
    Record = nlohmann::ordered_json::object();
    if (Shape.Named) {
        Record["name"] = place.Name;
    }
    // Keys are written in the order they were added, so this empty value holds the date's
    // position.
    Record["date"] = "";
    Record["zone"] = ZoneText(place.Zone);
    Record["latitude"] = place.Latitude;
    Record["longitude"] = place.Longitude;
    Record["latitude_text"] = FormatDegMin(LatitudeKind, place.Latitude);
    Record["longitude_text"] = FormatDegMin(LongitudeKind, place.Longitude);
    for (const auto& kind : EventKinds) {
        Record[std::string(kind.Name)] = nullptr;
    }
    Record["polar_day"] = false;
    Record["polar_night"] = false;
    Record["utc_offset"] = "";
}

void TJsonReport::Day(const TPlace& /*place*/, const TSunDay& day) {
    Record["date"] = DateText(day.Date);
    for (const auto& kind : EventKinds) {
        auto& slot = Record[std::string(kind.Name)];
        const auto time = EventTimeOf(day.Events.*kind.Field, day);
        if (!time) {
            slot = nullptr;
            continue;
        }
        // The slot is null at first and after a day without the event, so its three members are
        // rebuilt then.
        if (!slot.is_object()) {
            slot = {{"time", ""}, {"day_offset", 0}, {"datetime", ""}};
        }
        slot["time"] = time->Clock;
        slot["day_offset"] = time->DayOffset;
        slot["datetime"] = LocalDateTimeText(*time);
    }
    Record["polar_day"] = day.PolarDay;
    Record["polar_night"] = day.PolarNight;
    Record["utc_offset"] = OffsetText(day.Zone.SearchOffset);

    // A place name that is not valid UTF-8 gets replacement characters rather than failing.
    constexpr auto replace = nlohmann::ordered_json::error_handler_t::replace;
    if (!Shape.List) {
        Out << Record.dump(2, ' ', false, replace) << '\n';
        return;
    }
    // The separator goes before the record, so no comma trails the last one.
    Out << (First ? "[\n" : ",\n") << Record.dump(-1, ' ', false, replace);
    First = false;
}

void TJsonReport::Finish() {
    if (Shape.List) {
        // With no record written the bracket was never opened, so both are written here.
        Out << (First ? "[]\n" : "\n]\n");
    }
}

} // namespace daylit
