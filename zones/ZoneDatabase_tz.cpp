// Named zones from the system's zoneinfo files, read by the date library. Its table of
// changes ends where the files' explicit transitions end (2037 in most); the rule each file
// carries for later years, a POSIX TZ text on its last line, takes over from there.
#include "ZoneDatabase.h"

#include <date/ptz.h>
#include <date/tz.h>

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace daylit {

using namespace std::chrono;

namespace {

constexpr std::string_view ZoneInfoFolder = "/usr/share/zoneinfo/";

// The rule on the last line of a zoneinfo file (empty when it has none).
std::string FileRuleText(const std::string& name) {
    std::ifstream file(std::string(ZoneInfoFolder) + name, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(file), {}};
    if (content.size() < 2 || content.back() != '\n') {
        return {};
    }
    const std::size_t start = content.rfind('\n', content.size() - 2);
    return start == std::string::npos ? std::string()
                                      : content.substr(start + 1, content.size() - start - 2);
}

std::optional<Posix::time_zone> ReadRule(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        return Posix::time_zone(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

TOffsetSpan SpanOf(const date::sys_info& info) {
    return {time_point_cast<seconds>(info.begin), time_point_cast<seconds>(info.end),
            static_cast<int>(info.offset.count())};
}

class TDatabaseZone final : public TNamedZone {
  public:
    explicit TDatabaseZone(const date::time_zone& zone)
        : Zone(zone), ZoneName(zone.name()), RuleText(FileRuleText(ZoneName)),
          Rule(ReadRule(RuleText)),
          LastChange(Zone.get_info(date::sys_days{date::year{9999} / 1 / 1}).begin) {}

    const std::string& Name() const override { return ZoneName; }

    TOffsetSpan SpanAt(TUtcSeconds instant) const override {
        CheckRuleFor(instant);
        if (!Rule || instant < LastChange) {
            TOffsetSpan span = SpanOf(Zone.get_info(instant));
            span.End = std::min(span.End, Rule ? LastChange : span.End);
            return span;
        }
        TOffsetSpan span = SpanOf(Rule->get_info(instant));
        span.Begin = std::max(span.Begin, LastChange);
        return span;
    }

    int OffsetOfLocalTime(seconds local) const override {
        const date::local_seconds reading{local};
        CheckRuleFor(TUtcSeconds{local - date::days{1}});
        // A day's margin: no zone's offset reaches a day, so the reading lies past the last
        // change whichever offset it is read in.
        if (Rule && reading > date::local_seconds{LastChange.time_since_epoch()} + date::days{1}) {
            return static_cast<int>(Rule->get_info(reading).first.offset.count());
        }
        return static_cast<int>(Zone.get_info(reading).first.offset.count());
    }

  private:
    // A rule this library cannot read (such as Greenland's, whose changes come at -1:00)
    // leaves the years after the file's table unknown: an error rather than a wrong time.
    void CheckRuleFor(TUtcSeconds instant) const {
        if (!Rule && !RuleText.empty() && instant >= LastChange) {
            throw std::runtime_error("the time zone database's rule for " + ZoneName + " after " +
                                     date::format("%F", LastChange) + ", \"" + RuleText +
                                     "\", cannot be read here; for those dates give --zone "
                                     "+HH:MM");
        }
    }

    const date::time_zone& Zone;
    std::string ZoneName;
    std::string RuleText;
    std::optional<Posix::time_zone> Rule;
    TUtcSeconds LastChange;
};

// A zone made of a rule alone, as the TZ variable may give it.
class TRuleZone final : public TNamedZone {
  public:
    TRuleZone(std::string text, Posix::time_zone rule)
        : Text(std::move(text)), Rule(std::move(rule)) {}

    const std::string& Name() const override { return Text; }
    TOffsetSpan SpanAt(TUtcSeconds instant) const override {
        return SpanOf(Rule.get_info(instant));
    }
    int OffsetOfLocalTime(seconds local) const override {
        return static_cast<int>(Rule.get_info(date::local_seconds{local}).first.offset.count());
    }

  private:
    std::string Text;
    Posix::time_zone Rule;
};

const TNamedZone* Wrapped(const date::time_zone* zone) {
    static std::mutex guard;
    static std::map<const date::time_zone*, std::unique_ptr<TDatabaseZone>> zones;
    const std::lock_guard lock(guard);
    auto& slot = zones[zone];
    if (!slot) {
        slot = std::make_unique<TDatabaseZone>(*zone);
    }
    return slot.get();
}

} // namespace

bool HaveZoneDatabase() {
    return true;
}

const TNamedZone* FindNamedZone(std::string_view name) {
    // The date library would take a path such as "../../etc/passwd" as a name.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) {
        return nullptr;
    }
    try {
        return Wrapped(date::locate_zone(name));
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

std::vector<std::string> NamedZoneNames() {
    std::vector<std::string> names;
    for (const auto& zone : date::get_tzdb().zones) {
        names.push_back(zone.name());
    }
    return names;
}

const TNamedZone* FindRuleZone(std::string_view rule) {
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<TRuleZone>, std::less<>> zones;
    const std::lock_guard lock(guard);
    if (const auto known = zones.find(rule); known != zones.end()) {
        return known->second.get();
    }
    try {
        Posix::time_zone parsed{std::string(rule)};
        auto& slot = zones[std::string(rule)];
        slot = std::make_unique<TRuleZone>(std::string(rule), parsed);
        return slot.get();
    } catch (const std::exception&) {
        return nullptr;
    }
}

const TNamedZone* SystemNamedZone() {
    try {
        return Wrapped(date::current_zone());
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

} // namespace daylit
