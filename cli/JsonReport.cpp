#include "JsonReport.h"

#include "DS02GEO.h"
#include "DateText.h"

#include <cmath>

namespace daylit {

TJsonReport::TJsonReport(std::ostream& out, TReportShape shape) : Out(out), Shape(shape) {}

void TJsonReport::BeginPlace(const TPlace& place) {
    Record = nlohmann::ordered_json::object();
    if (Shape.Named) {
        Record["name"] = place.Name;
    }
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
    if (Shape.Model.Kind == TModelKind::Almanac) {
        for (const char* key :
             {"noon_altitude", "lowest_altitude", "day_length", "morning_blue_hour",
              "morning_golden_hour", "evening_golden_hour", "evening_blue_hour"}) {
            Record[key] = nullptr;
        }
        for (const double altitude : Shape.Model.Altitudes) {
            Record["rise_at_" + AltitudeName(altitude)] = nullptr;
            Record["set_at_" + AltitudeName(altitude)] = nullptr;
        }
        Record["model"] = ModelName(Shape.Model.Kind);
    }
}

void TJsonReport::Day(const TPlace& place, const TSunDay& day) {
    Record["date"] = DateText(day.Date);
    const auto eventValue = [&](double dayNumber) -> nlohmann::ordered_json {
        const auto time = EventTimeOf(dayNumber, day);
        if (!time) {
            return nullptr;
        }
        return {{"time", time->Clock},
                {"day_offset", time->DayOffset},
                {"datetime", LocalDateTimeText(*time, place.Zone)}};
    };
    for (const auto& kind : EventKinds) {
        auto& slot = Record[std::string(kind.Name)];
        slot = eventValue(day.Events.*kind.Field);
        if (day.Almanac && day.Almanac->Also.*kind.Field != NoEvent) {
            slot["also"] = eventValue(day.Almanac->Also.*kind.Field);
        }
    }
    Record["polar_day"] = day.PolarDay;
    Record["polar_night"] = day.PolarNight;
    if (day.Almanac) {
        const TAlmanacExtras& extras = *day.Almanac;
        const auto degrees = [](double value) -> nlohmann::ordered_json {
            if (std::isnan(value)) {
                return nullptr;
            }
            return std::round(value * 1000.0) / 1000.0;
        };
        const auto period = [&](const TDayPeriod& p) -> nlohmann::ordered_json {
            return {{"start", eventValue(p.Start)}, {"end", eventValue(p.End)}};
        };
        Record["noon_altitude"] = degrees(extras.NoonAltitude);
        Record["lowest_altitude"] = degrees(extras.LowestAltitude);
        Record["day_length"] = DurationText(extras.DayLength);
        Record["morning_blue_hour"] = period(extras.MorningBlueHour);
        Record["morning_golden_hour"] = period(extras.MorningGoldenHour);
        Record["evening_golden_hour"] = period(extras.EveningGoldenHour);
        Record["evening_blue_hour"] = period(extras.EveningBlueHour);
        for (std::size_t i = 0; i < extras.AltitudeCrossings.size(); ++i) {
            const std::string name = AltitudeName(Shape.Model.Altitudes[i]);
            Record["rise_at_" + name] = eventValue(extras.AltitudeCrossings[i].Start);
            Record["set_at_" + name] = eventValue(extras.AltitudeCrossings[i].End);
        }
    }

    // A place name that is not valid UTF-8 gets replacement characters rather than failing.
    constexpr auto replace = nlohmann::ordered_json::error_handler_t::replace;
    if (!Shape.List) {
        Out << Record.dump(2, ' ', false, replace) << '\n';
        return;
    }
    Out << (First ? "[\n" : ",\n") << Record.dump(-1, ' ', false, replace);
    First = false;
}

void TJsonReport::Finish() {
    if (Shape.List) {
        Out << (First ? "[]\n" : "\n]\n");
    }
}

} // namespace daylit
