// The daylit command's options, each described once: its name, the form of its value, its help,
// and the actions that accept it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace daylit {

// The sun times of dates (the default), the Sun now, a wait for the next event, or the Moon's
// principal phases over dates.
enum class TCommandAction { Times, Now, Wait, Phases };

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

// The option of that name, which must be one of the table's.
const TOptionEntry& OptionNamed(std::string_view name);

// The events --events and wait accept, "astronomical_dawn,nautical_dawn,...", the Moon's
// principal phases among them.
std::string EventNamesList();

} // namespace daylit
