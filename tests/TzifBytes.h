// A small zoneinfo file made in a test, for offsets no real tzdata holds.
#pragma once

#include <cstdint>
#include <string>

namespace daylit {

// A TZif file of version 2 with no changes and one local time type, "ZZZ", at the offset (in
// seconds east of UTC, as the file stores it), and the rule text as its footer. Both data
// blocks are alike: without changes the width of their times does not show.
inline std::string TzifBytes(std::int32_t offsetSeconds, const std::string& rule) {
    const auto bigEndian = [](std::uint32_t value) {
        std::string bytes;
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<char>(value >> shift & 0xffU));
        }
        return bytes;
    };
    std::string header = "TZif2" + std::string(15, '\0');
    // Counts of UT flags, standard flags, leap seconds, changes, types and abbreviation bytes.
    for (const std::uint32_t count : {0U, 0U, 0U, 0U, 1U, 4U}) {
        header += bigEndian(count);
    }
    const std::string type = bigEndian(static_cast<std::uint32_t>(offsetSeconds)) +
                             std::string(2, '\0') + std::string("ZZZ\0", 4);
    return header + type + header + type + "\n" + rule + "\n";
}

} // namespace daylit
