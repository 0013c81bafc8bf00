// Outputs that a small slip in the code changes without any other test noticing: an event at or
// just before a change of the clocks, an evening's event after midnight, the rows written beside
// the progress display, a grazing Moon, the Moon's lit fraction and a slow twilight near a pole.
// Each row holds the command's output where the slip shows.
#include "DaylitProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

// The text of a JSON member's value, an object's with its braces: the first member of the name
// in the text, whatever the layout.
std::string JsonMember(const std::string& json, const std::string& name) {
    const std::string key = "\"" + name + "\": ";
    const std::size_t at = json.find(key);
    if (at == std::string::npos) {
        return "(no member " + name + ")";
    }
    const std::size_t start = at + key.size();
    int depth = 0;
    for (std::size_t i = start; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0) {
                return json.substr(start, i - start);
            }
            if (--depth == 0) {
                return json.substr(start, i + 1 - start);
            }
        } else if ((c == ',' || c == '\n') && depth == 0) {
            return json.substr(start, i - start);
        }
    }
    return json.substr(start);
}

struct TJsonCase {
    const char* Behaviour;
    std::vector<std::string> Arguments;
    std::string Member;
    std::string Field; // of the member's object; empty for the member itself
    std::string Expected;
};

void PrintTo(const TJsonCase& c, std::ostream* out) {
    *out << c.Behaviour;
}

class TJsonHeld : public testing::TestWithParam<TJsonCase> {};

TEST_P(TJsonHeld, ShowsTheValue) {
    const TJsonCase& c = GetParam();
    std::vector<std::string> arguments = c.Arguments;
    arguments.insert(arguments.end(), {"--format", "json"});
    const TDaylitRun run = RunDaylit(arguments);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const std::string member = JsonMember(run.Out, c.Member);
    EXPECT_EQ(c.Field.empty() ? member : JsonMember(member, c.Field), c.Expected)
        << c.Behaviour << "\n"
        << run.Out;
}

// Helsinki's clocks went from +02:00 to +03:00 at 2024-03-31T01:00:00Z.
INSTANTIATE_TEST_SUITE_P(
    Cases, TJsonHeld,
    testing::Values(
        TJsonCase{
            "an event in the very second the clocks change takes the new offset",
            {"--lat", "60", "--lon", "66.9058", "--tz", "Europe/Helsinki", "--date", "2024-03-31"},
            "sunrise",
            "datetime",
            "\"2024-03-31T04:00:01+03:00\""},
        TJsonCase{
            "an event before the change keeps the offset in force at it, not the date's",
            {"--lat", "65.01", "--lon", "25.47", "--tz", "Europe/Helsinki", "--date", "2024-03-31"},
            "astronomical_dawn",
            "datetime",
            "\"2024-03-31T02:09:03+02:00\""},
        // Astronomy Engine 2.1.19 gives 0.0180 at 2024-01-10T10:00:00Z; without the Moon's
        // ecliptic latitude the fraction comes out smaller.
        TJsonCase{"the lit fraction of the Moon counts its latitude",
                  {"--lat", "60.17", "--lon", "24.94", "--tz", "Europe/Helsinki", "--date",
                   "2024-01-10", "--moon"},
                  "moon_illumination",
                  "",
                  "0.018"},
        // Near the poles the Sun sinks slowly, so a millisecond's slip moves a twilight across
        // the half second: these dusks lie 1.2 to 1.5 ms from it, by the series and by
        // root-finding on the model alike, and land on the other side when the series' target
        // altitude carries the Sun's parallax to first order only.
        TJsonCase{
            "a slow dusk near the South Pole keeps its second",
            {"--lat", "-89.3194", "--lon", "-120.7979", "--zone", "-08:00", "--date", "2021-08-02"},
            "astronomical_dusk",
            "datetime",
            "\"2021-08-02T21:54:20-08:00\""},
        TJsonCase{
            "another slow dusk near the South Pole keeps its second",
            {"--lat", "-89.5584", "--lon", "-38.4070", "--zone", "-03:00", "--date", "2024-05-11"},
            "astronomical_dusk",
            "datetime",
            "\"2024-05-11T16:06:14-03:00\""},
        TJsonCase{
            "a slow dusk near the North Pole keeps its second",
            {"--lat", "89.5882", "--lon", "61.1091", "--zone", "+04:00", "--date", "2021-01-29"},
            "astronomical_dusk",
            "datetime",
            "\"2021-01-29T20:44:35+04:00\""}));

struct TLinesCase {
    const char* Behaviour;
    std::vector<std::string> Arguments;
    std::vector<std::string> Expected; // lines the output holds
};

void PrintTo(const TLinesCase& c, std::ostream* out) {
    *out << c.Behaviour;
}

class TLinesHeld : public testing::TestWithParam<TLinesCase> {};

TEST_P(TLinesHeld, ShowsTheLines) {
    const TLinesCase& c = GetParam();
    const TDaylitRun run = RunDaylit(c.Arguments);
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const std::vector<std::string> lines = Lines(run.Out);
    for (const std::string& expected : c.Expected) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
            << c.Behaviour << ": no line \"" << expected << "\" in\n"
            << run.Out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TLinesHeld,
    testing::Values(
        // The window model searches 00:00 to 24:00 of each date, so the dusk that ends the
        // evening of the 15th belongs to the 15th's search though it falls after midnight.
        TLinesCase{"wait finds the evening's event that falls after midnight",
                   {"wait", "astronomical_dusk", "--lat", "60.17", "--lon", "24.94", "--tz",
                    "Europe/Helsinki", "--at", "2024-04-16T00:01:00+03:00", "--dry-run", "--model",
                    "window"},
                   {"astronomical_dusk at 2024-04-16T00:04:30+03:00, waiting until "
                    "2024-04-16T00:04:30+03:00"}},
        // The Moon rises and sets within eight minutes, between two samples of its path
        // (Astronomy Engine 2.1.19: 09:23:05Z and 09:30:32Z).
        TLinesCase{
            "a grazing Moon keeps both its crossings",
            {"--lat", "78", "--lon", "25", "--zone", "+02:00", "--date", "2020-03-22", "--moon"},
            {"Moonrise           11:23  182\u00B0", "Moonset            11:31  184\u00B0"}}));

// With standard error a terminal the rows are written between progress updates: each once.
TEST(TRowsBesideProgress, AreWrittenOnceWhenStandardErrorIsATerminal) {
    const std::vector<std::string> arguments = {
        "--lat",  "60.17",      "--lon",  "24.94", "--tz",     "Europe/Helsinki",
        "--from", "2024-01-01", "--days", "3",     "--format", "csv"};
    std::vector<std::string> onTerminal = {
        "-c",
        "import os, pty, subprocess, sys\n"
        "_, terminal = pty.openpty()\n"
        "sys.exit(subprocess.run(sys.argv[1:], stderr=terminal).returncode)\n",
        DAYLIT_EXE};
    onTerminal.insert(onTerminal.end(), arguments.begin(), arguments.end());
    const TDaylitRun terminal = RunProgram(DAYLIT_SYSTEM_PYTHON, onTerminal);
    const TDaylitRun piped = RunDaylit(arguments);
    ASSERT_EQ(terminal.ExitStatus, 0) << terminal.Err;
    ASSERT_EQ(piped.ExitStatus, 0) << piped.Err;
    EXPECT_EQ(Lines(terminal.Out).size(), 4u) << terminal.Out;
    EXPECT_EQ(terminal.Out, piped.Out);
}

} // namespace
