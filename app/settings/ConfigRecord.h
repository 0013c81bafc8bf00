// The settings record: what the tool remembers between runs, and its 24-byte file form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace daylit {

inline constexpr std::size_t ConfigRecordSize = 24;
inline constexpr std::size_t ZoneTextCapacity = 6;

using TConfigBytes = std::array<std::uint8_t, ConfigRecordSize>;

// A length-prefixed text of at most six single-byte characters, as the file stores it.
struct TZoneText {
    std::uint8_t Length = 0;
    std::array<char, ZoneTextCapacity> Chars{};

    bool operator==(const TZoneText&) const = default;
};

// Every byte of the file has a home here, so that bytes the program does not interpret
// (alignment, characters after the text's length, Reserved) are written back unchanged.
struct TConfigRecord {
    std::uint8_t HintsOn = 0; // 1 = tooltips shown; any other non-zero byte also reads as on
    std::array<std::uint8_t, 3> Alignment1{};
    std::int32_t ZoneIndex = 0; // zone-list position, -1 when none is selected
    TZoneText ZoneText;
    std::uint8_t Alignment2 = 0;
    std::array<std::uint8_t, 8> Reserved{};

    bool operator==(const TConfigRecord&) const = default;
};

// The record from its file bytes (little-endian), and back: Encode(Decode(b)) == b.
TConfigRecord DecodeConfigRecord(const TConfigBytes& bytes);
TConfigBytes EncodeConfigRecord(const TConfigRecord& record);

// The stored zone text; a stored length above the six characters the record holds reads
// as six, so nothing is ever read past the text's own bytes.
std::string ZoneTextOf(const TConfigRecord& record);

// Stores the first six characters of text: its length and those characters only; the
// bytes after them keep what they held.
void SetZoneText(TConfigRecord& record, std::string_view text);

bool HintsOnOf(const TConfigRecord& record);

} // namespace daylit
