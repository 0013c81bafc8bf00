/*
 * Turns the bytes of a zoneinfo file into a TZoneHistory. ReadTzif walks the content once, in file
 * order, through TBytes: it skips the first data block, takes change times, type indexes and
 * offsets from the second, and keeps the footer as the rule text. Short reads yield zeros and set
 * a flag that is tested at a few points, so the reads between them need no checks. Whatever is
 * refused throws a runtime_error naming the file.
 */
#include "TzifFile.h"

#include "InputText.h"

#include <stdexcept>
#include <string>

namespace daylit {

namespace {

// Reads big-endian numbers; running past the end makes the whole read fail once, at the end.
class TBytes {
  public:
    explicit TBytes(std::string_view bytes) : Bytes(bytes) {}

    std::string_view Take(std::size_t count) {
        // Position never exceeds the size, so the subtraction cannot wrap, as Position + count
        // could with a huge count.
        if (count > Bytes.size() - Position) {
            Short = true;
            Position = Bytes.size();
            return {};
        }
        const std::string_view part = Bytes.substr(Position, count);
        Position += count;
        return part;
    }
    std::int64_t Signed(std::size_t width) {
        const std::string_view part = Take(width);
        std::uint64_t value = 0;
        for (const char c : part) {
            value = value << 8 | static_cast<unsigned char>(c);
        }
        // Four bytes leave the upper half of the value zero, so the sign has to be carried over:
        // FF FF F1 F0 is -3600, not 4294963696.
        if (part.size() == 4) {
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        }
        return static_cast<std::int64_t>(value);
    }
    bool IsShort() const { return Short; }
    std::string_view Rest() const { return Bytes.substr(Position); }

  private:
    std::string_view Bytes;
    std::size_t Position = 0;
    bool Short = false;
};

struct THeader {
    char Version = 0;
    std::size_t UtCount = 0, StandardCount = 0, LeapCount = 0, TimeCount = 0, TypeCount = 0,
                CharCount = 0;

    // The size of the data block that follows, with times of the given width.
    std::size_t DataSize(std::size_t timeWidth) const {
        // A change takes its time and a one-byte type index, a type six bytes, a leap second its
        // time and four bytes more; the two indicator lists take a byte an entry.
        return TimeCount * (timeWidth + 1) + TypeCount * 6 + CharCount +
               LeapCount * (timeWidth + 4) + StandardCount + UtCount;
    }
};

} // namespace

TZoneHistory ReadTzif(std::string_view content, std::string_view fileName) {
    const auto fail = [&](const std::string& why) {
        return std::runtime_error("the zoneinfo file " + std::string(fileName) + " " + why);
    };
    TBytes bytes(content);
    const auto header = [&bytes]() {
        THeader h;
        const bool magic = bytes.Take(4) == "TZif";
        const std::string_view version = bytes.Take(1);
        // A wrong magic leaves the version at '\0', which the caller's test for '2' refuses along
        // with version 1.
        h.Version = magic && !version.empty() ? version[0] : '\0';
        bytes.Take(15);
        for (std::size_t* count : {&h.UtCount, &h.StandardCount, &h.LeapCount, &h.TimeCount,
                                   &h.TypeCount, &h.CharCount}) {
            *count = static_cast<std::size_t>(static_cast<std::uint32_t>(bytes.Signed(4)));
        }
        return h;
    };
    const THeader first = header();
    if (bytes.IsShort() || first.Version < '2') {
        throw fail("is not a zoneinfo file of version 2 or later");
    }
    // The first block holds the data with 32-bit times; its header serves only to find where the
    // second one starts.
    bytes.Take(first.DataSize(4));
    const THeader second = header();
    // Comparing the counts with the bytes left comes before the vectors are sized by them, so a
    // damaged count cannot ask for a huge allocation.
    if (bytes.IsShort() || second.TypeCount == 0 || second.DataSize(8) > bytes.Rest().size()) {
        throw fail("is cut short or has no local time types");
    }
    TZoneHistory history;
    std::vector<std::int64_t> times(second.TimeCount);
    for (auto& time : times) {
        time = bytes.Signed(8);
    }
    const std::string_view typeIndexes = bytes.Take(second.TimeCount);
    std::vector<int> offsets(second.TypeCount);
    for (int& offset : offsets) {
        const std::int64_t seconds = bytes.Signed(4);
        if (!IsPossibleOffset(seconds)) {
            throw fail("has a local time type " + std::to_string(seconds) +
                       " seconds from UTC, beyond 25 hours");
        }
        offset = static_cast<int>(seconds);
        bytes.Take(2); // whether daylight saving time, and the abbreviation
    }
    // Skips the rest of the block (abbreviations, leap seconds, indicators): the whole less 9
    // bytes a change and 6 a type, already read.
    bytes.Take(second.DataSize(8) - second.TimeCount * 9 - second.TypeCount * 6);
    const std::string_view footer = bytes.Rest();
    if (bytes.IsShort() || footer.size() < 2 || footer.front() != '\n' || footer.back() != '\n') {
        throw fail("is cut short");
    }
    // Type 0 holds before the first change; the header check made sure there is one.
    history.FirstOffsetSeconds = offsets.front();
    for (std::size_t i = 0; i < times.size(); ++i) {
        // Through unsigned char, since an index of 128 or more would be negative where char is
        // signed.
        const auto type = static_cast<unsigned char>(typeIndexes[i]);
        if (type >= offsets.size()) {
            throw fail("names a local time type it does not have");
        }
        history.Changes.push_back({times[i], offsets[type]});
    }
    history.RuleText = std::string(footer.substr(1, footer.size() - 2));
    // The footer may be just two newlines, which leaves an empty rule and is accepted.
    if (!history.RuleText.empty() && !ParsePosixRule(history.RuleText)) {
        throw fail("ends with a rule that cannot be read or is beyond 25 hours from UTC, " +
                   QuotedInput(history.RuleText));
    }
    return history;
}

} // namespace daylit
