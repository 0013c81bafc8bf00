/*
 * These tests check ReadTzif from two sides. The first two read the machine's own Helsinki file,
 * whole and then damaged; the later ones pass in bytes that TzifBytes builds from one offset and
 * one rule, so that each limit can be hit exactly. ReadError turns the outcome into text, which
 * lets a test look at the wording of the error.
 */
#include "TzifBytes.h"
#include "TzifFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>

namespace daylit {
namespace {

// A file that cannot be opened gives an empty string, not an error here.
std::string ZoneFile(const std::string& name) {
    std::ifstream file("/usr/share/zoneinfo/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(TzifFile, ReadsTheChangesAndTheRule) {
    const TZoneHistory helsinki = ReadTzif(ZoneFile("Europe/Helsinki"), "Europe/Helsinki");
    EXPECT_EQ(helsinki.FirstOffsetSeconds, 5989); // Helsinki's local mean time, +01:39:49
    EXPECT_EQ(helsinki.RuleText, "EET-2EEST,M3.5.0/3,M10.5.0/4");
    ASSERT_FALSE(helsinki.Changes.empty());
    EXPECT_EQ(helsinki.Changes.front().OffsetSeconds, 5989);
}

TEST(TzifFile, RefusesWhatIsNoZoneFileOrIsCutShort) {
    const std::string whole = ZoneFile("Europe/Helsinki");
    std::string version1 = whole;
    // Byte 4 of the header holds the format version. Zero means version 1, which has no rule text
    // after its tables.
    version1[4] = '\0';
    // The 60 bytes reach just past the 44-byte first header, and the last case lacks only the
    // newline that closes the rule.
    for (const std::string& bytes :
         {std::string(), std::string("TZif2"), version1, whole.substr(0, 60),
          whole.substr(0, whole.size() / 2), whole.substr(0, whole.size() - 1)}) {
        EXPECT_THROW(ReadTzif(bytes, "test"), std::runtime_error) << bytes.size();
    }
}

constexpr std::int32_t Hour = 3600;

// The message of the error reading the bytes raises, or why there was none.
std::string ReadError(const std::string& bytes) {
    try {
        ReadTzif(bytes, "/zones/Hostile");
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

// A damaged or hostile file must not shift times by days or show an offset no clock has.
TEST(TzifFile, RefusesOffsetsBeyondTwentyFiveHoursNamingTheFile) {
    // The smallest 32-bit value has no positive counterpart, so a limit check that negates it
    // would overflow. 25 * 3600 is 90000, so 90001 and -90001 are the nearest offsets refused.
    const struct {
        std::int32_t Offset;
        std::string Rule;
    } cases[] = {
        {std::numeric_limits<std::int32_t>::max(), "UTC0"},
        {std::numeric_limits<std::int32_t>::min(), "UTC0"},
        {100 * Hour, "UTC0"},
        {25 * Hour + 1, "UTC0"},
        {-25 * Hour - 1, "UTC0"},
        // The rule's daylight saving, an hour ahead of +24:59, is +25:59.
        {0, "<+2459>-24:59<+2559>,M3.5.0,M10.5.0/3"},
    };
    for (const auto& c : cases) {
        const std::string error = ReadError(TzifBytes(c.Offset, c.Rule));
        EXPECT_EQ(error.rfind("the zoneinfo file /zones/Hostile ", 0), 0U) << error;
        EXPECT_NE(error.find("beyond 25 hours"), std::string::npos) << error;
    }
}

// Exactly 25 hours is still taken. POSIX rules count west as positive, so "-23:59" is +23:59, and
// its daylight saving an hour ahead is +24:59.
TEST(TzifFile, TakesTheOffsetsOfTheWorldsClocks) {
    const struct {
        std::int32_t Offset;
        std::string Rule;
    } cases[] = {
        {14 * Hour, "<+14>-14"},
        {-12 * Hour, "<-12>12"},
        {25 * Hour, "<+2459>-24:59"},
        {0, "<+2359>-23:59<+2459>,M3.5.0,M10.5.0/3"},
    };
    for (const auto& c : cases) {
        const TZoneHistory history = ReadTzif(TzifBytes(c.Offset, c.Rule), "test");
        EXPECT_EQ(history.FirstOffsetSeconds, c.Offset);
        EXPECT_EQ(history.RuleText, c.Rule);
    }
}

} // namespace
} // namespace daylit
