/*
 * Writes a computed sky path as text columns, CSV or JSON. Each writer takes the rows in order and
 * brings their directions through the same rounding to hundredths, so the formats agree on the
 * figures. The Moon's figures follow the Sun's in a row that has them.
 */
#include "PathReport.h"

#include "DS02GEO.h"
#include "DateText.h"
#include "DecimalText.h"
#include "InstantText.h"
#include "TextJoin.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace daylit {

double Hundredths(double degrees) {
    // For -0.004 the rounding gives -0.0, which would print with a sign; it comes out as 0.
    return WithoutNegativeZero(std::round(degrees * 100.0) / 100.0);
}

std::string HundredthsText(double degrees) {
    return FixedDecimal(Hundredths(degrees), 2);
}

std::string DegreesColumn(double degrees) {
    const std::string text = HundredthsText(degrees);
    constexpr std::size_t Width = 6; // "-89.99", "359.99"
    // Size and width are unsigned, so std::min keeps the subtraction from wrapping when the text
    // is wider than the column. "3.21" gets two spaces. The degree sign takes two bytes in UTF-8
    // and is added after the padding is counted.
    return std::string(Width - std::min(Width, text.size()), ' ') + text + "\xC2\xB0";
}

namespace {

std::string DirectionColumns(const TSkyDirection& direction) {
    return Joined("azimuth ", DegreesColumn(direction.Azimuth), "  altitude ",
                  DegreesColumn(direction.Altitude), "  apparent ",
                  DegreesColumn(direction.ApparentAltitude));
}

// The values stay numbers, so trailing zeros are not kept: 3.20 is written as 3.2.
nlohmann::ordered_json DirectionJson(const TSkyDirection& direction) {
    return {{"azimuth", Hundredths(direction.Azimuth)},
            {"altitude", Hundredths(direction.Altitude)},
            {"apparent_altitude", Hundredths(direction.ApparentAltitude)}};
}

// WritePathText cuts this text at fixed positions, so a change of its layout must be carried over
// there.
std::string RowText(const TPathRow& row) {
    return InstantText(row.Instant, row.UtcOffsetSeconds);
}

} // namespace

void WritePathText(const TSkyPath& path, std::ostream& out) {
    const TPlace& place = path.Place;
    const std::vector<int> offsets = path.Offsets();
    if (!place.Name.empty()) {
        out << "Place      " << place.Name << '\n';
    }
    out << "Date       " << DateText(path.Date) << '\n'
        << "Zone       " << ZoneWithOffsets(place.Zone, offsets) << '\n'
        << "Latitude   " << FormatDegMin(LatitudeKind, place.Latitude) << '\n'
        << "Longitude  " << FormatDegMin(LongitudeKind, place.Longitude) << "\n\n";
    // Where the clocks change on the date a time may come twice: the offset tells them apart.
    const bool withOffset = offsets.size() > 1;
    for (const TPathRow& row : path.Rows) {
        const std::string instant = RowText(row);
        // "2024-06-21T05:30:00+03:00": the clock time from 11, the offset from 19.
        out << instant.substr(11, 5) << (withOffset ? instant.substr(19) : "") << "  "
            << DirectionColumns(row.Sun);
        if (row.Moon) {
            out << "  moon " << DirectionColumns(*row.Moon);
        }
        out << '\n';
    }
}

void WritePathCsv(const TSkyPath& path, std::ostream& out) {
    out << "datetime,sun_azimuth,sun_altitude,sun_apparent_altitude"
        << (path.HasMoon ? ",moon_azimuth,moon_altitude,moon_apparent_altitude" : "") << '\n';
    for (const TPathRow& row : path.Rows) {
        out << RowText(row);
        // The header goes by HasMoon and the cells by the row's own Moon. The two must agree for a
        // row to have as many cells as the header: four without the Moon, seven with it.
        for (const auto& direction : {std::optional(row.Sun), row.Moon}) {
            if (direction) {
                out << ',' << HundredthsText(direction->Azimuth) << ','
                    << HundredthsText(direction->Altitude) << ','
                    << HundredthsText(direction->ApparentAltitude);
            }
        }
        out << '\n';
    }
}

void WritePathJson(const TSkyPath& path, std::ostream& out) {
    const TPlace& place = path.Place;
    nlohmann::ordered_json record;
    if (!place.Name.empty()) {
        record["name"] = place.Name;
    }
    record["date"] = DateText(path.Date);
    record["zone"] = ZoneText(place.Zone);
    // The place's coordinates are not rounded to hundredths as the directions are.
    record["latitude"] = WithoutNegativeZero(place.Latitude);
    record["longitude"] = WithoutNegativeZero(place.Longitude);
    record["path"] = nlohmann::ordered_json::array();
    for (const TPathRow& row : path.Rows) {
        nlohmann::ordered_json entry = {{"datetime", RowText(row)},
                                        {"sun", DirectionJson(row.Sun)}};
        if (row.Moon) {
            entry["moon"] = DirectionJson(*row.Moon);
        }
        record["path"].push_back(std::move(entry));
    }
    // With the replace handler a name that is not valid UTF-8 gets replacement characters; the
    // default handler would throw from dump.
    out << record.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

} // namespace daylit
