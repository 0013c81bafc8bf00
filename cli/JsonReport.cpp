#include "JsonReport.h"

#include "DS02GEO.h"
#include "DateText.h"

#include <nlohmann/json.hpp>

namespace daylit {

TJsonReport::TJsonReport(std::ostream& out, TReportShape shape) : Out(out), Shape(shape) {}

void TJsonReport::Day(const TPlace& place, const TSunDay& day) {
    nlohmann::ordered_json record;
    if (Shape.Named) {
        record["name"] = place.Name;
    }
    record["date"] = DateText(day.Date);
    record["zone"] = ZoneText(place.Zone);
    record["latitude"] = place.Latitude;
    record["longitude"] = place.Longitude;
    record["latitude_text"] = FormatDegMin(LatitudeKind, place.Latitude);
    record["longitude_text"] = FormatDegMin(LongitudeKind, place.Longitude);
    for (const auto& kind : EventKinds) {
        const auto time = EventTimeOf(day.Events.*kind.Field, day);
        if (!time) {
            record[std::string(kind.Name)] = nullptr;
            continue;
        }
        nlohmann::ordered_json event;
        event["time"] = time->Clock;
        event["day_offset"] = time->DayOffset;
        event["datetime"] = LocalDateTimeText(*time, place.Zone);
        record[std::string(kind.Name)] = std::move(event);
    }
    record["polar_day"] = day.PolarDay;
    record["polar_night"] = day.PolarNight;

    // A place name that is not valid UTF-8 gets replacement characters rather than failing.
    constexpr auto replace = nlohmann::ordered_json::error_handler_t::replace;
    if (!Shape.List) {
        Out << record.dump(2, ' ', false, replace) << '\n';
        return;
    }
    Out << (First ? "[\n" : ",\n") << record.dump(-1, ' ', false, replace);
    First = false;
}

void TJsonReport::Finish() {
    if (Shape.List) {
        Out << (First ? "[]\n" : "\n]\n");
    }
}

} // namespace daylit
