// What the build writes beside the program from its option table: the manual page, as man
// shows it, and the shell completions, as bash runs them.
#include "CommandLine.h"
#include "DaylitProcess.h"
#include "OptionTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string Docs = DAYLIT_DOCS;

// The page's words as a reader sees them: without the overstrikes that embolden them, and with
// one blank for each run of blanks and line ends, wherever the lines broke.
std::string ReadText(const std::string& rendered) {
    std::string text;
    for (const char c : rendered) {
        const bool blank = c == ' ' || c == '\n';
        if (c == '\b' && !text.empty()) {
            text.pop_back();
        } else if (!blank || (!text.empty() && text.back() != ' ')) {
            text += blank ? ' ' : c;
        }
    }
    return text;
}

TEST(DaylitManualPage, RendersWithoutWarningsAndHoldsEveryForm) {
    const auto run = RunProgram("/usr/bin/groff", {"-ww", "-man", "-Tutf8", Docs + "/daylit.1"});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    for (const std::string part :
         {"daylit now --lat DEG", "daylit wait EVENT", "daylit path --lat DEG", "--offset",
          "-1440 to 1440", "--step", "1 to 240", "Bennett", "EXIT STATUS", "lowest_altitude",
          "daylit horizon --lat DEG", "--dem-radius", "terrestrial refraction", "daylit eclipses",
          "--lunar"}) {
        EXPECT_NE(ReadText(run.Out).find(part), std::string::npos) << part;
    }
}

// The page is dated by the build, not by the day it runs: the installed page and the program's
// own agree, whatever the clock and zone.
TEST(DaylitManualPage, CarriesTheDateOfTheBuild) {
    std::ifstream installed(Docs + "/daylit.1");
    std::string first;
    std::getline(installed, first);
    EXPECT_TRUE(std::regex_search(first, std::regex(R"(^\.TH DAYLIT 1 "\d{4}-\d{2}-\d{2}" )")))
        << first;
    for (const std::string zone : {"UTC0", "UTC-14", "UTC+12"}) {
        EXPECT_EQ(Lines(RunDaylit({"--manual"}, "", zone).Out).front(), first) << zone;
    }
}

// Every option of the table, those for the build's use (--manual, --completion) among them, as
// the help and the page list it.
TEST(DaylitManualPage, HelpAndPageListEveryOptionOfTheTable) {
    const auto help = RunDaylit({"--help"});
    ASSERT_EQ(help.ExitStatus, 0);
    const auto page = RunProgram("/usr/bin/groff", {"-ww", "-man", "-Tutf8", Docs + "/daylit.1"});
    ASSERT_EQ(page.ExitStatus, 0) << page.Err;
    const std::string pageText = ReadText(page.Out);
    for (const daylit::TOptionEntry& option : daylit::OptionTable()) {
        const std::string name(option.Name);
        EXPECT_NE(help.Out.find("\n  " + name + " "), std::string::npos) << name;
        EXPECT_NE(pageText.find(" " + name + " "), std::string::npos) << name;
    }
    for (const std::string form : {"--manual", "--completion bash|zsh"}) {
        EXPECT_NE(help.Out.find(form), std::string::npos) << form;
        EXPECT_NE(pageText.find(form), std::string::npos) << form;
    }
}

// bash as it completes a word: the words typed, the one being completed, what it offers.
TEST(DaylitBashCompletion, CompletesOptionsSubcommandsEventsAndValues) {
    const struct {
        std::string words;
        int current;
        std::string offered;
    } cases[] = {
        {"daylit --lat 1 --for", 3, "--format"},
        {"daylit wa", 1, "wait"},
        {"daylit wait suns", 2, "sunset"},
        {"daylit wait moonr", 2, "moonrise"},
        {"daylit --format ic", 2, "ics"},
        {"daylit --model w", 2, "window"},
        {"daylit now --is astro", 3, "astronomical"},
        {"daylit --events sunrise,evening_b", 2, "sunrise,evening_blue_hour"},
        {"daylit --lat 4", 2, ""},
        {"daylit wait morning_bl", 2, "morning_blue_hour"},
        {"daylit wait full", 2, "full_moon"},
        {"daylit now --is moon_", 3, "moon_up moon_down"},
        {"daylit now --is s", 3, "sunlit shaded"},
        {"daylit now --format ''", 3, "text json"},
        {"daylit phases --format ''", 3, "text csv json ics"},
        {"daylit --tz Europe/Hels", 2, "Europe/Helsinki"},
        {"daylit now --ev", 2, ""},
        {"daylit phases --mo", 2, ""},
        {"daylit pa", 1, "path"},
        {"daylit path --format ''", 3, "text csv json svg png"},
        {"daylit path --st", 2, "--step"},
        {"daylit --st", 1, ""},
        {"daylit path --mo", 2, "--model --moon"},
        {"daylit hor", 1, "horizon"},
        {"daylit horizon --format ''", 3, "text csv json svg png"},
        {"daylit horizon --dem-", 2, "--dem-radius"},
        {"daylit --dem", 1, ""},
        {"daylit ec", 1, "eclipses"},
        {"daylit eclipses --format ''", 3, "text csv json ics"},
        {"daylit eclipses --lu", 2, "--lunar"},
        {"daylit eclipses --mo", 2, ""},
    };
    for (const auto& c : cases) {
        const std::string script = "source '" + Docs + "/daylit.bash'; COMP_WORDS=(" + c.words +
                                   "); COMP_CWORD=" + std::to_string(c.current) +
                                   "; _daylit; printf '%s' \"${COMPREPLY[*]}\"";
        const auto run = RunProgram("/bin/bash", {"--norc", "-c", script});
        EXPECT_EQ(run.ExitStatus, 0) << c.words << ": " << run.Err;
        EXPECT_EQ(run.Out, c.offered) << c.words;
        EXPECT_EQ(run.Err, "") << c.words;
    }
}

// Where a value is completed, and how the parser is asked about it.
struct TChoiceContext {
    std::vector<std::string> Typed; // the words after "daylit" before the one completed
    std::string Option;             // whose value it is; empty for the event of wait
    std::vector<std::string> Rest;  // what makes the rest of a command that accepts the value
    // The value the parser refuses, and around the list of names it accepts in its message;
    // an empty ListAfter: no closed list (the zones).
    std::string Refused;
    std::string ListAfter;
    std::string ListEnd;
};

const std::vector<std::string> Place = {"--lat", "60.2", "--lon", "24.9"};

std::vector<std::string> Plus(std::vector<std::string> first,
                              const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

const std::vector<TChoiceContext> ChoiceContexts = {
    {{"wait"},
     "",
     Plus(Place, {"--at", "2024-06-21T12:00:00+03:00", "--dry-run"}),
     "bogus",
     "one of ",
     ""},
    {{"--events"},
     "--events",
     Plus(Place, {"--moon", "--format", "ics"}),
     "bogus",
     "list of ",
     ", without blanks"},
    // With a skyline, for the tests against it.
    {{"now", "--is"},
     "--is",
     Plus(Place, {"--horizon", "0:5,90:5,180:5,270:5"}),
     "bogus",
     "one of ",
     ""},
    {{"--format"}, "--format", Place, "bogus", "one of ", ""},
    {{"now", "--format"}, "--format", Place, "png", "expected ", " for daylit now"},
    {{"phases", "--format"},
     "--format",
     {"--zone", "+02:00"},
     "png",
     "expected ",
     " for daylit phases"},
    {{"path", "--format"}, "--format", Place, "ics", "expected ", " for daylit path"},
    {{"horizon", "--format"},
     "--format",
     Plus(Place, {"--dem", "N46E007.hgt"}),
     "ics",
     "expected ",
     " for daylit horizon"},
    {{"eclipses", "--format"}, "--format", Place, "svg", "expected ", " for daylit eclipses"},
    {{"wait", "sunset", "--model"}, "--model", Place, "bogus", "expected ", ""},
    {{"--tz"}, "--tz", Place, "", "", ""},
};

// The command of the context with the value in its place, as the parser takes it.
std::vector<std::string> CommandWith(const TChoiceContext& context, const std::string& value) {
    return Plus(Plus(context.Typed, {value}), context.Rest);
}

// The parser's refusal of the command, or "" when it accepts it.
std::string Refusal(const std::vector<std::string>& arguments) {
    std::vector<const char*> pointers = {"daylit"};
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    // As the Linux build that wrote the completions: it writes PNG and map overlays.
    const daylit::TCommandDefaults defaults{std::chrono::year{2024} / 6 / 21, {}, true, true};
    try {
        daylit::ParseCommandLine(static_cast<int>(pointers.size()), pointers.data(), defaults);
    } catch (const daylit::TUsageError& error) {
        return error.what();
    }
    return "";
}

// The names of a list as the parser writes it: "a, b or c", or "a,b,c".
std::set<std::string> NamesOf(std::string list) {
    std::replace(list.begin(), list.end(), ',', ' ');
    std::istringstream words(list);
    std::set<std::string> names;
    for (std::string word; words >> word;) {
        if (word != "or") {
            names.insert(word);
        }
    }
    return names;
}

// The names the parser accepts where the context is, from its own refusal of another.
std::set<std::string> AcceptedNames(const TChoiceContext& context) {
    const std::string refusal = Refusal(CommandWith(context, context.Refused));
    const std::size_t from = refusal.find(context.ListAfter);
    const std::size_t to =
        context.ListEnd.empty() ? refusal.size() : refusal.rfind(context.ListEnd);
    if (from == std::string::npos || to == std::string::npos || to < from) {
        ADD_FAILURE() << "no list in " << refusal;
        return {};
    }
    const std::size_t start = from + context.ListAfter.size();
    return NamesOf(refusal.substr(start, to - start));
}

std::string Quoted(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += " '" + word + "'";
    }
    return text;
}

// What bash offers for an empty word where the context is, one a line.
std::string BashOffers(const TChoiceContext& context) {
    return RunProgram("/bin/bash", {"--norc", "-c",
                                    "source '" + Docs + "/daylit.bash'; COMP_WORDS=(daylit" +
                                        Quoted(context.Typed) + " ''); COMP_CWORD=" +
                                        std::to_string(context.Typed.size() + 1) +
                                        "; _daylit; printf '%s\\n' \"${COMPREPLY[@]}\""})
        .Out;
}

// What zsh offers there: the script run with compadd and _arguments standing in for zsh's,
// which print the words they would offer.
std::string ZshOffers(const std::string& zsh, const TChoiceContext& context) {
    const std::string stubs =
        "compadd() { if [[ $1 == -a ]]; then print -rl -- ${(P)2}; else [[ $1 == - ]] && shift; "
        "print -rl -- \"$@\"; fi }\n"
        "_sequence() { \"$@\" }\n"
        "_arguments() { local arg; for arg in \"$@\"; do [[ $arg == \"${option}[\"* ]] && "
        "eval \"${arg##*:}\"; done }\n";
    return RunProgram(zsh, {"-f", "-c",
                            stubs + "option='" + context.Option + "'; source '" + Docs +
                                "/_daylit' >/dev/null; words=(daylit" + Quoted(context.Typed) +
                                " ''); CURRENT=" + std::to_string(context.Typed.size() + 2) +
                                "; _daylit"})
        .Out;
}

// Every value a shell offers is one the parser accepts there, and every name the parser accepts
// there is offered.
void ExpectOffersMatchParser(const std::string& shell,
                             std::string (*offers)(const TChoiceContext& context)) {
    for (const TChoiceContext& context : ChoiceContexts) {
        const std::vector<std::string> offered = Lines(offers(context));
        const std::string where = shell + Quoted(context.Typed);
        ASSERT_FALSE(offered.empty()) << where;
        for (const std::string& value : offered) {
            EXPECT_EQ(Refusal(CommandWith(context, value)), "") << where << " " << value;
        }
        if (!context.ListAfter.empty()) {
            EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), AcceptedNames(context))
                << where;
        }
    }
}

// The help's events are those the parser takes: each, or else the --moon it asks for.
TEST(DaylitManualPage, EventsLineNamesWhatEventsAndWaitAccept) {
    const auto help = RunDaylit({"--help"});
    const std::size_t start = help.Out.find("\nEvents: ");
    ASSERT_NE(start, std::string::npos);
    const std::string line = help.Out.substr(start + 1, help.Out.find('\n', start + 1) - start);
    const std::size_t moonPart = line.find("with --moon");
    ASSERT_NE(moonPart, std::string::npos) << line;
    // The seasons have a line of their own and need no --moon.
    const std::size_t seasonsStart = help.Out.find("\nSeasons: ");
    ASSERT_NE(seasonsStart, std::string::npos);
    const std::string seasonsLine =
        help.Out.substr(seasonsStart + 1, help.Out.find('\n', seasonsStart + 1) - seasonsStart);
    int seasons = 0;
    const std::vector<std::string> place = {"--lat", "60", "--lon", "25"};
    const std::vector<std::string> calendar = Plus(place, {"--format", "ics", "--events"});
    int moonEvents = 0;
    for (const std::string& event : daylit::EventChoices()) {
        const std::size_t at = line.find(" " + event);
        const bool season = at == std::string::npos;
        if (season) {
            ++seasons;
            ASSERT_NE(seasonsLine.find(" " + event), std::string::npos) << event;
        }
        EXPECT_EQ(Refusal({"wait", event, "--lat", "60", "--lon", "25", "--dry-run"}), "") << event;
        EXPECT_EQ(Refusal(Plus(calendar, {event, "--moon"})), "") << event;
        const std::string withoutMoon = Refusal(Plus(calendar, {event}));
        if (!season && at > moonPart) {
            ++moonEvents;
            EXPECT_NE(withoutMoon.find("\"" + event + "\" is the Moon's and needs --moon"),
                      std::string::npos)
                << withoutMoon;
        } else {
            EXPECT_EQ(withoutMoon, "") << event;
        }
    }
    EXPECT_EQ(moonEvents, 3);
    EXPECT_EQ(seasons, 6);
}

// A file name with blanks is one word, as bash completes the value of --places.
TEST(DaylitBashCompletion, KeepsAFileNameWithBlanksOneWord) {
    const TTempFile places("my places.csv", "name,lat,lon\n");
    const std::string folder = places.Path().substr(0, places.Path().rfind('/'));
    const std::string script = "cd '" + folder + "' && source '" + Docs +
                               "/daylit.bash'; COMP_WORDS=(daylit --places my); COMP_CWORD=2; "
                               "_daylit; printf '%s\\n' \"${#COMPREPLY[@]}\" \"${COMPREPLY[@]}\"";
    const auto run = RunProgram("/bin/bash", {"--norc", "-c", script});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Out, "1\nmy places.csv\n");
    EXPECT_EQ(run.Err, "");
}

TEST(DaylitBashCompletion, OffersWhatTheParserAcceptsAndNothingElse) {
    ExpectOffersMatchParser("bash", BashOffers);
}

std::string ZshProgram() {
    for (const char* path : {"/usr/bin/zsh", "/bin/zsh"}) {
        if (std::filesystem::exists(path)) {
            return path;
        }
    }
    return "";
}

TEST(DaylitZshCompletion, OffersWhatTheParserAcceptsAndNothingElse) {
    if (ZshProgram().empty()) {
        GTEST_SKIP() << "zsh is not installed";
    }
    ExpectOffersMatchParser(
        "zsh", [](const TChoiceContext& context) { return ZshOffers(ZshProgram(), context); });
}

TEST(DaylitZshCompletion, ParsesAsZsh) {
    if (ZshProgram().empty()) {
        GTEST_SKIP() << "zsh is not installed";
    }
    const auto run = RunProgram(ZshProgram(), {"-n", Docs + "/_daylit"});
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
}

} // namespace
