/*
 * Turns an alignment report into text, CSV, JSON or a calendar, one function per format over the
 * same rows. The helpers ahead of the writers fix how instants, distances and the target read, so
 * the formats agree on them. A row's optional illumination marks it as the Moon's and decides
 * whether the lit share and the phase are written. An empty report is an ordinary result for text,
 * CSV and JSON, but the calendar writer throws before it writes anything.
 */
#include "AlignReport.h"

#include "DS02GEO.h"
#include "DateText.h"
#include "DecimalText.h"
#include "IcsCalendar.h"
#include "InstantText.h"
#include "PathReport.h"
#include "RisingAltitude.h"
#include "TextJoin.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace daylit {

namespace {

std::string RowInstant(const TAlignRow& row) {
    return InstantText(row.Instant, row.UtcOffsetSeconds);
}

// The apparent altitude of the direction lined up with: the observer's horizon for one on it.
double TargetAltitude(const TAlignRequest& request) {
    // A bare direction on the horizon takes the negated dip for the eye height, since a raised eye
    // sees its horizon below 0°. A landmark keeps its own apparent altitude even when it is
    // flagged as on the horizon.
    return request.Target.OnHorizon && !request.Landmark ? -sky::HorizonDip(request.EyeHeightMetres)
                                                         : request.Target.ApparentAltitude;
}

// Three decimals keep whole metres: 12345 m reads "12.345".
std::string KilometresText(double metres) {
    return FixedDecimal(metres / 1000.0, 3);
}

// "bearing 285.30°, 12.345 km, apparent altitude 0.52°, on the horizon (toward 46.5,7.8,4158)".
std::string TargetText(const TAlignRequest& request) {
    const auto& target = request.Target;
    std::string text = Joined(request.Landmark ? "bearing " : "azimuth ",
                              HundredthsText(target.Azimuth), "\xC2\xB0");
    if (request.Landmark) {
        Append(text, ", ", KilometresText(request.Landmark->Distance), " km");
    }
    // A bare direction on the horizon shows no altitude, only the words added below; a landmark
    // shows its altitude in either case.
    if (request.Landmark || !target.OnHorizon) {
        Append(text, ", apparent altitude ", HundredthsText(target.ApparentAltitude), "\xC2\xB0");
    }
    if (target.OnHorizon) {
        text += ", on the horizon";
    }
    if (request.Landmark) {
        Append(text, " (toward ", request.TowardText, ")");
    }
    return text;
}

// Empty for the Sun, so its CSV rows keep the column with nothing in it.
std::string IlluminationText(const TAlignRow& row) {
    return row.Illumination ? HundredthsText(*row.Illumination) : "";
}

} // namespace

std::string_view AlignmentKindName(align::TAlignmentKind kind) {
    switch (kind) {
    case align::TAlignmentKind::Rise:
        return "rise";
    case align::TAlignmentKind::Set:
        return "set";
    case align::TAlignmentKind::Passage:
        // Leaves the switch for the return below it, which also gives a value to a kind outside
        // the enumerators.
        break;
    }
    return "passage";
}

void WriteAlignText(const TAlignReport& report, std::ostream& out) {
    const TPlace& place = report.Place;
    // The distinct offsets in the order the rows first use them, for the Zone line. With no rows
    // the list stays empty.
    std::vector<int> offsets;
    for (const TAlignRow& row : report.Rows) {
        if (std::find(offsets.begin(), offsets.end(), row.UtcOffsetSeconds) == offsets.end()) {
            offsets.push_back(row.UtcOffsetSeconds);
        }
    }
    if (!report.Request.TargetName.empty()) {
        out << "Landmark   " << report.Request.TargetName << '\n';
    }
    out << "Target     " << TargetText(report.Request) << '\n'
        << "Dates      " << DateText(report.First) << " to " << DateText(report.Last) << '\n'
        << "Zone       " << ZoneWithOffsets(place.Zone, offsets) << '\n'
        << "Latitude   " << FormatDegMin(LatitudeKind, place.Latitude) << '\n'
        << "Longitude  " << FormatDegMin(LongitudeKind, place.Longitude) << "\n\n";
    if (report.Rows.empty()) {
        out << "Nothing lines up with the target on these dates.\n";
        return;
    }
    for (const TAlignRow& row : report.Rows) {
        const std::string_view kind = AlignmentKindName(row.Kind);
        // The body is padded to 6 columns and the kind to 9, so "sun" gets three spaces and
        // "passage" two. A longer name needs a wider column here, because the subtraction is
        // unsigned and would wrap.
        out << RowInstant(row) << "  " << row.Body << std::string(6 - row.Body.size(), ' ') << kind
            << std::string(9 - kind.size(), ' ') << "azimuth " << DegreesColumn(row.Azimuth)
            << "  altitude " << DegreesColumn(row.ApparentAltitude) << "  miss "
            << HundredthsText(row.Miss) << "\xC2\xB0";
        if (row.Illumination) {
            out << "  " << std::lround(*row.Illumination * 100.0) << "% lit";
        }
        out << '\n';
    }
}

void WriteAlignCsv(const TAlignReport& report, std::ostream& out) {
    // The target's columns repeat on each row, so that every row reads alone.
    const TAlignRequest& request = report.Request;
    // Built once, ahead of the rows. Without a landmark the distance is empty but its comma stays,
    // so each row still has the header's eleven fields.
    const std::string target =
        Joined(HundredthsText(request.Target.Azimuth), ",", HundredthsText(TargetAltitude(request)),
               ",", request.Target.OnHorizon ? "true" : "false", ",",
               request.Landmark ? KilometresText(request.Landmark->Distance) : "");
    out << "datetime,body,kind,azimuth,altitude,miss,illumination,target_azimuth,target_altitude,"
           "target_on_horizon,target_distance_km\n";
    for (const TAlignRow& row : report.Rows) {
        out << RowInstant(row) << ',' << row.Body << ',' << AlignmentKindName(row.Kind) << ','
            << HundredthsText(row.Azimuth) << ',' << HundredthsText(row.ApparentAltitude) << ','
            << HundredthsText(row.Miss) << ',' << IlluminationText(row) << ',' << target << '\n';
    }
}

void WriteAlignJson(const TAlignReport& report, std::ostream& out) {
    const TPlace& place = report.Place;
    const TAlignRequest& request = report.Request;
    // An ordered_json keeps its keys in the order they are inserted, so the order of the
    // assignments below is the order in the output.
    nlohmann::ordered_json record;
    nlohmann::ordered_json target = {{"azimuth", Hundredths(request.Target.Azimuth)},
                                     {"apparent_altitude", Hundredths(TargetAltitude(request))},
                                     {"on_horizon", request.Target.OnHorizon}};
    if (!request.TargetName.empty()) {
        target["name"] = request.TargetName;
    }
    if (request.Landmark) {
        // Rounded to whole metres before the division: 12345.4 m becomes 12.345.
        target["distance_km"] = std::round(request.Landmark->Distance) / 1000.0;
        target["toward"] = request.TowardText;
    }
    record["target"] = std::move(target);
    record["from"] = DateText(report.First);
    record["to"] = DateText(report.Last);
    record["zone"] = ZoneText(place.Zone);
    record["latitude"] = WithoutNegativeZero(place.Latitude);
    record["longitude"] = WithoutNegativeZero(place.Longitude);
    // Set ahead of the loop, so a search that found nothing still writes an empty array rather
    // than no key.
    record["alignments"] = nlohmann::ordered_json::array();
    for (const TAlignRow& row : report.Rows) {
        nlohmann::ordered_json entry = {{"datetime", RowInstant(row)},
                                        {"body", row.Body},
                                        {"kind", AlignmentKindName(row.Kind)},
                                        {"azimuth", Hundredths(row.Azimuth)},
                                        {"altitude", Hundredths(row.ApparentAltitude)},
                                        {"miss", Hundredths(row.Miss)}};
        if (row.Illumination) {
            entry["illumination"] = Hundredths(*row.Illumination);
            entry["phase"] = row.PhaseName;
        }
        record["alignments"].push_back(std::move(entry));
    }
    // Invalid UTF-8, which a typed name may hold, is written as the replacement character; the
    // library's default handler would throw instead.
    out << record.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void WriteAlignIcs(const TAlignReport& report, std::ostream& out) {
    if (report.Rows.empty()) {
        throw std::runtime_error("the calendar would hold no event: nothing lines up with the "
                                 "target on these dates; expected more dates or a wider "
                                 "--tolerance");
    }
    const TAlignRequest& request = report.Request;
    TIcsCalendar calendar(out, {}, report.Now);
    // The place is opened once, each row then adds one moment, and Finish comes after the last of
    // them.
    calendar.BeginPlace(report.Place);
    const std::string bearing = HundredthsText(request.Target.Azimuth) + "\xC2\xB0";
    // A phase name that already ends in "Moon", such as "Full Moon", stands alone as the body;
    // another gets " Moon" added. A row without illumination is the Sun's.
    for (const TAlignRow& row : report.Rows) {
        // "Full Moon rises behind Eiger", "Sun sets on the bearing 285.30°".
        const std::string body = !row.Illumination                 ? std::string("Sun")
                                 : row.PhaseName.ends_with("Moon") ? std::string(row.PhaseName)
                                                                   : Joined(row.PhaseName, " Moon");
        const std::string_view verb = row.Kind == align::TAlignmentKind::Rise  ? "rises"
                                      : row.Kind == align::TAlignmentKind::Set ? "sets"
                                                                               : "passes";
        // A named target reads "behind Eiger" after "rises" or "sets", but plain "Eiger" after
        // "passes". Without a name, all three kinds use the bearing.
        const std::string where =
            !request.TargetName.empty()
                ? Joined(row.Kind == align::TAlignmentKind::Passage ? "" : "behind ",
                         request.TargetName)
                : Joined("on the bearing ", bearing);
        // Offset 0 gives the instant in UTC, and the eight characters from index 11 are its time
        // of day: "2002-10-03T19:29:30" yields "19:29:30". A moonrise then gets
        // "moon-rise-19:29:30", whatever the place's own offset.
        const std::string uid = Joined(row.Body, "-", AlignmentKindName(row.Kind), "-",
                                       InstantText(row.Instant, 0).substr(11, 8));
        std::string description = Joined(
            body, " ", verb, " at ", RowInstant(row), ": azimuth ", HundredthsText(row.Azimuth),
            "\xC2\xB0, altitude ", HundredthsText(row.ApparentAltitude), "\xC2\xB0, ",
            HundredthsText(row.Miss), "\xC2\xB0 from the target at ", TargetText(request));
        // The lit share is a whole percentage here, as in the text output, while CSV and JSON keep
        // the fraction to hundredths.
        if (row.Illumination) {
            Append(description, ", ", std::to_string(std::lround(*row.Illumination * 100.0)),
                   "% lit");
        }
        calendar.Moment(row.Instant, row.UtcOffsetSeconds, uid, Joined(body, " ", verb, " ", where),
                        description);
    }
    calendar.Finish();
}

} // namespace daylit
