// The zone database as the machine keeps it: the zoneinfo files of its tzdata, so that an
// update of the system's tzdata reaches the command without a new build.
#include "TzifFile.h"
#include "ZoneDatabase.h"
#include "ZoneDatabaseSource.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace daylit {

namespace {

constexpr std::string_view SystemZoneInfoFolder = "/usr/share/zoneinfo";

// The machine's zoneinfo folder: TZDIR when set, as the C library takes it, else the system's.
std::filesystem::path ReadZoneInfoFolder() {
    const char* variable = std::getenv("TZDIR");
    return variable != nullptr && *variable != '\0' ? std::filesystem::path(variable)
                                                    : std::filesystem::path(SystemZoneInfoFolder);
}

const std::filesystem::path ZoneInfoFolder = ReadZoneInfoFolder();

std::optional<std::string> FileContent(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::string{std::istreambuf_iterator<char>(file), {}};
}

bool IsZoneFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    char magic[4] = {};
    return file.read(magic, sizeof magic) && std::string_view(magic, sizeof magic) == "TZif";
}

// The folder holds more than the zones: the same zones again under posix/ and right/ (with
// leap seconds), posixrules (the default rule's zone), Factory (a placeholder, "-00"), and
// tables. The names are those the date library lists for the same folder.
bool IsZoneName(const std::filesystem::path& relative) {
    const std::string first = relative.begin()->string();
    return first != "posix" && first != "right" && relative != "posixrules" &&
           relative != "Factory" && relative != "localtime";
}

// Whether SourceZoneNames lists the name, without walking the whole folder (which costs most of
// a one-date run): a relative path of plain components, through real folders (the walk does
// not follow a linked folder), to a zone file.
bool IsListedName(std::string_view name) {
    if (name.empty() || name.front() == '/') {
        return false;
    }
    std::filesystem::path folder = ZoneInfoFolder;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = name.find('/', start);
        const std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        folder /= part;
        std::error_code error;
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, error))) {
            return false;
        }
        start = slash + 1;
    }
    const std::filesystem::path relative{name};
    const std::filesystem::path path = ZoneInfoFolder / relative;
    std::error_code error;
    return IsZoneName(relative) && std::filesystem::is_regular_file(path, error) &&
           IsZoneFile(path);
}

} // namespace

std::optional<TZoneHistory> SourceZoneHistory(std::string_view name) {
    // Only names of the list: a name such as "../../etc/passwd" or "posix/UTC" is none.
    if (!IsListedName(name)) {
        return std::nullopt;
    }
    const std::filesystem::path path = ZoneInfoFolder / name;
    const auto content = FileContent(path);
    if (!content) {
        return std::nullopt;
    }
    return ReadTzif(*content, path.string());
}

std::vector<std::string> SourceZoneNames() {
    std::vector<std::string> names;
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(ZoneInfoFolder, error);
         !error && entry != std::filesystem::recursive_directory_iterator();
         entry.increment(error)) {
        const std::filesystem::path relative = entry->path().lexically_relative(ZoneInfoFolder);
        if (entry->is_directory() && !IsZoneName(relative)) {
            entry.disable_recursion_pending();
        } else if (entry->is_regular_file() && IsZoneName(relative) && IsZoneFile(entry->path())) {
            names.push_back(relative.generic_string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string SourceVersion() {
    // tzdata.zi, the database's source in one file, starts with "# version 2025b".
    std::ifstream file(ZoneInfoFolder / "tzdata.zi");
    std::string line;
    constexpr std::string_view prefix = "# version ";
    if (std::getline(file, line) && line.rfind(prefix, 0) == 0) {
        return line.substr(prefix.size());
    }
    return "unknown";
}

std::string SourceMissingAdvice() {
    return "this machine has no time zone database (no zoneinfo files in " +
           ZoneInfoFolder.string() +
           "); install it (the tzdata package: apt-get install tzdata), or give the offset "
           "with --zone +HH:MM";
}

const TNamedZone* SystemNamedZone() {
    // /etc/localtime links to the zone's file; /etc/timezone names it on older systems.
    std::error_code error;
    const std::string target = std::filesystem::read_symlink("/etc/localtime", error).string();
    constexpr std::string_view folder = "zoneinfo/";
    if (const auto at = target.rfind(folder); !error && at != std::string::npos) {
        return FindNamedZone(target.substr(at + folder.size()));
    }
    std::ifstream file("/etc/timezone");
    std::string name;
    return std::getline(file, name) ? FindNamedZone(name) : nullptr;
}

} // namespace daylit
