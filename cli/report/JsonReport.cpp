#include "JsonReport.h"

#include "DS02GEO.h"
#include "DateText.h"
#include "DayTime.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <variant>
#include <vector>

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

TJsonReport::TJsonReport(std::ostream& out, const TReportShape& shape)
    : TRecordWriter(out), Shape(shape), Indent(shape.List ? -1 : 2) {
    for (std::size_t depth = 1; depth < EventKeys.size(); ++depth) {
        TEventKeys& keys = EventKeys[depth];
        const int level = static_cast<int>(depth);
        keys.Time += '{';
        AppendKey(keys.Time, level, true, "time");
        keys.Time += '"';
        keys.DayOffset += '"';
        AppendKey(keys.DayOffset, level, false, "day_offset");
        AppendKey(keys.DateTime, level, false, "datetime");
        keys.DateTime += '"';
        AppendKey(keys.Also, level, false, "also");
    }
    for (std::size_t i = 0; i < EventKinds.size(); ++i) {
        AppendKey(KindKeys[i], 1, false, EventKinds[i].Name);
    }
}

void TJsonReport::AppendKey(std::string& text, int depth, bool first, std::string_view key) const {
    if (!first) {
        text += ',';
    }
    if (Indent >= 0) {
        text += '\n';
        text.append(static_cast<std::size_t>(Indent) * static_cast<std::size_t>(depth), ' ');
    }
    AppendQuoted(text, key);
    text += Indent >= 0 ? ": " : ":";
}

void TJsonReport::AppendClose(std::string& text, int depth) const {
    if (Indent >= 0) {
        text += '\n';
        text.append(static_cast<std::size_t>(Indent) * static_cast<std::size_t>(depth - 1), ' ');
    }
    text += '}';
}

TPlaceTexts TJsonReport::PlaceTexts(const TPlace& place) const {
    TPlaceTexts texts;
    if (Shape.Named) {
        AppendKey(texts.BeforeDate, 1, true, "name");
        texts.BeforeDate += JsonText(place.Name);
    }
    const auto member = [this, &texts](std::string_view key, const std::string& value) {
        AppendKey(texts.AfterDate, 1, false, key);
        texts.AfterDate += value;
    };
    member("zone", JsonText(ZoneText(place.Zone)));
    member("latitude", JsonText(place.Latitude));
    member("longitude", JsonText(place.Longitude));
    member("latitude_text", JsonText(FormatDegMin(LatitudeKind, place.Latitude)));
    member("longitude_text", JsonText(FormatDegMin(LongitudeKind, place.Longitude)));
    return texts;
}

void TJsonReport::AppendRecord(std::string& text, const TPlaceTexts& place,
                               const TDayRecord& day) const {
    const std::string date = DateText(day.Date);
    text += '{';
    text += place.BeforeDate;
    AppendKey(text, 1, !Shape.Named, "date");
    AppendQuoted(text, date);
    text += place.AfterDate;
    if (day.Skipped) {
        AppendSkipped(text);
    } else {
        AppendEvents(text, day, date);
    }
    if (day.Model->NamedInOutput) {
        AppendKey(text, 1, false, "model");
        AppendQuoted(text, day.Model->Name);
    }
    for (std::size_t i = 0; i < Shape.Values.size(); ++i) {
        if (Shape.Values[i].Name.empty() || (i >= day.Values.size() && !day.Skipped)) {
            continue;
        }
        AppendKey(text, 1, false, Shape.Values[i].Name);
        if (day.Skipped) {
            text += "null";
        } else {
            AppendValue(text, Shape.Values[i], day.Values[i], day, date);
        }
    }
    AppendClose(text, 1);
}

void TJsonReport::AppendOutput(std::string& output, std::string_view text) {
    if (!Shape.List) {
        output += text;
        output += '\n';
        return;
    }
    output += First ? "[\n" : ",\n";
    output += text;
    First = false;
}

// The Sun's members of every other date, each null, after "skipped": true, which no other date
// has.
void TJsonReport::AppendSkipped(std::string& text) const {
    AppendKey(text, 1, false, "skipped");
    text += "true";
    std::vector<std::string> keys;
    keys.reserve(EventKinds.size() + 3);
    for (const auto& kind : EventKinds) {
        keys.emplace_back(kind.Name);
    }
    keys.insert(keys.end(), {"polar_day", "polar_night", "utc_offset"});
    if (Shape.Model->Details) {
        keys.insert(keys.end(), {"noon_altitude", "lowest_altitude", "day_length"});
        for (const auto& kind : PeriodKinds) {
            keys.emplace_back(kind.Name);
        }
        for (const double altitude : Shape.Altitudes) {
            keys.push_back("rise_at_" + AltitudeName(altitude));
            keys.push_back("set_at_" + AltitudeName(altitude));
        }
    }
    for (const std::string& key : keys) {
        AppendKey(text, 1, false, key);
        text += "null";
    }
}

void TJsonReport::AppendEvents(std::string& text, const TDayRecord& day,
                               const std::string& date) const {
    for (std::size_t i = 0; i < EventKinds.size(); ++i) {
        text += KindKeys[i];
        AppendEvent(text, 2, day.Events[i], day, date,
                    day.Details ? &day.Details->Also[i] : nullptr);
    }
    AppendKey(text, 1, false, "polar_day");
    text += day.PolarDay ? "true" : "false";
    AppendKey(text, 1, false, "polar_night");
    text += day.PolarNight ? "true" : "false";
    AppendKey(text, 1, false, "utc_offset");
    AppendQuoted(text, OffsetText(day.Zone.SearchOffsetSeconds));
    if (day.Details) {
        AppendDetails(text, day, date);
    }
}

void TJsonReport::AppendEvent(std::string& text, int depth, const TEventSlot& event,
                              const TDayRecord& day, std::string_view date,
                              const TEventSlot* also) const {
    const auto time = EventTimeOf(event, day);
    if (!time) {
        text += "null";
        return;
    }
    const TEventKeys& keys = EventKeys.at(static_cast<std::size_t>(depth));
    text += keys.Time;
    text += time->Clock;
    text += keys.DayOffset;
    text += std::to_string(time->DayOffset);
    text += keys.DateTime;
    // Each event in the offset in force at its instant, which a change of the clocks on this
    // date may make another than the zone's at noon.
    AppendLocalDateTime(text, *time, time->DayOffset == 0 ? date : DateText(time->LocalDate),
                        OffsetText(time->UtcOffsetSeconds));
    text += '"';
    if (also && *also) {
        text += keys.Also;
        AppendEvent(text, depth + 1, *also, day, date);
    }
    AppendClose(text, depth);
}

void TJsonReport::AppendDetails(std::string& text, const TDayRecord& day,
                                std::string_view date) const {
    const TSunDetails& extras = *day.Details;
    for (const auto& [key, degrees] : {std::pair{"noon_altitude", extras.NoonAltitude},
                                       std::pair{"lowest_altitude", extras.LowestAltitude}}) {
        AppendKey(text, 1, false, key);
        text += std::isnan(degrees) ? "null" : JsonText(std::round(degrees * 1000.0) / 1000.0);
    }
    AppendKey(text, 1, false, "day_length");
    AppendQuoted(text, DurationText(extras.DayLength));
    for (const auto& kind : PeriodKinds) {
        const TDayPeriod& period = extras.*kind.Field;
        AppendKey(text, 1, false, kind.Name);
        text += '{';
        AppendKey(text, 2, true, "start");
        AppendEvent(text, 3, period.Start, day, date);
        AppendKey(text, 2, false, "end");
        AppendEvent(text, 3, period.End, day, date);
        AppendClose(text, 2);
    }
    for (const TAltitudeCrossings& altitude : extras.AltitudeCrossings) {
        const std::string name = AltitudeName(altitude.Degrees);
        AppendKey(text, 1, false, "rise_at_" + name);
        AppendEvent(text, 2, altitude.Crossings.Start, day, date);
        AppendKey(text, 1, false, "set_at_" + name);
        AppendEvent(text, 2, altitude.Crossings.End, day, date);
    }
}

void TJsonReport::AppendValue(std::string& text, const TValueColumn& column, const TDayValue& value,
                              const TDayRecord& day, std::string_view date) const {
    if (const auto* events = std::get_if<TEventPair>(&value)) {
        AppendEvent(text, 2, events->First, day, date, &events->Second);
    } else if (const auto* number = std::get_if<double>(&value)) {
        const double scale = std::pow(10.0, column.Decimals);
        text += std::isnan(*number) ? "null" : JsonText(std::round(*number * scale) / scale);
    } else if (const auto* words = std::get_if<std::string>(&value)) {
        text += JsonText(*words);
    } else {
        text += std::get<bool>(value) ? "true" : "false";
    }
}

void TJsonReport::Finish() {
    if (Shape.List) {
        Output() << (First ? "[]\n" : "\n]\n");
    }
}

} // namespace daylit
