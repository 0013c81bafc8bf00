#include "ShellCompletion.h"

#include "OptionTable.h"
#include "TextJoin.h"

#include <algorithm>
#include <map>

namespace daylit {

namespace {

constexpr std::string_view Subcommands = "now wait phases path align horizon eclipses";

std::string Spaced(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        Append(text, text.empty() ? "" : " ", word);
    }
    return text;
}

// The names of the options the action accepts, --help first.
std::string OptionNames(TCommandAction action) {
    std::string names = "--help";
    for (const TOptionEntry& option : OptionTable()) {
        if (option.Actions.Has(action)) {
            Append(names, " ", option.Name);
        }
    }
    return names;
}

// The case patterns of the action in the bash script: "now", or "''" for the sun times.
std::string BashAction(TCommandAction action) {
    return action == TCommandAction::Times ? "''" : std::string(ActionWord(action));
}

// How bash completes the option's value, given the words it may be.
std::string BashValueReply(const TOptionEntry& option, const std::string& words) {
    switch (option.Completion) {
    case TValueCompletion::EventList:
        // A comma-separated list: the word after the last comma is completed.
        return Joined("            local done=\"\"\n",
                      "            [[ $cur == *,* ]] && done=\"${cur%,*},\"\n",
                      "            COMPREPLY=($(compgen -P \"$done\" -W \"", words,
                      "\" -- \"${cur##*,}\"))\n");
    case TValueCompletion::Files:
        // One name a line, so that a name with blanks stays one word; bash then quotes it as it
        // inserts it (compopt works only while bash completes, not when the function is run
        // by hand).
        return Joined("            mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n",
                      "            compopt -o filenames 2>/dev/null\n");
    case TValueCompletion::Words:
        break;
    }
    return Joined("            COMPREPLY=($(compgen -W \"", words, "\" -- \"$cur\"))\n");
}

// The cases of an option's value, one for each list of choices and the actions that offer it.
std::string BashValueCases(const TOptionEntry& option) {
    std::vector<std::pair<std::string, std::string>> patternsOfWords;
    for (const TCommandAction action : CommandActions) {
        if (!option.Actions.Has(action)) {
            continue;
        }
        const std::string words = Spaced(option.ChoicesFor(action));
        if (words.empty() && option.Completion != TValueCompletion::Files) {
            continue;
        }
        const std::string pattern = Joined(BashAction(action), ",", option.Name);
        bool joined = false;
        for (auto& [patterns, known] : patternsOfWords) {
            if (known == words) {
                Append(patterns, "|", pattern);
                joined = true;
            }
        }
        if (!joined) {
            patternsOfWords.emplace_back(pattern, words);
        }
    }
    std::string cases;
    for (const auto& [patterns, words] : patternsOfWords) {
        Append(cases, "        ", patterns, ")\n", BashValueReply(option, words),
               "            return ;;\n");
    }
    return cases;
}

std::string BashScript() {
    std::string cases;
    std::string values;
    for (const TOptionEntry& option : OptionTable()) {
        if (!option.IsFlag()) {
            cases += BashValueCases(option);
            Append(values, values.empty() ? "" : "|", "*,", option.Name);
        }
    }
    std::string optionCases;
    for (const TCommandAction action : CommandActions) {
        Append(optionCases, "        ", BashAction(action), ") words=\"", OptionNames(action),
               "\" ;;\n");
    }
    std::string script;
    Append(script, "# bash completion for daylit, written by daylit --completion bash\n",
           "_daylit() {\n", "    local cur=${COMP_WORDS[COMP_CWORD]}\n",
           "    local prev=${COMP_WORDS[COMP_CWORD-1]}\n", "    local action=\"\" words\n",
           "    case ${COMP_WORDS[1]} in\n",
           "        now|wait|phases|path|align|horizon|eclipses) ((COMP_CWORD > 1)) && "
           "action=${COMP_WORDS[1]} ;;\n    esac\n",
           "    COMPREPLY=()\n    case $action,$prev in\n", cases);
    // A value no list holds, or the value of an option the action refuses: nothing to offer.
    Append(script, "        ", values, ")\n            return ;;\n    esac\n");
    Append(script, "    if ((COMP_CWORD == 2)) && [[ $action == wait && $cur != -* ]]; then\n",
           "        COMPREPLY=($(compgen -W \"", Spaced(EventChoices()), "\" -- \"$cur\"))\n",
           "    elif ((COMP_CWORD == 1)) && [[ $cur != -* ]]; then\n",
           "        COMPREPLY=($(compgen -W \"", Subcommands, "\" -- \"$cur\"))\n", "    else\n",
           "        case $action in\n", optionCases, "        esac\n",
           "        COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n",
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

// The lists of choices, each once, as arrays of the script that the options' actions name.
class TZshChoiceArrays {
  public:
    // The name of the array that holds the words.
    std::string NameOf(const TOptionEntry& option, const std::string& words) {
        const auto known = Names.find(words);
        if (known != Names.end()) {
            return known->second;
        }
        std::string name = "_daylit_";
        name += option.Name.substr(2);
        std::replace(name.begin(), name.end(), '-', '_');
        name += '_';
        name += std::to_string(Names.size());
        Append(Definitions, "typeset -ga ", name, "\n", name, "=(", words, ")\n");
        Names.emplace(words, name);
        return name;
    }
    const std::string& Script() const { return Definitions; }

  private:
    std::map<std::string, std::string> Names;
    std::string Definitions;
};

std::string ZshArguments(TCommandAction action, TZshChoiceArrays& arrays) {
    std::string lines = "                '--help[print the help and exit]' \\\n";
    for (const TOptionEntry& option : OptionTable()) {
        if (!option.Actions.Has(action)) {
            continue;
        }
        Append(lines, "                '", option.Name, "[", ZshDescription(option.Help), "]");
        if (!option.IsFlag()) {
            const std::string words = Spaced(option.ChoicesFor(action));
            std::string reply = " ";
            if (option.Completion == TValueCompletion::Files) {
                reply = "_files";
            } else if (option.Completion == TValueCompletion::EventList) {
                reply = Joined("_sequence compadd - ", words);
            } else if (!words.empty()) {
                reply = Joined("compadd -a ", arrays.NameOf(option, words));
            }
            Append(lines, ":", ZshDescription(option.Value), ":", reply);
        }
        lines += "' \\\n";
    }
    return lines + "                '*: :'\n";
}

std::string ZshScript() {
    TZshChoiceArrays arrays;
    std::string actions;
    // The sun times last: their pattern takes whatever the others leave.
    for (const TCommandAction action :
         {TCommandAction::Now, TCommandAction::Wait, TCommandAction::Phases, TCommandAction::Path,
          TCommandAction::Align, TCommandAction::Horizon, TCommandAction::Eclipses,
          TCommandAction::Times}) {
        Append(actions, "        ",
               action == TCommandAction::Times ? "*" : std::string(ActionWord(action)),
               ")\n            _arguments \\\n", ZshArguments(action, arrays), "            ;;\n");
    }
    std::string script;
    Append(script,
           "#compdef daylit\n# zsh completion for daylit, written by daylit --completion zsh\n",
           arrays.Script(), "_daylit() {\n",
           "    if ((CURRENT == 2)) && [[ $words[CURRENT] != -* ]]; then\n", "        compadd ",
           Subcommands, "\n        return\n    fi\n",
           "    if ((CURRENT == 3)) && [[ $words[2] == wait && $words[CURRENT] != -* ]]; then\n",
           "        compadd ", Spaced(EventChoices()), "\n        return\n    fi\n",
           "    case $words[2] in\n", actions, "    esac\n}\n_daylit \"$@\"\n");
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
