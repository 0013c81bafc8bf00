#include "JsonReport.h"

#include "DS02GEO.h"
#include "DateText.h"
#include "TextJoin.h"

#include <nlohmann/json.hpp>

namespace daylit {

namespace {

// A value as JSON text. A place name that is not valid UTF-8 gets replacement characters rather
// than failing. Used once per place: the daily values are plain ASCII and are written directly.
template <class Value> std::string JsonText(const Value& value) {
    return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendQuoted(std::string& text, std::string_view ascii) {
    text += '"';
    text += ascii;
    text += '"';
}

} // namespace

TJsonReport::TJsonReport(std::ostream& out, TReportShape shape)
    : Out(out), Shape(shape), Indent(shape.List ? -1 : 2) {}

void TJsonReport::AppendMember(std::string& text, int depth, bool first, std::string_view key,
                               std::string_view value) const {
    if (!first) {
        text += ',';
    }
    if (Indent >= 0) {
        text += '\n';
        text.append(static_cast<std::size_t>(Indent * depth), ' ');
    }
    AppendQuoted(text, key);
    text += Indent >= 0 ? ": " : ":";
    text += value;
}

void TJsonReport::AppendClose(std::string& text, int depth) const {
    if (Indent >= 0) {
        text += '\n';
        text.append(static_cast<std::size_t>(Indent * (depth - 1)), ' ');
    }
    text += '}';
}

void TJsonReport::BeginPlace(const TPlace& place) {
    NameMember.clear();
    if (Shape.Named) {
        AppendMember(NameMember, 1, true, "name", JsonText(place.Name));
    }
    PlaceMembers.clear();
    AppendMember(PlaceMembers, 1, false, "zone", JsonText(ZoneText(place.Zone)));
    AppendMember(PlaceMembers, 1, false, "latitude", JsonText(place.Latitude));
    AppendMember(PlaceMembers, 1, false, "longitude", JsonText(place.Longitude));
    AppendMember(PlaceMembers, 1, false, "latitude_text",
                 JsonText(FormatDegMin(LatitudeKind, place.Latitude)));
    AppendMember(PlaceMembers, 1, false, "longitude_text",
                 JsonText(FormatDegMin(LongitudeKind, place.Longitude)));
}

void TJsonReport::Day(const TPlace& place, const TSunDay& day) {
    std::string& text = Record;
    text.clear();
    text += '{';
    text += NameMember;
    AppendMember(text, 1, !Shape.Named, "date", Joined("\"", DateText(day.Date), "\""));
    text += PlaceMembers;
    for (const auto& kind : EventKinds) {
        const auto time = EventTimeOf(day.Events.*kind.Field, day);
        if (!time) {
            AppendMember(text, 1, false, kind.Name, "null");
            continue;
        }
        AppendMember(text, 1, false, kind.Name, "{");
        AppendMember(text, 2, true, "time", Joined("\"", time->Clock, "\""));
        AppendMember(text, 2, false, "day_offset", std::to_string(time->DayOffset));
        AppendMember(text, 2, false, "datetime",
                     Joined("\"", LocalDateTimeText(*time, place.Zone), "\""));
        AppendClose(text, 2);
    }
    AppendMember(text, 1, false, "polar_day", day.PolarDay ? "true" : "false");
    AppendMember(text, 1, false, "polar_night", day.PolarNight ? "true" : "false");
    AppendClose(text, 1);

    if (!Shape.List) {
        Out << text << '\n';
        return;
    }
    Out << (First ? "[\n" : ",\n") << text;
    First = false;
}

void TJsonReport::Finish() {
    if (Shape.List) {
        Out << (First ? "[]\n" : "\n]\n");
    }
}

} // namespace daylit
