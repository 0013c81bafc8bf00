#include "ShellCompletion.h"

#include "DayModel.h"
#include "EventKinds.h"
#include "Formats.h"
#include "LightPhase.h"
#include "OptionTable.h"
#include "TextJoin.h"

#include <algorithm>

namespace daylit {

namespace {

constexpr std::string_view Subcommands = "now wait phases";

std::string Spaced(std::string text) {
    std::replace(text.begin(), text.end(), ',', ' ');
    return text;
}

// The events wait accepts: the Sun's, then the Moon's.
std::string WaitEvents() {
    std::string names;
    for (const auto& kind : EventKinds) {
        names += names.empty() ? "" : " ";
        names += kind.Name;
    }
    for (const TValueColumn& column : MoonValueColumns()) {
        if (column.Kind == TValueKind::Event && !column.Name.empty()) {
            names += " ";
            names += column.Name;
        }
    }
    return names;
}

std::string PhaseNames() {
    std::string names;
    for (const TPhase phase :
         {TPhase::Day, TPhase::Civil, TPhase::Nautical, TPhase::Astronomical, TPhase::Night}) {
        names += names.empty() ? "" : " ";
        names += PhaseName(phase);
    }
    return names;
}

// The words an option's value may be, blank-separated; empty for a free value.
std::string ValueWords(std::string_view option) {
    if (option == "--format") {
        return FormatNames([](const TFormatEntry&) { return true; }, " ", " ");
    }
    if (option == "--model") {
        return "almanac window";
    }
    if (option == "--is") {
        return PhaseNames();
    }
    if (option == "--tz") {
        return "auto local";
    }
    if (option == "--events") {
        return Spaced(EventNamesList(MoonValueColumns()));
    }
    return "";
}

std::string OptionNames() {
    std::string names = "--help";
    for (const TOptionEntry& option : OptionTable()) {
        Append(names, " ", option.Name);
    }
    for (const TFlagEntry& flag : FlagTable()) {
        Append(names, " ", flag.Name);
    }
    return names;
}

std::string BashScript() {
    std::string cases;
    std::string freeValues;
    for (const TOptionEntry& option : OptionTable()) {
        const std::string words = ValueWords(option.Name);
        if (option.Name == "--events") {
            // A comma-separated list: the word after the last comma is completed.
            Append(cases, "        --events)\n", "            local done=\"\"\n",
                   "            [[ $cur == *,* ]] && done=\"${cur%,*},\"\n",
                   "            COMPREPLY=($(compgen -P \"$done\" -W \"", words,
                   "\" -- \"${cur##*,}\"))\n            return ;;\n");
        } else if (option.Name == "--places") {
            Append(cases, "        --places)\n",
                   "            COMPREPLY=($(compgen -f -- \"$cur\"))\n            return ;;\n");
        } else if (!words.empty()) {
            Append(cases, "        ", option.Name, ")\n            COMPREPLY=($(compgen -W \"",
                   words, "\" -- \"$cur\"))\n            return ;;\n");
        } else {
            Append(freeValues, freeValues.empty() ? "" : "|", option.Name);
        }
    }
    std::string script;
    Append(script, "# bash completion for daylit, written by daylit ", CompletionOption,
           " bash\n_daylit() {\n", "    local cur=${COMP_WORDS[COMP_CWORD]}\n",
           "    local prev=${COMP_WORDS[COMP_CWORD-1]}\n", "    COMPREPLY=()\n    case $prev in\n",
           cases, "        ", freeValues, ")\n            return ;;\n    esac\n");
    Append(script,
           "    if ((COMP_CWORD == 2)) && [[ ${COMP_WORDS[1]} == wait && $cur != -* ]]; then\n",
           "        COMPREPLY=($(compgen -W \"", WaitEvents(), "\" -- \"$cur\"))\n",
           "    elif ((COMP_CWORD == 1)) && [[ $cur != -* ]]; then\n",
           "        COMPREPLY=($(compgen -W \"", Subcommands, "\" -- \"$cur\"))\n",
           "    else\n        COMPREPLY=($(compgen -W \"", OptionNames(), "\" -- \"$cur\"))\n",
           "    fi\n}\ncomplete -F _daylit daylit\n");
    return script;
}

// A help text as zsh's _arguments shows it between brackets, inside single quotes.
std::string ZshDescription(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\'') {
            escaped += "'\\''";
        } else if (c == '[' || c == ']' || c == ':' || c == '\\') {
            escaped += '\\';
            escaped += c;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string ZshScript() {
    std::string optionLines = "        '--help[print the help and exit]' \\\n";
    for (const TOptionEntry& option : OptionTable()) {
        const std::string words = ValueWords(option.Name);
        std::string action = words.empty() ? " " : Joined("(", words, ")");
        if (option.Name == "--places") {
            action = "_files";
        } else if (option.Name == "--events") {
            action = Joined("_sequence compadd - ", words);
        }
        Append(optionLines, "        '", option.Name, "[", ZshDescription(option.Help),
               "]:", ZshDescription(option.Value), ":", action, "' \\\n");
    }
    for (const TFlagEntry& flag : FlagTable()) {
        Append(optionLines, "        '", flag.Name, "[", ZshDescription(flag.Help), "]' \\\n");
    }
    std::string script;
    Append(script, "#compdef daylit\n# zsh completion for daylit, written by daylit ",
           CompletionOption, " zsh\n_daylit() {\n",
           "    if ((CURRENT == 2)) && [[ $words[CURRENT] != -* ]]; then\n", "        compadd ",
           Subcommands, "\n        return\n    fi\n",
           "    if ((CURRENT == 3)) && [[ $words[2] == wait && $words[CURRENT] != -* ]]; then\n",
           "        compadd ", WaitEvents(), "\n        return\n    fi\n", "    _arguments \\\n",
           optionLines, "        '*: :'\n}\n_daylit \"$@\"\n");
    return script;
}

} // namespace

std::string CompletionScript(std::string_view shell) {
    if (shell == "bash") {
        return BashScript();
    }
    if (shell == "zsh") {
        return ZshScript();
    }
    return "";
}

} // namespace daylit
