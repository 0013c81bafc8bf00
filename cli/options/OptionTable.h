// The daylit command's options, each described once: its name, the form of its value, its help,
// and the actions that accept it.
#pragma once

#include "DayRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace daylit {

// The sun times of dates (the default), the Sun now, a wait for the next event, or the Moon's
// principal phases over dates.
enum class TCommandAction { Times, Now, Wait, Phases };

// The limits the parser holds values to, which the help states.
inline constexpr int MostElevationMetres = 100'000;
inline constexpr int MostOffsetMinutes = 1440;
inline constexpr int MostJobs = 256;

struct TOptionEntry {
    std::string_view Name;  // "--lat"
    std::string_view Value; // the value's placeholder in the help: "DEG"
    std::string Help;
    std::string Form;  // what the value must look like, for the messages that reject one
    bool Times = true; // the actions that accept it
    bool Now = true;
    bool Wait = true;
    // What it sets, for the message that refuses it with another action. Options that set the
    // same thing are checked together, in the order the first of them comes.
    std::string_view Use;
    bool Phases = false;

    bool AcceptedBy(TCommandAction action) const;
};

// Every option that takes a value, in the order of the help.
const std::vector<TOptionEntry>& OptionTable();

// An option without a value.
struct TFlagEntry {
    std::string_view Name; // "--moon"
    std::string_view Help;
};

// Every option without a value but --help, in the order of the help.
const std::vector<TFlagEntry>& FlagTable();

// The form of daylit phases, for its messages and the help.
inline constexpr std::string_view PhasesUsage =
    "daylit phases [--from YYYY-MM-DD --to YYYY-MM-DD | --days N] [--tz NAME | --zone +HH:MM | "
    "--lat DEG --lon DEG] [--format text|csv|json|ics]";

// The forms of the command, one a line, for the help and the manual page:
// "daylit now --lat DEG --lon DEG ...".
const std::vector<std::string>& UsageLines();

// The option of that name, which must be one of the table's.
const TOptionEntry& OptionNamed(std::string_view name);

// The events --events accepts, "astronomical_dawn,nautical_dawn,...", the Moon's principal
// phases, then those among a model's value columns ("moonrise").
std::string EventNamesList(const std::vector<TValueColumn>& values = {});

} // namespace daylit
