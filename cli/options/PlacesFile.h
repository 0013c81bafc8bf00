// Reads a list of places, one CSV row each, as it streams in.
#pragma once

#include "Place.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>

namespace daylit {

// One row of the list: a place, or the reason the row cannot be used.
struct TPlaceRow {
    int Line = 0;
    std::optional<TPlace> Place;
    std::string Error;
};

// A list that cannot be read at all (a device that fails, a closed standard input): the
// system's reason, "Input/output error".
class TPlacesUnreadable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The list starts with a header naming its columns: name, lat and lon, and optionally zone,
// in any order (other columns are ignored). A zone is an offset (+10:00), a zone name
// (Europe/Helsinki) or auto (the place's zone found from its coordinates); a row without one
// takes defaultZone; a row whose zone this machine cannot give (it has no zone database) is
// reported on its line as the other rows that cannot be used. Blank lines are skipped. A header
// that lacks a column, or no header at all, is reported as an error on its line, and the list then
// ends. So does input that is no list at all: a NUL byte (a binary file or a device) or a line
// longer than LongestLine bytes, which are never held in memory whole. A name keeps only what is
// safe to show (see SafeText).
class TPlacesReader {
  public:
    TPlacesReader(std::istream& in, TZoneChoice defaultZone);

    // The next row, or false at the end of the list; TPlacesUnreadable when reading fails.
    bool Next(TPlaceRow& row);

    // Whether the list had a usable header.
    bool HeaderRead() const { return ColumnCount > 0; }

    // The bytes of the list read so far, to count a job's progress without asking the system
    // where the file stands.
    std::uint64_t BytesRead() const { return Consumed; }

    static constexpr std::size_t LongestLine = std::size_t{64} * 1024;

  private:
    enum class TLineStatus { Read, End, Binary, TooLong };
    TLineStatus ReadLine(std::string& line);
    bool NextLine(std::string& line);
    bool NextRow(TPlaceRow& row);
    std::optional<std::string> ReadHeader(const std::string& line);

    std::istream& In;
    TZoneChoice DefaultZone;
    int LineNumber = 0;
    std::uint64_t Consumed = 0;
    bool HeaderSeen = false;
    bool Ended = false;
    std::size_t ColumnCount = 0;
    std::size_t NameColumn = 0;
    std::size_t LatColumn = 0;
    std::size_t LonColumn = 0;
    std::optional<std::size_t> ZoneColumn;
};

} // namespace daylit
