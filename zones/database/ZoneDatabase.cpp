// The zones of the database, each made once from its record and kept for the program's life.
#include "ZoneDatabase.h"

#include "ZoneDatabaseSource.h"

#include <map>
#include <memory>
#include <mutex>

namespace daylit {

namespace {

// Zones by name, made once: the command's threads share them.
class TZoneCache {
  public:
    template <typename TMake> const TNamedZone* Find(std::string_view name, TMake make) {
        const std::lock_guard lock(Guard);
        if (const auto known = Zones.find(name); known != Zones.end()) {
            return known->second.get();
        }
        std::unique_ptr<TNamedZone> zone = make();
        if (!zone) {
            return nullptr;
        }
        return Zones.emplace(std::string(name), std::move(zone)).first->second.get();
    }

  private:
    std::mutex Guard;
    std::map<std::string, std::unique_ptr<TNamedZone>, std::less<>> Zones;
};

} // namespace

std::string ZoneDatabaseVersion() {
    return "tzdata " + SourceVersion();
}

std::string MissingZoneDatabaseAdvice() {
    return NamedZoneNames().empty() ? SourceMissingAdvice() : "";
}

const TNamedZone* FindNamedZone(std::string_view name) {
    static TZoneCache zones;
    return zones.Find(name, [name]() -> std::unique_ptr<TNamedZone> {
        auto history = SourceZoneHistory(name);
        return history ? ZoneFromHistory(std::string(name), *history) : nullptr;
    });
}

std::vector<std::string> NamedZoneNames() {
    return SourceZoneNames();
}

const TNamedZone* FindRuleZone(std::string_view rule) {
    static TZoneCache zones;
    return zones.Find(rule, [rule] { return ZoneFromRule(rule); });
}

} // namespace daylit
