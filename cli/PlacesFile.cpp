/*
 * Reads a CSV list of places one row at a time. The first line that is not blank is the header,
 * which fixes the column positions; each later line comes back from Next as either a place or an
 * error with its line number. A bad row leaves the reader usable, while a bad header ends it. Next
 * returns false only when there is nothing more to report.
 */
#include "PlacesFile.h"

#include "CsvText.h"
#include "InputText.h"

#include <algorithm>
#include <cctype>

namespace daylit {

namespace {

std::string Lowercase(std::string text) {
    // std::tolower is undefined for negative values, which bytes above 127 would be as plain char,
    // hence the unsigned parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsBlankLine(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

TPlacesReader::TPlacesReader(std::istream& in, TZoneChoice defaultZone)
    : In(in), DefaultZone(defaultZone) {}

bool TPlacesReader::NextLine(std::string& line) {
    while (std::getline(In, line)) {
        // Blank lines are counted before they are skipped, so messages give the line number an
        // editor shows.
        ++LineNumber;
        // getline removes only "\n", so a file with "\r\n" line ends would keep "\r" in its last
        // field.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (LineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3); // a byte-order mark some spreadsheets write
        }
        if (!IsBlankLine(line)) {
            return true;
        }
    }
    return false;
}

// Returns the error text, or nothing on success. Columns with other names are accepted and
// ignored, yet they count towards ColumnCount.
std::optional<std::string> TPlacesReader::ReadHeader(const std::string& line) {
    const auto fields = SplitCsvLine(line);
    if (!fields) {
        return "the header is not a valid CSV line";
    }
    std::optional<std::size_t> name, lat, lon;
    for (std::size_t i = 0; i < fields->size(); ++i) {
        const std::string column = Lowercase((*fields)[i]);
        auto* slot = column == "name"   ? &name
                     : column == "lat"  ? &lat
                     : column == "lon"  ? &lon
                     : column == "zone" ? &ZoneColumn
                                        : nullptr;
        // Names are compared in lower case, so "lat,LAT" is a duplicate too.
        if (slot && *slot) {
            return "the header names the column \"" + column + "\" twice";
        }
        if (slot) {
            *slot = i;
        }
    }
    if (!name || !lat || !lon) {
        return "the header must name the columns name, lat and lon (zone is optional), "
               "such as \"name,lat,lon,zone\"";
    }
    ColumnCount = fields->size();
    NameColumn = *name;
    LatColumn = *lat;
    LonColumn = *lon;
    return std::nullopt;
}

bool TPlacesReader::Next(TPlaceRow& row) {
    row = TPlaceRow{};
    std::string line;
    if (Ended) {
        return false;
    }
    if (!NextLine(line)) {
        Ended = true;
        if (HeaderRead) {
            return false;
        }
        row.Line = LineNumber + 1;
        row.Error = "the list is empty; expected a header line such as \"name,lat,lon,zone\"";
        return true;
    }
    row.Line = LineNumber;
    if (!HeaderRead) {
        HeaderRead = true;
        if (auto error = ReadHeader(line)) {
            row.Error = *error;
            Ended = true;
            return true;
        }
        // A header with no rows after it is a valid, empty list and gives no error.
        if (!NextLine(line)) {
            Ended = true;
            return false;
        }
        row.Line = LineNumber;
    }

    const auto fields = SplitCsvLine(line);
    if (!fields) {
        row.Error = "not a valid CSV line (a quote is left open or text follows a closing quote)";
        return true;
    }
    // This check makes the indexing by column number below stay in range.
    if (fields->size() != ColumnCount) {
        row.Error = "expected " + std::to_string(ColumnCount) + " fields as in the header, found " +
                    std::to_string(fields->size());
        return true;
    }
    TPlace place;
    place.Name = (*fields)[NameColumn];
    place.LatitudeText = (*fields)[LatColumn];
    place.LongitudeText = (*fields)[LonColumn];
    if (place.Name.empty()) {
        row.Error = "the name is empty";
        return true;
    }
    const auto lat = ParseLatitude(place.LatitudeText);
    if (!lat) {
        row.Error =
            "lat " + QuotedInput(place.LatitudeText) + ": expected " + std::string(LatitudeForm);
        return true;
    }
    const auto lon = ParseLongitude(place.LongitudeText);
    if (!lon) {
        row.Error =
            "lon " + QuotedInput(place.LongitudeText) + ": expected " + std::string(LongitudeForm);
        return true;
    }
    place.Latitude = *lat;
    place.Longitude = *lon;
    TZoneChoice zone = DefaultZone;
    // A missing zone column and an empty zone field both leave the default choice in place.
    if (ZoneColumn && !(*fields)[*ZoneColumn].empty()) {
        std::string error;
        const auto chosen = ParseZoneChoice((*fields)[*ZoneColumn], &error);
        if (!chosen) {
            row.Error = "zone " + QuotedInput((*fields)[*ZoneColumn]) + ": " + error;
            return true;
        }
        zone = *chosen;
    }
    // The choice is resolved per row and only now, because it needs the parsed coordinates.
    place.Zone = ZoneForPlace(zone, place.Latitude, place.Longitude);
    row.Place = std::move(place);
    return true;
}

} // namespace daylit
