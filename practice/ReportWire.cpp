/*
 * Turns a report into one flat block of bytes and back: a fixed 48-byte header, then the two texts
 * end to end. Encoding checks the texts before it allocates or writes anything. Decoding checks
 * the size, magic, version and lengths before it touches the texts, then applies the same text
 * rules, so both directions accept the same texts. Each refusal is a std::invalid_argument.
 */
#include "ReportWire.h"

#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

namespace daylit {
namespace {

// Put and Get copy numbers as they lie in memory, so the layout's byte order holds only on a
// little-endian machine.
static_assert(std::endian::native == std::endian::little);

constexpr char Magic[4] = {'D', 'L', 'P', 'R'};
constexpr std::uint16_t LayoutVersion = 1;
constexpr std::size_t HeaderSize = 48;

void CheckText(const TReportText& text, const char* what) {
    if (text.Address != TTextAddress::Text && !text.Text.empty()) {
        throw std::invalid_argument(std::string(what) + ": a null address cannot carry a text");
    }
    if (text.Text.size() > MaxReportTextLength) {
        throw std::invalid_argument(std::string(what) + ": longer than " +
                                    std::to_string(MaxReportTextLength) + " bytes");
    }
    if (text.Text.find('\0') != std::string::npos) {
        throw std::invalid_argument(std::string(what) + ": holds a NUL character");
    }
}

// The caller must keep offset + sizeof value within bytes. The type of value sets how many bytes
// are written, hence the casts at the calls.
template <class T> void Put(std::vector<std::uint8_t>& bytes, std::size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Copying instead of casting the pointer lets data start at any alignment.
template <class T> T Get(const std::uint8_t* data, std::size_t offset) {
    T value;
    std::memcpy(&value, data + offset, sizeof value);
    return value;
}

// Refuses numbers above NullText before the cast, so an enumerator added after it would be
// rejected until this bound moves.
TTextAddress DecodeAddress(std::uint8_t value, const char* what) {
    if (value > static_cast<std::uint8_t>(TTextAddress::NullText)) {
        throw std::invalid_argument(std::string("report ") + what + ": unknown form of address " +
                                    std::to_string(value));
    }
    return static_cast<TTextAddress>(value);
}

} // namespace

std::vector<std::uint8_t> EncodeReport(const TPracticeReport& report) {
    CheckText(report.EventName, "event name");
    CheckText(report.GridZone, "grid zone");
    // A 12-byte name and a 3-byte zone make 48 + 12 + 3 = 63 bytes, with the zone starting at 60.
    std::vector<std::uint8_t> bytes(HeaderSize + report.EventName.Text.size() +
                                    report.GridZone.Text.size());
    std::memcpy(bytes.data(), Magic, sizeof Magic);
    Put(bytes, 4, LayoutVersion);
    Put(bytes, 6, static_cast<std::uint8_t>(report.EventName.Address));
    Put(bytes, 7, static_cast<std::uint8_t>(report.GridZone.Address));
    Put(bytes, 8, report.Latitude);
    Put(bytes, 16, report.Longitude);
    Put(bytes, 24, report.Easting);
    Put(bytes, 32, report.Northing);
    Put(bytes, 40, static_cast<std::uint32_t>(report.EventName.Text.size()));
    Put(bytes, 44, static_cast<std::uint32_t>(report.GridZone.Text.size()));
    std::memcpy(bytes.data() + HeaderSize, report.EventName.Text.data(),
                report.EventName.Text.size());
    std::memcpy(bytes.data() + HeaderSize + report.EventName.Text.size(),
                report.GridZone.Text.data(), report.GridZone.Text.size());
    return bytes;
}

TPracticeReport DecodeReport(const std::uint8_t* data, std::size_t size) {
    // The size test comes before the comparison and the header reads, which would otherwise run
    // past a short block.
    if (data == nullptr || size < HeaderSize || std::memcmp(data, Magic, sizeof Magic) != 0) {
        throw std::invalid_argument("not a position report");
    }
    const auto version = Get<std::uint16_t>(data, 4);
    if (version != LayoutVersion) {
        throw std::invalid_argument("position report of layout version " + std::to_string(version) +
                                    ", expected " + std::to_string(LayoutVersion));
    }
    const auto nameLength = Get<std::uint32_t>(data, 40);
    const auto zoneLength = Get<std::uint32_t>(data, 44);
    // Each length is bounded before the sum, so the sum cannot wrap even where size_t has 32 bits.
    // Trailing bytes are refused as well as missing ones.
    if (nameLength > MaxReportTextLength || zoneLength > MaxReportTextLength ||
        size != HeaderSize + nameLength + zoneLength) {
        throw std::invalid_argument("position report of " + std::to_string(size) +
                                    " bytes does not match its text lengths " +
                                    std::to_string(nameLength) + " and " +
                                    std::to_string(zoneLength));
    }
    TPracticeReport report;
    report.EventName.Address = DecodeAddress(data[6], "event name");
    report.GridZone.Address = DecodeAddress(data[7], "grid zone");
    report.Latitude = Get<double>(data, 8);
    report.Longitude = Get<double>(data, 16);
    report.Easting = Get<double>(data, 24);
    report.Northing = Get<double>(data, 32);
    const char* texts = reinterpret_cast<const char*>(data + HeaderSize);
    report.EventName.Text.assign(texts, nameLength);
    report.GridZone.Text.assign(texts + nameLength, zoneLength);
    // The length test cannot see a NUL inside a text or a text under a null address; this does.
    CheckText(report.EventName, "report event name");
    CheckText(report.GridZone, "report grid zone");
    return report;
}

} // namespace daylit
