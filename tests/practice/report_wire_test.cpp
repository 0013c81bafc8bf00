/*
 * Checks the byte form of a practice report in both directions. Reports go through EncodeReport
 * and DecodeReport and must come back with the same text forms and the same bits in their numbers;
 * the size and the text positions are pinned as well. The refusal tests start from the valid
 * SydneyReport and spoil it, expecting std::invalid_argument from the encoder for texts and from
 * the decoder for bytes.
 */
#include "ReportWire.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <stdexcept>

using namespace daylit;

namespace {

TPracticeReport SydneyReport() {
    TPracticeReport report;
    report.EventName = {TTextAddress::Text, "map_dblclick"};
    report.Latitude = -33.9;
    report.Longitude = 151.0;
    report.GridZone = {TTextAddress::Text, "56H"};
    report.Easting = 334567.5;
    report.Northing = 6246789.5;
    return report;
}

void ExpectSame(const TPracticeReport& a, const TPracticeReport& b) {
    EXPECT_EQ(a.EventName.Address, b.EventName.Address);
    EXPECT_EQ(a.EventName.Text, b.EventName.Text);
    EXPECT_EQ(a.GridZone.Address, b.GridZone.Address);
    EXPECT_EQ(a.GridZone.Text, b.GridZone.Text);
    // Bit for bit: the window rounds these, so no digit may change on the way.
    EXPECT_EQ(std::memcmp(&a.Latitude, &b.Latitude, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&a.Longitude, &b.Longitude, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&a.Easting, &b.Easting, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&a.Northing, &b.Northing, sizeof(double)), 0);
}

TPracticeReport RoundTrip(const TPracticeReport& report) {
    const auto bytes = EncodeReport(report);
    return DecodeReport(bytes.data(), bytes.size());
}

} // namespace

TEST(ReportWire, CarriesEveryFormOfTextAndExactNumbers) {
    ExpectSame(RoundTrip(SydneyReport()), SydneyReport());

    TPracticeReport nulls = SydneyReport();
    nulls.EventName = {TTextAddress::NullAddress, {}};
    nulls.GridZone = {TTextAddress::NullText, {}};
    // Negative zero equals zero under ==, and the smallest denormal is lost if anything flushes it
    // to zero; the memcmp in ExpectSame notices both.
    nulls.Easting = -0.0;
    nulls.Northing = std::numeric_limits<double>::denorm_min();
    ExpectSame(RoundTrip(nulls), nulls);

    TPracticeReport texts = SydneyReport();
    texts.EventName = {TTextAddress::Text, ""};
    texts.GridZone = {TTextAddress::Text, "\xC4zone"}; // ANSI bytes pass unchanged
    ExpectSame(RoundTrip(texts), texts);
}

TEST(ReportWire, StartsWithItsMagicAndLaysTextsAfterTheHeader) {
    const auto bytes = EncodeReport(SydneyReport());
    // 48 header bytes, 12 for "map_dblclick" and 3 for "56H" make 63, which leaves no room for
    // terminators or padding.
    ASSERT_EQ(bytes.size(), 48u + 12u + 3u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "DLPR");
    EXPECT_EQ(std::string(bytes.begin() + 48, bytes.end()), "map_dblclick56H");
}

TEST(ReportWire, RefusesTextsItCannotCarry) {
    TPracticeReport report = SydneyReport();
    // The explicit length keeps the NUL inside the string: 3 + 1 + 8 = 12 characters. Without it
    // the string would end at "map", a text that can be carried.
    report.EventName.Text = std::string("map\0dblclick", 12);
    EXPECT_THROW(EncodeReport(report), std::invalid_argument);
    // A null form must come with an empty text, otherwise the text would be lost without notice.
    report.EventName = {TTextAddress::NullAddress, "text"};
    EXPECT_THROW(EncodeReport(report), std::invalid_argument);
    report.EventName = {TTextAddress::Text, std::string(MaxReportTextLength + 1, 'x')};
    EXPECT_THROW(EncodeReport(report), std::invalid_argument);
}

TEST(ReportWire, RefusesBytesThatAreNotExactlyOneReport) {
    const auto good = EncodeReport(SydneyReport());
    // Spoils a fresh copy each time, so an entry holds one fault and good stays valid for the
    // next.
    auto corrupt = [&](auto change) {
        auto bytes = good;
        change(bytes);
        return bytes;
    };
    // The name fills bytes 48 to 59, so byte 50 is its third letter. Both texts of the good report
    // are non-empty, so a null form in byte 7 contradicts the text still present.
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        std::vector<std::uint8_t>(good.begin(), good.begin() + 47), // short header
        std::vector<std::uint8_t>(good.begin(), good.end() - 1),    // short text
        corrupt([](auto& b) { b.push_back('x'); }),                 // trailing byte
        corrupt([](auto& b) { b[0] = 'X'; }),                       // magic
        corrupt([](auto& b) { b[4] = 2; }),                         // version
        corrupt([](auto& b) { b[6] = 3; }),                         // form of address
        corrupt([](auto& b) { b[7] = static_cast<std::uint8_t>(TTextAddress::NullAddress); }),
        corrupt([](auto& b) { b[43] = 0x80; }), // huge length
        corrupt([](auto& b) { b[50] = 0; }),    // NUL in the name
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_THROW(DecodeReport(bad[i].data(), bad[i].size()), std::invalid_argument) << i;
    }
    // 48 is the length of a whole header, so the size alone does not give the null pointer away.
    EXPECT_THROW(DecodeReport(nullptr, 48), std::invalid_argument);
}
