// The daylit command's options, each described once: its name, the form of its value, its help,
// the actions that accept it, the values it may take, and what it sets among the options given.
// The parser, the help, the manual page and the shell completions all read this one table.
#pragma once

#include "CommandAction.h"
#include "DayRecord.h"
#include "LightPhase.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace daylit {

// The limits the parser holds values to, which the help states.
inline constexpr int MostElevationMetres = 100'000;
inline constexpr int MostOffsetMinutes = 1440;
inline constexpr int MostJobs = 256;
inline constexpr int FewestStepMinutes = 1;
inline constexpr int MostStepMinutes = 240;
inline constexpr int DefaultStepMinutes = 10;
inline constexpr int MostRayKilometres = 1000;
inline constexpr int DefaultRayKilometres = 10;
// daylit align: the tolerance's limit in degrees, the eye's height above the ground in metres
// by default, the dates searched without a range, and the ground's lowest and highest.
inline constexpr double MostToleranceDegrees = 10.0;
inline constexpr double DefaultEyeHeightMetres = 1.7;
inline constexpr int DefaultAlignDays = 365;
inline constexpr int LowestGroundMetres = -500;
inline constexpr int HighestGroundMetres = 9'000;
inline constexpr int DefaultDemRadiusKm = 50;
inline constexpr int MostDemRadiusKm = 200;
inline constexpr int MostEyeHeightMetres = 1000;
// The most seconds wait --late-limit may allow a late wake-up.
inline constexpr int MostLateLimitSeconds = 86'400;

// The words a value may be for an action, in the order they are offered; none for a free value.
using TChoices = std::vector<std::string> (*)(TCommandAction action);

// How a value is completed beyond its choices.
enum class TValueCompletion { Words, EventList, Files };

// The options as given on the command line, each value as it was typed: what the options'
// definitions set. The parser checks them afterwards, in the order of its rules.
struct TGivenOptions {
    std::optional<std::string> Lat;
    std::optional<std::string> Lon;
    std::optional<std::string> Date;
    std::optional<std::string> Zone;
    std::optional<std::string> Tz;
    std::optional<std::string> Format;
    std::optional<std::string> From;
    std::optional<std::string> To;
    std::optional<std::string> Days;
    std::optional<std::string> Places;
    std::optional<std::string> Events;
    std::optional<std::string> Name;
    std::optional<std::string> Model;
    std::optional<std::string> Elevation;
    std::optional<std::string> Altitude;
    std::optional<std::string> Horizon;
    std::optional<std::string> At;
    std::optional<std::string> Is;
    std::optional<std::string> Offset;
    std::optional<std::string> Jobs;
    std::optional<std::string> Step;
    std::optional<std::string> RayLength;
    std::optional<std::string> Windows;
    std::optional<std::string> Window; // the first of --window's
    std::vector<std::string> WindowDefinitions;
    std::optional<std::string> ShootingOffsets;
    std::optional<std::string> Dem;
    std::optional<std::string> DemRadius;
    std::optional<std::string> EyeHeight;
    std::optional<std::string> Completion;
    std::optional<std::string> Toward;
    std::optional<std::string> Azimuth;
    std::optional<std::string> Body;
    std::optional<std::string> Tolerance;
    std::optional<std::string> NotBefore;
    std::optional<std::string> NotAfter;
    std::optional<std::string> LateLimit;
    bool Version = false;
    bool Manual = false;
    bool DryRun = false;
    bool Moon = false;
    bool Azimuths = false;
    bool Seasons = false;
    bool Lunar = false;
    bool Solar = false;
};

// What an option sets among those given: its value as typed, or a flag's presence.
using TGivenValue = std::optional<std::string> TGivenOptions::*;
using TGivenFlag = bool TGivenOptions::*;

// One option of the command, with or without a value.
struct TOptionEntry {
    std::string_view Name;    // "--lat"
    std::string_view Value{}; // the value's placeholder in the help, "DEG"; empty for a flag
    // The field of the options given that it fills.
    std::variant<TGivenValue, TGivenFlag> Sets;
    std::string Help{};
    std::string Form{}; // what the value must look like, for the messages that reject one
    TActionSet Actions{TCommandAction::Times, TCommandAction::Now, TCommandAction::Wait};
    // What it chooses, for the message that refuses it with another action. Options that set the
    // same thing are checked together, in the order the first of them comes.
    std::string_view Use{};
    // The values it takes, which the completions offer; null for a free value.
    TChoices Choices = nullptr;
    TValueCompletion Completion = TValueCompletion::Words;
    // Where every value goes of an option that may be given more than once; null for one that
    // may not.
    std::vector<std::string> TGivenOptions::*Repeats = nullptr;

    bool IsFlag() const { return std::holds_alternative<TGivenFlag>(Sets); }
    bool IsGiven(const TGivenOptions& given) const;
    std::vector<std::string> ChoicesFor(TCommandAction action) const;
};

// Every option but --help, in the order of the help: those with a value, then the flags.
const std::vector<TOptionEntry>& OptionTable();

// The form of daylit phases, for its messages and the help.
const std::string& PhasesUsage();

// The form of daylit path, for its messages and the help.
const std::string& PathUsage();

// The form of daylit align, for its messages and the help.
const std::string& AlignUsage();
// The form of daylit horizon, for its messages and the help.
const std::string& HorizonUsage();
// The form of daylit eclipses, for its messages and the help.
const std::string& EclipsesUsage();

// The forms of the command, one a line, for the help and the manual page:
// "daylit now --lat DEG --lon DEG ...".
const std::vector<std::string>& UsageLines();

// The option of that name, which must be one of the table's.
const TOptionEntry& OptionNamed(std::string_view name);

// What now --is tests: the light, or whether the Moon is up.
struct TIsTest {
    std::string_view Name;
    std::optional<TPhase> Light;
    std::optional<bool> MoonUp;
};
const std::vector<TIsTest>& IsTests();
// The tests of now --is that need --horizon: the Sun's centre above the skyline, or behind it.
inline constexpr std::string_view SunlitTest = "sunlit";
inline constexpr std::string_view ShadedTest = "shaded";

// The names --model accepts, the default first.
inline constexpr std::string_view AlmanacModelName = "almanac";
inline constexpr std::string_view WindowModelName = "window";
inline constexpr std::array<std::string_view, 2> ModelNames = {AlmanacModelName, WindowModelName};

// The events wait accepts and --events writes, with the Moon's.
std::vector<std::string> EventChoices();

// Whether a list of event names ends with the seasons' ("march_equinox").
enum class TSeasonNames { Left, Listed };

// The events --events accepts, "astronomical_dawn,nautical_dawn,...", the Moon's principal
// phases, then those among a model's value columns ("moonrise"), then the seasons' if listed.
std::string EventNamesList(const std::vector<TValueColumn>& values = {},
                           TSeasonNames seasons = TSeasonNames::Left);

} // namespace daylit
