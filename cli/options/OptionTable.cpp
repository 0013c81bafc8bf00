#include "OptionTable.h"

#include "DateText.h"
#include "DayModel.h"
#include "DayRecord.h"
#include "EventKinds.h"
#include "Formats.h"
#include "InputText.h"
#include "InstantText.h"
#include "TextJoin.h"
#include "ZoneDatabase.h"

#include <algorithm>
#include <stdexcept>

namespace daylit {

namespace {

constexpr std::string_view DateUse = "the dates of the sun times";

constexpr TActionSet Every{TCommandAction::Times,  TCommandAction::Now,  TCommandAction::Wait,
                           TCommandAction::Phases, TCommandAction::Path, TCommandAction::Eclipses};
constexpr TActionSet ModelUsers{TCommandAction::Times, TCommandAction::Now, TCommandAction::Wait,
                                TCommandAction::Path};
constexpr TActionSet RangeUsers{TCommandAction::Times, TCommandAction::Phases,
                                TCommandAction::Eclipses};
constexpr TActionSet TimesOnly{TCommandAction::Times};
constexpr TActionSet NowAndWait{TCommandAction::Now, TCommandAction::Wait};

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

std::vector<std::string> ShellChoices(TCommandAction /*action*/) {
    return {"bash", "zsh"};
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
    const std::string steps =
        std::to_string(FewestStepMinutes) + " to " + std::to_string(MostStepMinutes);
    return {
        {.Name = "--lat",
         .Value = "DEG",
         .Sets = &TGivenOptions::Lat,
         .Help = "latitude in decimal degrees, north positive (-90 to 90)",
         .Form = std::string(LatitudeForm),
         .Actions = Every},
        {.Name = "--lon",
         .Value = "DEG",
         .Sets = &TGivenOptions::Lon,
         .Help = "longitude in decimal degrees, east positive (-180 to 180)",
         .Form = std::string(LongitudeForm),
         .Actions = Every},
        {.Name = "--date",
         .Value = "YYYY-MM-DD",
         .Sets = &TGivenOptions::Date,
         .Help = "the date, " + dates + " (default: today at the place)",
         .Form = std::string(DateForm),
         .Actions = {TCommandAction::Times, TCommandAction::Phases, TCommandAction::Path,
                     TCommandAction::Eclipses},
         .Use = DateUse},
        {.Name = "--zone",
         .Value = "+HH:MM",
         .Sets = &TGivenOptions::Zone,
         .Help = "a fixed offset from UTC, -12:00 to +14:00",
         .Form = std::string(ZoneForm),
         .Actions = Every},
        {.Name = "--tz",
         .Value = "NAME",
         .Sets = &TGivenOptions::Tz,
         .Help = "a time zone by name (Europe/Helsinki), auto: the place's own zone from its "
                 "coordinates (the default), or local: this machine's zone",
         .Form = "a zone name such as Europe/Helsinki, auto (the place's own zone) or local (this "
                 "machine's)",
         .Actions = Every,
         .Choices = ZoneChoices},
        {.Name = "--format",
         .Value = "FORMAT",
         .Sets = &TGivenOptions::Format,
         .Help = formatHelp,
         .Form = "one of " + FormatNamesOf(TCommandAction::Times, ", ", ", "),
         .Actions = {TCommandAction::Times, TCommandAction::Now, TCommandAction::Phases,
                     TCommandAction::Path, TCommandAction::Eclipses},
         .Use = "the output's format",
         .Choices = FormatChoices},
        {.Name = "--from",
         .Value = "YYYY-MM-DD",
         .Sets = &TGivenOptions::From,
         .Help = "first date of a range (with --to or --days), " + dates,
         .Form = std::string(DateForm),
         .Actions = RangeUsers,
         .Use = DateUse},
        {.Name = "--to",
         .Value = "YYYY-MM-DD",
         .Sets = &TGivenOptions::To,
         .Help = "last date of a range, inclusive, up to " + lastDate,
         .Form = std::string(DateForm),
         .Actions = RangeUsers,
         .Use = DateUse},
        {.Name = "--days",
         .Value = "N",
         .Sets = &TGivenOptions::Days,
         .Help = "a range of N dates from --date (or --from, or today), 1 or more, ending by " +
                 lastDate,
         .Form = "a whole number of days from 1, such as 365",
         .Actions = RangeUsers,
         .Use = DateUse},
        {.Name = "--places",
         .Value = "FILE",
         .Sets = &TGivenOptions::Places,
         .Help = "CSV of places with columns name,lat,lon and an optional zone; - reads standard "
                 "input",
         .Form = "a CSV file of places, or - for standard input",
         .Actions = TimesOnly,
         .Use = "the places of the sun times",
         .Completion = TValueCompletion::Files},
        {.Name = "--events",
         .Value = "LIST",
         .Sets = &TGivenOptions::Events,
         .Help = "events written to ics, comma-separated (default: sunrise,sunset)",
         .Form = "a comma-separated list of events",
         .Actions = TimesOnly,
         .Use = "the events of a calendar",
         .Choices = EventListChoices,
         .Completion = TValueCompletion::EventList},
        {.Name = "--name",
         .Value = "TEXT",
         .Sets = &TGivenOptions::Name,
         .Help = "a name for the place of --lat and --lon, shown in every format (chart title, "
                 "calendar, CSV and JSON name)",
         .Form = "a name for the place given by --lat and --lon, such as Sydney",
         .Actions = TimesOnly,
         .Use = "the name shown with the sun times"},
        {.Name = "--model",
         .Value = "MODEL",
         .Sets = &TGivenOptions::Model,
         .Help = "almanac (default: times to the second, day length, golden and blue hour) or "
                 "window (the window program's own times)",
         .Form = Listed(ModelChoices(TCommandAction::Times), ", ", " or "),
         .Actions = ModelUsers,
         .Choices = ModelChoices},
        {.Name = "--elevation",
         .Value = "METRES",
         .Sets = &TGivenOptions::Elevation,
         .Help = "the observer's height above the surrounding terrain, " + elevations +
                 " (default 0); almanac model only",
         .Form = "a height in metres above the surrounding terrain, from " + elevations +
                 ", such as 120",
         .Actions = {TCommandAction::Times, TCommandAction::Now, TCommandAction::Wait,
                     TCommandAction::Path, TCommandAction::Eclipses}},
        {.Name = "--altitude",
         .Value = "DEG[,DEG...]",
         .Sets = &TGivenOptions::Altitude,
         .Help = "also report when the Sun's centre rises and sets through these altitudes, -90 "
                 "to 90 (almanac model only)",
         .Form = "comma-separated altitudes in degrees from -90 to 90, such as 10 or -2.5,6"},
        {.Name = "--at",
         .Value = "DATETIME",
         .Sets = &TGivenOptions::At,
         .Help = "now and wait: the moment taken as now, " + dates +
                 ", such as 2024-06-21T22:30:00+02:00 (wait then chooses the event; it ends at "
                 "the moment it prints, by this machine's clock, at once if that has passed)",
         .Form = std::string(InstantForm),
         .Actions = NowAndWait,
         .Use = "the moment of now and wait"},
        {.Name = "--is",
         .Value = "PHASE",
         .Sets = &TGivenOptions::Is,
         .Help = "now: exit 0 if the light is day, civil, nautical, astronomical or night, or the "
                 "Moon is up (moon_up) or down (moon_down), else 1; prints nothing",
         .Form = "one of " + Listed(IsChoices(TCommandAction::Now), ", ", ", "),
         .Actions = {TCommandAction::Now},
         .Use = "the test of now",
         .Choices = IsChoices},
        {.Name = "--offset",
         .Value = "MINUTES",
         .Sets = &TGivenOptions::Offset,
         .Help = "wait: minutes after (or, negative, before) the event, " + offsets,
         .Form = "a whole number of minutes from " + offsets + ", such as -15",
         .Actions = {TCommandAction::Wait},
         .Use = "the offset of wait"},
        {.Name = "--step",
         .Value = "MINUTES",
         .Sets = &TGivenOptions::Step,
         .Help = "path: minutes between rows, " + steps + " (default " +
                 std::to_string(DefaultStepMinutes) + ")",
         .Form = "a whole number of minutes from " + steps + ", such as 30",
         .Actions = {TCommandAction::Path},
         .Use = "the step of path"},
        {.Name = "--jobs",
         .Value = "N",
         .Sets = &TGivenOptions::Jobs,
         .Help = "threads that compute a range or a list of places, " + jobs +
                 " (default: the number of cores); the output is the same for any N",
         .Form = "a whole number of threads from " + jobs + ", such as 2"},
        {.Name = "--completion",
         .Value = "SHELL",
         .Sets = &TGivenOptions::Completion,
         .Help = "print the completion script for bash or zsh and exit (the build installs "
                 "both)",
         .Form = Listed(ShellChoices(TCommandAction::Times), ", ", " or "),
         .Actions = Every,
         .Choices = ShellChoices},
        {.Name = "--version",
         .Sets = &TGivenOptions::Version,
         .Help = "print the version and exit",
         .Actions = Every},
        {.Name = "--manual",
         .Sets = &TGivenOptions::Manual,
         .Help = "print the manual page, in troff for man, and exit",
         .Actions = Every},
        {.Name = "--dry-run",
         .Sets = &TGivenOptions::DryRun,
         .Help = "wait: print the instant it would wait until, and exit",
         .Actions = {TCommandAction::Wait}},
        {.Name = "--moon",
         .Sets = &TGivenOptions::Moon,
         .Help = "also the Moon: moonrise, transit, moonset, illumination and phase; path: its "
                 "azimuth and altitude (almanac model only)",
         .Actions = ModelUsers},
        {.Name = "--azimuths",
         .Sets = &TGivenOptions::Azimuths,
         .Help = "a range's text: under each date's row, each event's direction in whole "
                 "degrees (azimuth; at noon and the Moon's transit, altitude; almanac model "
                 "only)",
         .Actions = {TCommandAction::Times}},
        {.Name = "--lunar",
         .Sets = &TGivenOptions::Lunar,
         .Help = "eclipses: the lunar eclipses only (the default: lunar and solar)",
         .Actions = {TCommandAction::Eclipses}},
        {.Name = "--solar",
         .Sets = &TGivenOptions::Solar,
         .Help = "eclipses: the solar eclipses only (the default: lunar and solar); with a place, "
                 "those seen there with the Sun up",
         .Actions = {TCommandAction::Eclipses}},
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
        PathUsage(),
        EclipsesUsage(),
        "daylit --help | --version | --manual | --completion bash|zsh",
    };
}

} // namespace

std::vector<std::string> TOptionEntry::ChoicesFor(TCommandAction action) const {
    return Choices == nullptr ? std::vector<std::string>() : Choices(action);
}

bool TOptionEntry::IsGiven(const TGivenOptions& given) const {
    return IsFlag() ? given.*std::get<TGivenFlag>(Sets)
                    : (given.*std::get<TGivenValue>(Sets)).has_value();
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

const std::string& PathUsage() {
    static const std::string usage =
        "daylit path --lat DEG --lon DEG [--date YYYY-MM-DD] [--step MINUTES] [--zone +HH:MM | "
        "--tz NAME|auto|local] [--elevation METRES] [--format " +
        FormatNamesOf(TCommandAction::Path, "|", "|") + "] [--moon]";
    return usage;
}

const std::string& EclipsesUsage() {
    static const std::string usage =
        "daylit eclipses [--date YYYY-MM-DD | --from YYYY-MM-DD --to YYYY-MM-DD | --from "
        "YYYY-MM-DD --days N] [--lat DEG --lon DEG [--elevation METRES]] [--zone +HH:MM | --tz "
        "NAME|auto|local] [--lunar | --solar] [--format " +
        FormatNamesOf(TCommandAction::Eclipses, "|", "|") + "]";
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
            all.push_back({LightPhaseName(phase), phase, std::nullopt});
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
