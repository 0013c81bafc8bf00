#include "OptionTable.h"

#include "DateText.h"
#include "DayRecord.h"
#include "EventKinds.h"
#include "Formats.h"
#include "InputText.h"
#include "InstantText.h"
#include "MoonModel.h"
#include "PhaseModel.h"
#include "TextJoin.h"
#include "ZoneDatabase.h"

#include <algorithm>
#include <stdexcept>

namespace daylit {

namespace {

constexpr std::string_view DateUse = "the dates of the sun times";

constexpr TActionSet Every{TCommandAction::Times, TCommandAction::Now, TCommandAction::Wait,
                           TCommandAction::Phases};
constexpr TActionSet TimesAndPhases{TCommandAction::Times, TCommandAction::Phases};
constexpr TActionSet TimesOnly{TCommandAction::Times};
constexpr TActionSet NowAndWait{TCommandAction::Now, TCommandAction::Wait};
constexpr TActionSet SunAndMoment{TCommandAction::Times, TCommandAction::Now, TCommandAction::Wait};

std::vector<std::string> Split(std::string_view list) {
    std::vector<std::string> words;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        words.emplace_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return words;
}

std::vector<std::string> FormatChoices(TCommandAction action) {
    return Split(FormatNamesOf(action, ",", ","));
}

std::vector<std::string> ZoneChoices(TCommandAction /*action*/) {
    std::vector<std::string> names = {"auto", "local"};
    for (std::string& name : NamedZoneNames()) {
        names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> EventListChoices(TCommandAction /*action*/) {
    return EventChoices();
}

std::vector<std::string> IsChoices(TCommandAction /*action*/) {
    std::vector<std::string> names;
    for (const TIsTest& test : IsTests()) {
        names.emplace_back(test.Name);
    }
    return names;
}

std::vector<std::string> ModelChoices(TCommandAction /*action*/) {
    return {ModelNames.begin(), ModelNames.end()};
}

std::string Listed(const std::vector<std::string>& words, std::string_view separator,
                   std::string_view last) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        text += i == 0 ? "" : i + 1 == words.size() ? last : separator;
        text += words[i];
    }
    return text;
}

std::vector<TOptionEntry> MakeOptionTable() {
    std::string formatHelp = FormatNamesOf(TCommandAction::Times, ", ", " or ");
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
         std::string(LatitudeForm), Every},
        {"--lon", "DEG", "longitude in decimal degrees, east positive (-180 to 180)",
         std::string(LongitudeForm), Every},
        {"--date", "YYYY-MM-DD", "the date, " + dates + " (default: today at the place)",
         std::string(DateForm), TimesAndPhases, DateUse},
        {"--zone", "+HH:MM", "a fixed offset from UTC, -12:00 to +14:00", std::string(ZoneForm),
         Every},
        {"--tz", "NAME",
         "a time zone by name (Europe/Helsinki), auto: the place's own zone from its "
         "coordinates (the default), or local: this machine's zone",
         "a zone name such as Europe/Helsinki, auto (the place's own zone) or local (this "
         "machine's)",
         Every, "", ZoneChoices},
        {"--format",
         "FORMAT",
         formatHelp,
         "one of " + FormatNamesOf(TCommandAction::Times, ", ", ", "),
         {TCommandAction::Times, TCommandAction::Now, TCommandAction::Phases},
         "the output's format",
         FormatChoices},
        {"--from", "YYYY-MM-DD", "first date of a range (with --to or --days), " + dates,
         std::string(DateForm), TimesAndPhases, DateUse},
        {"--to", "YYYY-MM-DD", "last date of a range, inclusive, up to " + lastDate,
         std::string(DateForm), TimesAndPhases, DateUse},
        {"--days", "N",
         "a range of N dates from --date (or --from, or today), 1 or more, ending by " + lastDate,
         "a whole number of days from 1, such as 365", TimesAndPhases, DateUse},
        {"--places", "FILE",
         "CSV of places with columns name,lat,lon and an optional zone; - reads standard input",
         "a CSV file of places, or - for standard input", TimesOnly, "the places of the sun times",
         nullptr, TValueCompletion::Files},
        {"--events", "LIST", "events written to ics, comma-separated (default: sunrise,sunset)",
         "a comma-separated list of events", TimesOnly, "the events of a calendar",
         EventListChoices, TValueCompletion::EventList},
        {"--name", "TEXT",
         "a name for the place of --lat and --lon, shown in every format (chart title, "
         "calendar, CSV and JSON name)",
         "a name for the place given by --lat and --lon, such as Sydney", TimesOnly,
         "the name shown with the sun times"},
        {"--model", "MODEL",
         "almanac (default: times to the second, day length, golden and blue hour) or window "
         "(the window program's own times)",
         Listed(ModelChoices(TCommandAction::Times), ", ", " or "), SunAndMoment, "", ModelChoices},
        {"--elevation", "METRES",
         "the observer's height above the surrounding terrain, " + elevations +
             " (default 0); almanac model only",
         "a height in metres above the surrounding terrain, from " + elevations + ", such as 120"},
        {"--altitude", "DEG[,DEG...]",
         "also report when the Sun's centre rises and sets through these altitudes, -90 to 90 "
         "(almanac model only)",
         "comma-separated altitudes in degrees from -90 to 90, such as 10 or -2.5,6"},
        {"--at", "DATETIME",
         "now and wait: the moment taken as now, " + dates +
             ", such as 2024-06-21T22:30:00+02:00 (wait then chooses the event; it ends at the "
             "moment it prints, by this machine's clock, at once if that has passed)",
         std::string(InstantForm), NowAndWait, "the moment of now and wait"},
        {"--is",
         "PHASE",
         "now: exit 0 if the light is day, civil, nautical, astronomical or night, or the Moon "
         "is up (moon_up) or down (moon_down), else 1; prints nothing",
         "one of " + Listed(IsChoices(TCommandAction::Now), ", ", ", "),
         {TCommandAction::Now},
         "the test of now",
         IsChoices},
        {"--offset",
         "MINUTES",
         "wait: minutes after (or, negative, before) the event, " + offsets,
         "a whole number of minutes from " + offsets + ", such as -15",
         {TCommandAction::Wait},
         "the offset of wait"},
        {"--jobs", "N",
         "threads that compute a range or a list of places, " + jobs +
             " (default: the number of cores); the output is the same for any N",
         "a whole number of threads from " + jobs + ", such as 2"},
        {"--version", "", "print the version and exit", "", Every},
        {"--dry-run",
         "",
         "wait: print the instant it would wait until, and exit",
         "",
         {TCommandAction::Wait}},
        {"--moon", "",
         "also the Moon: moonrise, transit, moonset, illumination and phase (almanac model "
         "only)"},
    };
}

std::vector<std::string> MakeUsageLines() {
    const std::string zone = " [--zone +HH:MM | --tz NAME|auto|local]";
    const std::string range = " [--date YYYY-MM-DD | --from YYYY-MM-DD --to YYYY-MM-DD | "
                              "--from YYYY-MM-DD --days N]";
    return {
        "daylit --lat DEG --lon DEG" + range + zone + " [--format FORMAT] [OPTIONS]",
        "daylit --places FILE|-" + range + zone + " [--format FORMAT] [OPTIONS]",
        "daylit now --lat DEG --lon DEG" + zone + " [--at DATETIME] [--is PHASE] [--format " +
            FormatNamesOf(TCommandAction::Now, "|", "|") + "] [--moon]",
        "daylit wait EVENT --lat DEG --lon DEG" + zone +
            " [--offset MINUTES] [--at DATETIME] [--dry-run]",
        PhasesUsage(),
        "daylit --help | --version",
    };
}

} // namespace

std::vector<std::string> TOptionEntry::ChoicesFor(TCommandAction action) const {
    return Choices == nullptr ? std::vector<std::string>() : Choices(action);
}

const std::vector<TOptionEntry>& OptionTable() {
    static const std::vector<TOptionEntry> table = MakeOptionTable();
    return table;
}

const std::string& PhasesUsage() {
    static const std::string usage =
        "daylit phases [--from YYYY-MM-DD --to YYYY-MM-DD | --days N] [--tz NAME | --zone +HH:MM | "
        "--lat DEG --lon DEG] [--format " +
        FormatNamesOf(TCommandAction::Phases, "|", "|") + "]";
    return usage;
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

const std::vector<TIsTest>& IsTests() {
    static const std::vector<TIsTest> tests = [] {
        std::vector<TIsTest> all;
        for (const TPhase phase :
             {TPhase::Day, TPhase::Civil, TPhase::Nautical, TPhase::Astronomical, TPhase::Night}) {
            all.push_back({PhaseName(phase), phase, std::nullopt});
        }
        all.push_back({"moon_up", std::nullopt, true});
        all.push_back({"moon_down", std::nullopt, false});
        return all;
    }();
    return tests;
}

std::vector<std::string> EventChoices() {
    return Split(EventNamesList(MoonValueColumns()));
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
