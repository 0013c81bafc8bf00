/*
 * Finds a zone by binary search in the embedded name table and decodes its record from the shared
 * byte array into a TZoneHistory. One TRecordReader goes through a record strictly front to back:
 * rule text, first offset, the list of offsets, the change times, then an offset index for each
 * change. An unknown name gives nothing, while a damaged record throws.
 */
#include "EmbeddedZones.h"

#include "EmbeddedZoneData.h"

#include <algorithm>
#include <stdexcept>

namespace daylit {

namespace {

// Reads a record's numbers; a record that runs past the data is an error of the build.
class TRecordReader {
  public:
    explicit TRecordReader(std::size_t offset) : Position(offset) {}

    // Seven bits a byte, lowest first, the high bit marking that more follow: 0xAC 0x02 gives 44 +
    // (2 << 7) = 300. Ten bytes without an end throw.
    std::uint64_t Number() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const unsigned char byte = Byte();
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                return value;
            }
        }
        throw std::logic_error("the program's zone records are damaged");
    }
    // The lowest bit holds the sign, so small negatives stay short: 0, 1, 2, 3 read as 0, -1, 1,
    // -2.
    std::int64_t Signed() {
        const std::uint64_t value = Number();
        const auto half = static_cast<std::int64_t>(value >> 1);
        return (value & 1) != 0 ? -half - 1 : half;
    }
    unsigned char Byte() {
        if (Position >= embedded::ZoneByteCount) {
            throw std::logic_error("the program's zone records are damaged");
        }
        return embedded::ZoneBytes[Position++];
    }

  private:
    std::size_t Position;
};

TZoneHistory ReadRecord(std::size_t start) {
    TRecordReader reader(start);
    TZoneHistory history;
    for (std::uint64_t length = reader.Number(); length > 0; --length) {
        history.RuleText += static_cast<char>(reader.Byte());
    }
    history.FirstOffsetSeconds = static_cast<int>(reader.Signed());
    std::vector<int> offsets(reader.Number());
    for (int& offset : offsets) {
        offset = static_cast<int>(reader.Signed());
    }
    history.Changes.resize(reader.Number());
    // Each time is stored as the step from the one before, the first from 0: steps 100 and 50 give
    // 100 and 150.
    std::int64_t at = 0;
    for (auto& change : history.Changes) {
        at += reader.Signed();
        change.At = at;
    }
    // The indexes come after all the times, hence a second pass; at() throws on an index past the
    // offsets.
    for (auto& change : history.Changes) {
        change.OffsetSeconds = offsets.at(reader.Byte());
    }
    return history;
}

} // namespace

std::optional<TZoneHistory> EmbeddedZoneHistory(std::string_view name) {
    const auto* const end = embedded::Zones + embedded::ZoneCount;
    const auto* const found = std::lower_bound(
        embedded::Zones, end, name, [](const embedded::TZoneEntry& entry, std::string_view wanted) {
            return std::string_view(entry.Name) < wanted;
        });
    if (found == end || std::string_view(found->Name) != name) {
        return std::nullopt;
    }
    return ReadRecord(found->Offset);
}

std::vector<std::string> EmbeddedZoneNames() {
    std::vector<std::string> names;
    names.reserve(embedded::ZoneCount);
    for (std::size_t i = 0; i < embedded::ZoneCount; ++i) {
        names.emplace_back(embedded::Zones[i].Name);
    }
    return names;
}

std::string_view EmbeddedTzdataVersion() {
    return embedded::TzdataVersion;
}

} // namespace daylit
