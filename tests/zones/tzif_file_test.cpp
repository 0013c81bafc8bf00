#include "TzifFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace daylit {
namespace {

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
    version1[4] = '\0';
    for (const std::string& bytes :
         {std::string(), std::string("TZif2"), version1, whole.substr(0, 60),
          whole.substr(0, whole.size() / 2), whole.substr(0, whole.size() - 1)}) {
        EXPECT_THROW(ReadTzif(bytes, "test"), std::runtime_error) << bytes.size();
    }
}

} // namespace
} // namespace daylit
