/*
 * Builds configuration bytes by hand, decodes them into a record, then checks its fields, the
 * helpers that read the zone text and hints mark, and the bytes that encoding gives back.
 */
#include "ConfigRecord.h"

#include <gtest/gtest.h>

using namespace daylit;

namespace {

// Positions the list leaves out stay zero. The list must not be longer than TConfigBytes, because
// std::copy does not check the room at the destination.
TConfigBytes Bytes(std::initializer_list<std::uint8_t> start) {
    TConfigBytes bytes{};
    std::copy(start.begin(), start.end(), bytes.begin());
    return bytes;
}

} // namespace

TEST(ConfigRecord, DecodesTheFieldsAtTheirOffsetsLittleEndian) {
    const TConfigRecord record =
        DecodeConfigRecord(Bytes({1, 0, 0, 0, 2, 0, 0, 0, 6, '+', '1', '0', ':', '0', '0', 0}));
    EXPECT_EQ(record.HintsOn, 1);
    EXPECT_EQ(record.ZoneIndex, 2);
    EXPECT_EQ(ZoneTextOf(record), "+10:00");
    EXPECT_TRUE(HintsOnOf(record));

    // The index is signed, so four 0xFF bytes give -1. Below, the low byte comes first: 0x1E +
    // 0x01 * 256 = 286, which is 0x11E.
    EXPECT_EQ(DecodeConfigRecord(Bytes({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})).ZoneIndex, -1);
    EXPECT_EQ(DecodeConfigRecord(Bytes({0, 0, 0, 0, 0x1E, 0x01, 0, 0})).ZoneIndex, 0x11E);
}

TEST(ConfigRecord, EncodesEveryByteItDecoded) {
    // Alignment, characters after the text's length and Reserved are not interpreted but
    // must go back to the file unchanged.
    TConfigBytes bytes{};
    // Neighbouring bytes differ, so a shifted one shows up. The length byte at offset 8 becomes
    // 0xA8, or 168, and must come back as that, not cut to six.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    EXPECT_EQ(EncodeConfigRecord(DecodeConfigRecord(bytes)), bytes);
    EXPECT_EQ(EncodeConfigRecord(TConfigRecord{}), TConfigBytes{});
}

TEST(ConfigRecord, ReadsAnOverlongTextAsSixCharactersAndAnyNonZeroHintsAsOn) {
    TConfigRecord record = DecodeConfigRecord(
        Bytes({7, 0, 0, 0, 3, 0, 0, 0, 200, '+', '0', '9', ':', '0', '0', 'X', 'Y'}));
    EXPECT_EQ(ZoneTextOf(record), "+09:00"); // nothing past the six characters is read
    EXPECT_TRUE(HintsOnOf(record));
    record.HintsOn = 0;
    EXPECT_FALSE(HintsOnOf(record));
}

TEST(ConfigRecord, TheBlankEntrysEmptyTextIsValid) {
    const TConfigRecord record = DecodeConfigRecord(Bytes({0, 0, 0, 0, 24, 0, 0, 0, 0}));
    EXPECT_EQ(record.ZoneIndex, 24);
    EXPECT_EQ(ZoneTextOf(record), "");
}

TEST(ConfigRecord, SettingTheZoneTextKeepsTheBytesAfterIt) {
    TConfigRecord record;
    SetZoneText(record, "+10:00");
    SetZoneText(record, "");
    EXPECT_EQ(record.ZoneText.Length, 0);
    EXPECT_EQ(std::string(record.ZoneText.Chars.data(), 6), "+10:00");

    SetZoneText(record, "-11:00 and more");
    EXPECT_EQ(ZoneTextOf(record), "-11:00");
}
