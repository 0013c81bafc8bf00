#include "OptionTable.h"

#include "DateText.h"
#include "DayModel.h"
#include "DayRecord.h"
#include "EventKinds.h"
#include "Formats.h"
#include "InputText.h"
#include "InstantText.h"
#include "TextJoin.h"

#include <algorithm>
#include <stdexcept>

namespace daylit {

namespace {

constexpr std::string_view DateUse = "the dates of the sun times";

std::vector<TOptionEntry> MakeOptionTable() {
    const auto all = [](const TFormatEntry&) { return true; };
    std::string formatHelp = FormatNames(all, ", ", " or ");
    formatHelp.insert(Formats[0].Name.size(), " (default)");
    const std::string lastDate = DateText(LastCalendarYear / std::chrono::December / 31);
    const std::string dates =
        DateText(FirstCalendarYear / std::chrono::January / 1) + " to " + lastDate;
    const std::string elevations = "0 to " + std::to_string(MostElevationMetres);
    const std::string offsets =
        std::to_string(-MostOffsetMinutes) + " to " + std::to_string(MostOffsetMinutes);
    const std::string jobs = "1 to " + std::to_string(MostJobs);
    return {
        {"--lat", "DEG", "latitude in decimal degrees, north positive (-90 to 90)",
         std::string(LatitudeForm), true, true, true, "", true},
        {"--lon", "DEG", "longitude in decimal degrees, east positive (-180 to 180)",
         std::string(LongitudeForm), true, true, true, "", true},
        {"--date", "YYYY-MM-DD", "the date, " + dates + " (default: today at the place)",
         std::string(DateForm), true, false, false, DateUse, true},
        {"--zone", "+HH:MM", "a fixed offset from UTC, -12:00 to +14:00", std::string(ZoneForm),
         true, true, true, "", true},
        {"--tz", "NAME",
         "a time zone by name (Europe/Helsinki), auto: the place's own zone from its "
         "coordinates (the default), or local: this machine's zone",
         "a zone name such as Europe/Helsinki, auto (the place's own zone) or local (this "
         "machine's)",
         true, true, true, "", true},
        {"--format", "FORMAT", formatHelp, "one of " + FormatNames(all, ", ", ", "), true, true,
         false, "the output's format", true},
        {"--from", "YYYY-MM-DD", "first date of a range (with --to or --days), " + dates,
         std::string(DateForm), true, false, false, DateUse, true},
        {"--to", "YYYY-MM-DD", "last date of a range, inclusive, up to " + lastDate,
         std::string(DateForm), true, false, false, DateUse, true},
        {"--days", "N",
         "a range of N dates from --date (or --from, or today), 1 or more, ending by " + lastDate,
         "a whole number of days from 1, such as 365", true, false, false, DateUse, true},
        {"--places", "FILE",
         "CSV of places with columns name,lat,lon and an optional zone; - reads standard input",
         "a CSV file of places, or - for standard input", true, false, false,
         "the places of the sun times"},
        {"--events", "LIST", "events written to ics, comma-separated (default: sunrise,sunset)",
         "a comma-separated list of events", true, false, false, "the events of a calendar"},
        {"--name", "TEXT",
         "a name for the place of --lat and --lon, shown in every format (chart title, "
         "calendar, CSV and JSON name)",
         "a name for the place given by --lat and --lon, such as Sydney", true, false, false,
         "the name shown with the sun times"},
        {"--model", "MODEL",
         "almanac (default: times to the second, day length, golden and blue hour) or window "
         "(the window program's own times)",
         "almanac or window", true, true, true, ""},
        {"--elevation", "METRES",
         "the observer's height above the surrounding terrain, " + elevations +
             " (default 0); almanac model only",
         "a height in metres above the surrounding terrain, from " + elevations + ", such as 120",
         true, true, true, ""},
        {"--altitude", "DEG[,DEG...]",
         "also report when the Sun's centre rises and sets through these altitudes, -90 to 90 "
         "(almanac model only)",
         "comma-separated altitudes in degrees from -90 to 90, such as 10 or -2.5,6", true, true,
         true, ""},
        {"--at", "DATETIME",
         "now and wait: the moment taken as now, " + dates +
             ", such as 2024-06-21T22:30:00+02:00 (wait then chooses the event; it ends at the "
             "moment it prints, by this machine's clock, at once if that has passed)",
         std::string(InstantForm), false, true, true, "the moment of now and wait"},
        {"--is", "PHASE",
         "now: exit 0 if the light is day, civil, nautical, astronomical or night, or the Moon "
         "is up (moon_up) or down (moon_down), else 1; prints nothing",
         "one of day, civil, nautical, astronomical, night, moon_up, moon_down", false, true, false,
         "the test of now"},
        {"--offset", "MINUTES", "wait: minutes after (or, negative, before) the event, " + offsets,
         "a whole number of minutes from " + offsets + ", such as -15", false, false, true,
         "the offset of wait"},
        {"--jobs", "N",
         "threads that compute a range or a list of places, " + jobs +
             " (default: the number of cores); the output is the same for any N",
         "a whole number of threads from " + jobs + ", such as 2", true, true, true, ""},
    };
}

std::vector<std::string> MakeUsageLines() {
    const auto forNow = [](const TFormatEntry& entry) { return entry.ForNow; };
    const std::string zone = " [--zone +HH:MM | --tz NAME|auto|local]";
    const std::string range = " [--date YYYY-MM-DD | --from YYYY-MM-DD --to YYYY-MM-DD | "
                              "--from YYYY-MM-DD --days N]";
    return {
        "daylit --lat DEG --lon DEG" + range + zone + " [--format FORMAT] [OPTIONS]",
        "daylit --places FILE|-" + range + zone + " [--format FORMAT] [OPTIONS]",
        "daylit now --lat DEG --lon DEG" + zone + " [--at DATETIME] [--is PHASE] [--format " +
            FormatNames(forNow, "|", "|") + "] [--moon]",
        "daylit wait EVENT --lat DEG --lon DEG" + zone +
            " [--offset MINUTES] [--at DATETIME] [--dry-run]",
        std::string(PhasesUsage),
        "daylit --help | --version",
    };
}

} // namespace

bool TOptionEntry::AcceptedBy(TCommandAction action) const {
    switch (action) {
    case TCommandAction::Times:
        return Times;
    case TCommandAction::Now:
        return Now;
    case TCommandAction::Wait:
        return Wait;
    case TCommandAction::Phases:
        return Phases;
    }
    return false;
}

const std::vector<TOptionEntry>& OptionTable() {
    static const std::vector<TOptionEntry> table = MakeOptionTable();
    return table;
}

const std::vector<TFlagEntry>& FlagTable() {
    static const std::vector<TFlagEntry> table = {
        {"--version", "print the version and exit"},
        {"--dry-run", "wait: print the instant it would wait until, and exit"},
        {"--moon", "also the Moon: moonrise, transit, moonset, illumination and phase (almanac "
                   "model only)"},
    };
    return table;
}

const std::vector<std::string>& UsageLines() {
    static const std::vector<std::string> lines = MakeUsageLines();
    return lines;
}

const TOptionEntry& OptionNamed(std::string_view name) {
    for (const TOptionEntry& option : OptionTable()) {
        if (option.Name == name) {
            return option;
        }
    }
    throw std::logic_error("no option " + std::string(name));
}

std::string EventNamesList(const std::vector<TValueColumn>& values) {
    std::string names;
    for (const auto& kind : EventKinds) {
        names += names.empty() ? "" : ",";
        names += kind.Name;
    }
    for (const auto& kind : PeriodKinds) {
        Append(names, ",", kind.Name);
    }
    const auto isPhase = [](const TValueColumn& column) {
        const auto& phases = PhaseValueColumns();
        return std::any_of(phases.begin(), phases.end(),
                           [&](const TValueColumn& phase) { return phase.Name == column.Name; });
    };
    for (const auto& column : PhaseValueColumns()) {
        Append(names, ",", column.Name);
    }
    for (const TValueColumn& column : values) {
        if (column.Kind == TValueKind::Event && !column.Name.empty() && !isPhase(column)) {
            Append(names, ",", column.Name);
        }
    }
    return names;
}

} // namespace daylit
