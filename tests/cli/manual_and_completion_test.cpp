// What the build writes beside the program from its option table: the manual page, as man
// shows it, and the shell completions, as bash runs them.
#include "DaylitProcess.h"

#include <gtest/gtest.h>

#include <string>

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
    for (const std::string part : {"daylit now --lat DEG", "daylit wait EVENT", "--offset",
                                   "-1440 to 1440", "EXIT STATUS", "lowest_altitude"}) {
        EXPECT_NE(ReadText(run.Out).find(part), std::string::npos) << part;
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

} // namespace
