/*
 * Turns a stream of CSV text into places one row per call, so that a long list is never held
 * whole. Next wraps NextRow, which asks NextLine for lines that ReadLine builds byte by byte. The
 * first line that is not blank goes to ReadHeader, which fixes the column positions the later rows
 * are read by. A bad row carries its own error and reading goes on; a bad header or input that is
 * not text gives one error row and ends the list; a failing read leaves as TPlacesUnreadable.
 */
#include "PlacesFile.h"

#include "CsvText.h"
#include "InputText.h"
#include "PlaceZone.h"
#include "SafeText.h"

#include <algorithm>
#include <cctype>
#include <ios>
#include <stdexcept>

namespace daylit {

namespace {

std::string Lowercase(std::string text) {
    // tolower is undefined for negative values, so each byte passes through unsigned char first.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsBlankLine(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

constexpr std::string_view NotText =
    "not a text file (it holds NUL or control bytes); expected a CSV file of places";

// Input that is not a list of places at all: reading stops.
class TUnreadableList : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The next byte, or eof. The stream's buffer throws where the system cannot read (a device
// that fails, a closed descriptor), in the library's words: the system's own are kept.
std::char_traits<char>::int_type NextByte(std::streambuf& in) {
    try {
        // Reading from the buffer lets its exception through; the stream's own input functions
        // would by default catch it and only set badbit.
        return in.sbumpc();
    } catch (const std::ios_base::failure& error) {
        throw TPlacesUnreadable(error.code() ? error.code().message() : "the read failed");
    }
}

} // namespace

// The stream is held by reference and must outlive the reader.
TPlacesReader::TPlacesReader(std::istream& in, TZoneChoice defaultZone)
    : In(in), DefaultZone(defaultZone) {}

TPlacesReader::TLineStatus TPlacesReader::ReadLine(std::string& line) {
    line.clear();
    std::streambuf& in = *In.rdbuf();
    for (;;) {
        const auto next = NextByte(in);
        if (next == std::char_traits<char>::eof()) {
            // A last line without a newline still counts as a line; the next call then meets the
            // end with nothing gathered and gives End.
            return line.empty() ? TLineStatus::End : TLineStatus::Read;
        }
        ++Consumed;
        const char c = std::char_traits<char>::to_char_type(next);
        if (c == '\n') {
            return TLineStatus::Read;
        }
        if (c == '\0') {
            return TLineStatus::Binary;
        }
        // Tested before appending, so a line of exactly 65536 bytes passes if its newline follows,
        // and a carriage return counts towards the limit.
        if (line.size() == LongestLine) {
            return TLineStatus::TooLong;
        }
        line += c;
    }
}

bool TPlacesReader::NextLine(std::string& line) {
    for (;;) {
        const TLineStatus status = ReadLine(line);
        if (status == TLineStatus::End) {
            return false;
        }
        // Blank lines count too, and the count rises before the throws below, so an error names
        // the line as an editor numbers it.
        ++LineNumber;
        if (status == TLineStatus::Binary) {
            throw TUnreadableList(std::string(NotText));
        }
        if (status == TLineStatus::TooLong) {
            throw TUnreadableList("the line is longer than " + std::to_string(LongestLine) +
                                  " bytes; expected a CSV file of places, one short line each");
        }
        // Done before the blank test, which knows only spaces and tabs: an empty line ending in
        // CRLF would otherwise pass for a row.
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
}

std::optional<std::string> TPlacesReader::ReadHeader(const std::string& line) {
    // A name may hold anything (it is cleaned for showing), but a header of control bytes
    // says that this is no text at all.
    const bool control = std::any_of(line.begin(), line.end(), [](char c) {
        // Without the cast, UTF-8 bytes would be negative where char is signed and would count as
        // control bytes.
        return static_cast<unsigned char>(c) < 0x20 && c != '\t';
    });
    if (control) {
        return std::string(NotText);
    }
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
        // Only the four known columns are refused when repeated. For "Lat,note,name,lon" the
        // positions become lat 0, name 2, lon 3, and note is passed over.
        if (slot && *slot) {
            return "the header names the column " + QuotedInput(column) + " twice";
        }
        if (slot) {
            *slot = i;
        }
    }
    if (!name || !lat || !lon) {
        return "the header must name the columns name, lat and lon (zone is optional), "
               "such as \"name,lat,lon,zone\"";
    }
    // Set only once the header is accepted, because HeaderRead takes a count above zero as its
    // sign.
    ColumnCount = fields->size();
    NameColumn = *name;
    LatColumn = *lat;
    LonColumn = *lon;
    return std::nullopt;
}

bool TPlacesReader::Next(TPlaceRow& row) {
    // Clears what an earlier call left, so the caller may reuse one row.
    row = TPlaceRow{};
    if (Ended) {
        return false;
    }
    try {
        return NextRow(row);
    } catch (const TUnreadableList& error) {
        // The rest of the input cannot be trusted to be a list: it ends here.
        Ended = true;
        row = TPlaceRow{};
        row.Line = LineNumber;
        row.Error = error.what();
        return true;
    }
}

bool TPlacesReader::NextRow(TPlaceRow& row) {
    std::string line;
    if (!NextLine(line)) {
        Ended = true;
        if (HeaderSeen) {
            return false;
        }
        row.Line = LineNumber + 1;
        row.Error = "the list is empty; expected a header line such as \"name,lat,lon,zone\"";
        return true;
    }
    row.Line = LineNumber;
    if (!HeaderSeen) {
        HeaderSeen = true;
        if (auto error = ReadHeader(line)) {
            row.Error = *error;
            Ended = true;
            return true;
        }
        // A good header with no rows after it is an empty list, not an error.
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
    // The stored positions are all below ColumnCount, so this test also keeps the indexing below
    // in range.
    if (fields->size() != ColumnCount) {
        row.Error = "expected " + std::to_string(ColumnCount) + " fields as in the header, found " +
                    std::to_string(fields->size());
        return true;
    }
    TPlace place;
    place.Name = SafeText((*fields)[NameColumn]);
    place.LatitudeText = (*fields)[LatColumn];
    place.LongitudeText = (*fields)[LonColumn];
    // Tested after SafeText, so a name of which nothing remains is refused too.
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
    // An empty zone field falls back to the default, just as a missing zone column does.
    if (ZoneColumn && !(*fields)[*ZoneColumn].empty()) {
        std::string error;
        const auto chosen = ParseZoneChoice((*fields)[*ZoneColumn], &error);
        if (!chosen) {
            row.Error = "zone " + QuotedInput((*fields)[*ZoneColumn]) + ": " + error;
            return true;
        }
        zone = *chosen;
    }
    try {
        // The zone comes last because it may depend on the coordinates parsed above.
        place.Zone = ZoneForPlace(zone, place.Latitude, place.Longitude);
    } catch (const TZoneUnavailable& error) {
        row.Error = error.what();
        return true;
    }
    // Place is filled only here, so a row with an error never holds a place.
    row.Place = std::move(place);
    return true;
}

} // namespace daylit
