// The zone database's reader against the date library over the machine's zoneinfo files, for
// every zone from 1800 to 2200: the date library's table of changes up to the files' last
// written change, and its POSIX rules for the rule each file carries after that. The records
// the Windows build carries must give the same.
#include "EmbeddedZones.h"
#include "WindowsZoneNames.h"
#include "ZoneDatabase.h"
#include "ZoneHistory.h"

#include <date/ptz.h>
#include <date/tz.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace daylit {
namespace {

using std::chrono::seconds;

const TUtcSeconds First{date::sys_days{date::year{1800} / 1 / 1}.time_since_epoch()};
const TUtcSeconds Last{date::sys_days{date::year{2200} / 1 / 1}.time_since_epoch()};

std::string RuleLine(const std::string& name) {
    std::ifstream file("/usr/share/zoneinfo/" + name, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(file), {}};
    const std::size_t start = content.rfind('\n', content.size() - 2);
    return content.substr(start + 1, content.size() - start - 2);
}

// What the date library says of one zone.
class TReference {
  public:
    explicit TReference(const std::string& name)
        : Zone(*date::locate_zone(name)),
          LastChange(Zone.get_info(date::sys_days{date::year{9999} / 1 / 1}).begin) {
        try {
            Rule.emplace(RuleLine(name));
        } catch (const std::exception&) {
            // Greenland's rule (changes at -1:00) is beyond the date library's POSIX rules.
        }
    }

    bool Knows(TUtcSeconds instant) const { return instant < LastChange || Rule; }

    int OffsetAt(TUtcSeconds instant) const {
        return static_cast<int>(instant < LastChange ? Zone.get_info(instant).offset.count()
                                                     : Rule->get_info(instant).offset.count());
    }
    TUtcSeconds SpanEnd(TUtcSeconds instant) const {
        return instant < LastChange ? Zone.get_info(instant).end : Rule->get_info(instant).end;
    }
    int OffsetOfLocalTime(seconds local) const {
        const date::local_seconds reading{local};
        if (date::local_seconds{LastChange.time_since_epoch()} + date::days{1} < reading) {
            return static_cast<int>(Rule->get_info(reading).first.offset.count());
        }
        return static_cast<int>(Zone.get_info(reading).first.offset.count());
    }
    bool KnowsReading(seconds local) const {
        return Rule || TUtcSeconds{local} < LastChange - date::days{1};
    }

  private:
    const date::time_zone& Zone;
    TUtcSeconds LastChange;
    std::optional<Posix::time_zone> Rule;
};

std::vector<std::string> ReferenceNames() {
    std::vector<std::string> names;
    for (const auto& zone : date::get_tzdb().zones) {
        // The machine's own setting, not a zone: --tz local reads it.
        if (zone.name() != "localtime") {
            names.push_back(zone.name());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Every 10 days at a time of day that moves round the clock, and around every change of
// offset: just before, at and after it, and the local readings around it every quarter hour.
void Compare(const TReference& reference, const TNamedZone& zone, const std::string& label,
             int& failures) {
    const auto check = [&](bool same, const std::string& what, long long at) {
        if (!same && ++failures <= 20) {
            ADD_FAILURE() << label << ": " << what << " at " << at;
        }
    };
    for (TUtcSeconds t = First; t < Last; t += seconds{10 * 86400 + 3607}) {
        if (reference.Knows(t)) {
            check(zone.SpanAt(t).OffsetSeconds == reference.OffsetAt(t), "offset",
                  t.time_since_epoch().count());
            check(zone.OffsetOfLocalTime(t.time_since_epoch()) ==
                      reference.OffsetOfLocalTime(t.time_since_epoch()),
                  "offset of a local reading", t.time_since_epoch().count());
        }
    }
    int previous = reference.OffsetAt(First);
    for (TUtcSeconds t = reference.SpanEnd(First); t < Last && reference.Knows(t);
         t = reference.SpanEnd(t)) {
        const int offset = reference.OffsetAt(t);
        if (offset == previous) {
            continue;
        }
        const long long at = t.time_since_epoch().count();
        const TOffsetSpan span = zone.SpanAt(t);
        check(span.Begin == t && span.OffsetSeconds == offset, "a change", at);
        check(zone.SpanAt(t - seconds{1}).OffsetSeconds == previous, "the offset before a change",
              at);
        const seconds change = t.time_since_epoch();
        for (seconds local = change + seconds{std::min(previous, offset) - 3600};
             local <= change + seconds{std::max(previous, offset) + 3600}; local += seconds{900}) {
            if (reference.KnowsReading(local)) {
                check(zone.OffsetOfLocalTime(local) == reference.OffsetOfLocalTime(local),
                      "a local reading near a change", local.count());
            }
        }
        previous = offset;
    }
}

TEST(ZoneDatabase, EveryZoneAsTheDateLibraryReadsItFrom1800To2200) {
    const auto names = ReferenceNames();
    ASSERT_GT(names.size(), 400u);
    int failures = 0;
    for (const auto& name : names) {
        const TReference reference(name);
        const TNamedZone* zone = FindNamedZone(name);
        ASSERT_NE(zone, nullptr) << name;
        EXPECT_EQ(zone->Name(), name);
        Compare(reference, *zone, name, failures);
        const auto carried = EmbeddedZoneHistory(name);
        ASSERT_TRUE(carried) << name << " is not among the records the program carries";
        Compare(reference, *ZoneFromHistory(name, *carried), name + " (carried)", failures);
    }
    EXPECT_EQ(failures, 0);
}

TEST(ZoneDatabase, BothBuildsKnowTheNamesTheDateLibraryLists) {
    const auto names = ReferenceNames();
    EXPECT_EQ(NamedZoneNames(), names);
    EXPECT_EQ(EmbeddedZoneNames(), names);
    for (const char* notAZone :
         {"", "posix/Europe/Helsinki", "right/UTC", "posixrules", "Factory", "../../etc/passwd",
          "/etc/localtime", "zone.tab", "Europe", "europe/helsinki", "Europe//Helsinki",
          "Europe/./Helsinki", "./UTC", "localtime", "Europe/Helsinki/"}) {
        EXPECT_EQ(FindNamedZone(notAZone), nullptr) << notAZone;
        EXPECT_FALSE(EmbeddedZoneHistory(notAZone)) << notAZone;
    }
}

TEST(ZoneDatabase, GreenlandsRuleAfterTheFilesTableIsRead) {
    // "<-02>2<-01>,M3.5.0/-1,M10.5.0/0": the clocks go forward at 01:00 UTC on the last Sunday
    // of March, and back at 01:00 UTC on the last Sunday of October.
    const TNamedZone* nuuk = FindNamedZone("America/Nuuk");
    ASSERT_NE(nuuk, nullptr);
    const TUtcSeconds march{date::sys_days{date::year{2100} / 3 / 28}.time_since_epoch()};
    EXPECT_EQ(nuuk->SpanAt(march + seconds{3599}).OffsetSeconds, -7200);
    EXPECT_EQ(nuuk->SpanAt(march + seconds{3600}).OffsetSeconds, -3600);
    EXPECT_EQ(nuuk->SpanAt(march + seconds{3600}).End,
              TUtcSeconds{date::sys_days{date::year{2100} / 10 / 31}.time_since_epoch()} +
                  seconds{3600});
}

TEST(ZoneDatabase, EveryWindowsZoneHasItsZoneInTheDatabase) {
    ASSERT_GT(WindowsZoneCount, 100u);
    for (std::size_t i = 0; i < WindowsZoneCount; ++i) {
        const auto& entry = WindowsZoneTable[i];
        EXPECT_NE(FindNamedZone(entry.Database), nullptr) << entry.Windows;
        EXPECT_EQ(DatabaseZoneOfWindowsZone(entry.Windows, entry.Territory), entry.Database)
            << entry.Windows << " in " << entry.Territory;
    }
    EXPECT_EQ(DatabaseZoneOfWindowsZone("AUS Eastern Standard Time", "AU"), "Australia/Sydney");
    EXPECT_EQ(DatabaseZoneOfWindowsZone("Nepal Standard Time", ""), "Asia/Katmandu");
    EXPECT_FALSE(DatabaseZoneOfWindowsZone("Middle Earth Standard Time", "001"));
    EXPECT_FALSE(DatabaseZoneOfWindowsZone("Middle Earth Standard Time", "FI"));
}

// One Windows zone covers the clocks of several countries: the user's region picks its zone,
// and a region the table does not name gets the zone for the world as a whole.
TEST(ZoneDatabase, TheUsersRegionPicksTheZoneOfAWindowsZone) {
    const struct {
        std::string_view Windows;
        std::string_view Territory;
        std::string_view Database;
    } cases[] = {
        {"FLE Standard Time", "FI", "Europe/Helsinki"},
        {"FLE Standard Time", "UA", "Europe/Kiev"},
        {"FLE Standard Time", "EE", "Europe/Tallinn"},
        {"FLE Standard Time", "US", "Europe/Kiev"}, // no row: the world's
        {"FLE Standard Time", "", "Europe/Kiev"},
        {"FLE Standard Time", "001", "Europe/Kiev"},
        {"Lord Howe Standard Time", "AU", "Australia/Lord_Howe"},
        {"Lord Howe Standard Time", "FI", "Australia/Lord_Howe"},
        {"W. Europe Standard Time", "CH", "Europe/Zurich"},
        {"W. Europe Standard Time", "DE", "Europe/Berlin"},
        {"Pacific Standard Time", "CA", "America/Vancouver"},
        {"Pacific Standard Time", "GB", "America/Los_Angeles"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DatabaseZoneOfWindowsZone(c.Windows, c.Territory), c.Database)
            << c.Windows << " in \"" << c.Territory << '"';
    }
}

TEST(ZoneDatabase, TellsItsVersion) {
    std::ifstream file("/usr/share/zoneinfo/tzdata.zi");
    std::string line;
    std::getline(file, line);
    EXPECT_EQ("# version " + ZoneDatabaseVersion().substr(7), line);
    EXPECT_EQ(ZoneDatabaseVersion().substr(7), EmbeddedTzdataVersion());
}

} // namespace
} // namespace daylit
