/*
 * Moves the settings record to and from its bytes one field at a time, at fixed offsets, so the
 * file form depends neither on struct padding nor on the machine's byte order. Decoding and
 * encoding use the same offsets and must change together. The text helpers touch only the record,
 * so a change reaches the file bytes at the next encoding.
 */
#include "ConfigRecord.h"

#include <algorithm>

namespace daylit {

namespace {
// Each offset is the previous one plus that field's size: 1 + 3 = 4, 4 + 4 = 8, 9 + 6 = 15, and 16
// + 8 ends at the record's 24.
constexpr std::size_t HintsOnOffset = 0;
constexpr std::size_t Alignment1Offset = 1;
constexpr std::size_t ZoneIndexOffset = 4;
constexpr std::size_t ZoneTextLengthOffset = 8;
constexpr std::size_t ZoneTextCharsOffset = 9;
constexpr std::size_t Alignment2Offset = 15;
constexpr std::size_t ReservedOffset = 16;
} // namespace

TConfigRecord DecodeConfigRecord(const TConfigBytes& bytes) {
    TConfigRecord record;
    record.HintsOn = bytes[HintsOnOffset];
    std::copy_n(bytes.begin() + Alignment1Offset, record.Alignment1.size(),
                record.Alignment1.begin());
    std::uint32_t zoneIndex = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Widened to unsigned 32 bits before the shift, so a high byte of 0x80 or more cannot run
        // into an int's sign bit. Four bytes of FF give 0xFFFFFFFF, which the cast below turns
        // into -1.
        zoneIndex |= std::uint32_t{bytes[ZoneIndexOffset + i]} << (8 * i);
    }
    record.ZoneIndex = static_cast<std::int32_t>(zoneIndex);
    record.ZoneText.Length = bytes[ZoneTextLengthOffset];
    for (std::size_t i = 0; i < ZoneTextCapacity; ++i) {
        record.ZoneText.Chars[i] = static_cast<char>(bytes[ZoneTextCharsOffset + i]);
    }
    record.Alignment2 = bytes[Alignment2Offset];
    std::copy_n(bytes.begin() + ReservedOffset, record.Reserved.size(), record.Reserved.begin());
    return record;
}

TConfigBytes EncodeConfigRecord(const TConfigRecord& record) {
    TConfigBytes bytes{};
    bytes[HintsOnOffset] = record.HintsOn;
    std::copy(record.Alignment1.begin(), record.Alignment1.end(), bytes.begin() + Alignment1Offset);
    const auto zoneIndex = static_cast<std::uint32_t>(record.ZoneIndex);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[ZoneIndexOffset + i] = static_cast<std::uint8_t>(zoneIndex >> (8 * i));
    }
    bytes[ZoneTextLengthOffset] = record.ZoneText.Length;
    for (std::size_t i = 0; i < ZoneTextCapacity; ++i) {
        bytes[ZoneTextCharsOffset + i] = static_cast<std::uint8_t>(record.ZoneText.Chars[i]);
    }
    bytes[Alignment2Offset] = record.Alignment2;
    std::copy(record.Reserved.begin(), record.Reserved.end(), bytes.begin() + ReservedOffset);
    return bytes;
}

std::string ZoneTextOf(const TConfigRecord& record) {
    const std::size_t length = std::min<std::size_t>(record.ZoneText.Length, ZoneTextCapacity);
    return std::string(record.ZoneText.Chars.data(), length);
}

void SetZoneText(TConfigRecord& record, std::string_view text) {
    const std::size_t length = std::min(text.size(), ZoneTextCapacity);
    // The length is at most 6 here, so narrowing to a byte loses nothing. An empty text stores 0
    // and copies no characters.
    record.ZoneText.Length = static_cast<std::uint8_t>(length);
    std::copy_n(text.begin(), length, record.ZoneText.Chars.begin());
}

bool HintsOnOf(const TConfigRecord& record) {
    return record.HintsOn != 0;
}

} // namespace daylit
