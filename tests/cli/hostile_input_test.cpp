// The command as an attacker or a careless script would drive it: hostile names, endless or
// binary input, odd options, far zones and dates at the calendar's end. Every run must end
// quickly with a clear message, and whatever it writes must be safe to show and parse.
#include "CommandTestHelpers.h"
#include "DaylitProcess.h"
#include "RunCommand.h"
#include "UnsafeText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

// An output that a reader of its format accepts: the Python checkers for ICS and SVG, the
// JSON parser for JSON.
void ExpectParses(const std::string& format, const std::string& out) {
    if (format == "json") {
        EXPECT_TRUE(nlohmann::json::accept(out)) << out;
    } else if (format == "ics" || format == "svg") {
        TTempFile file("out." + format, out);
        const auto check =
            RunProgram(DAYLIT_SYSTEM_PYTHON,
                       {std::string(DAYLIT_TEST_TOOLS) + "/check_" + format + ".py", file.Path()});
        EXPECT_EQ(check.ExitStatus, 0) << check.Err;
    }
}

const std::string HostileNames = "name,lat,lon,zone\n"
                                 "\"Evil\x1b]0;pwned\x07\x1b[2J\",3,4,+00:00\n"
                                 "\"C1\xc2\x9b"
                                 "31m and raw \x9b"
                                 "0m\",5,6,+00:00\n"
                                 "\"tab\there, del\x7f, bidi \xe2\x80\xae"
                                 "txt\",7,8,+00:00\n"
                                 "\"line\\r\rbreak\",9,10,+00:00\n";

} // namespace

// No format writes a control character that came from a place name, nor does any message.
TEST(DaylitHostileInput, NoFormatPassesControlCharactersThrough) {
    for (const std::string format : {"text", "csv", "json", "ics"}) {
        const auto run =
            RunDaylit({"--places", "-", "--date", "2002-10-04", "--format", format}, HostileNames);
        EXPECT_EQ(run.ExitStatus, 0) << format << ": " << run.Err;
        EXPECT_EQ(FirstUnsafe(run.Out), std::string::npos) << format << ": " << run.Out;
        EXPECT_EQ(FirstUnsafe(run.Err), std::string::npos) << format << ": " << run.Err;
        EXPECT_NE(run.Out.find("pwned??[2J"), std::string::npos) << format;
        ExpectParses(format, run.Out);
    }
    for (const std::string format : {"svg", "text", "ics"}) {
        const auto run =
            RunDaylit({"--lat", "1", "--lon", "2", "--zone", "+00:00", "--date", "2002-10-04",
                       "--name", "Evil\x1b[2J\x9b\xc2\x85\xef\xbf\xbe", "--format", format});
        EXPECT_EQ(run.ExitStatus, 0) << format << ": " << run.Err;
        EXPECT_EQ(FirstUnsafe(run.Out), std::string::npos) << format << ": " << run.Out;
        EXPECT_NE(run.Out.find("Evil?[2J???"), std::string::npos) << format;
        ExpectParses(format, run.Out);
    }
    // Messages that echo input: a bad row's value, the path of the list.
    const auto bad = RunDaylit({"--places", "-"}, "name,lat,lon\nx,\x1b[31m,1\n");
    EXPECT_EQ(bad.ExitStatus, 1);
    EXPECT_EQ(FirstUnsafe(bad.Err), std::string::npos) << bad.Err;
    const auto path = RunDaylit({"--places", "/nonexistent/\x1b]0;x\x07"});
    EXPECT_EQ(path.ExitStatus, 2);
    EXPECT_EQ(FirstUnsafe(path.Err), std::string::npos) << path.Err;
    for (const std::string option : {"--version=\x1b[2J",
                                     "--lat=\x9b"
                                     "1",
                                     "--\x1b[2J"}) {
        const auto odd = RunDaylit({option, "--lon", "2"});
        EXPECT_EQ(odd.ExitStatus, 2) << odd.Err;
        EXPECT_EQ(FirstUnsafe(odd.Err), std::string::npos) << odd.Err;
    }
}

TEST(DaylitHostileInput, CsvNamesNeverReadAsFormulasWhileNumbersStayNumbers) {
    const auto run = RunDaylit({"--places", "-", "--date", "2002-10-04", "--format", "csv"},
                               "name,lat,lon,zone\n=1+2,-33.9,151,+10:00\n+x,1,2,\n-y,1,2,\n"
                               "@SUM(A1),1,2,\nplain,1,2,\n");
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1].rfind("'=1+2,2002-10-04,+10:00,-33.9,151,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("'+x,", 0), 0u);
    EXPECT_EQ(lines[3].rfind("'-y,", 0), 0u);
    EXPECT_EQ(lines[4].rfind("'@SUM(A1),", 0), 0u);
    EXPECT_EQ(lines[5].rfind("plain,", 0), 0u);
}

// Input that is no list of places ends at once, in bounded memory, saying what was wrong.
TEST(DaylitHostileInput, BinaryOrEndlessListsEndWithAReason) {
    const std::string longLine(70 * 1024, 'a');
    const struct {
        std::vector<std::string> Arguments;
        std::string Input;
        std::string Reason;
    } cases[] = {
        {{"--places", "/dev/zero"}, "", "/dev/zero:1: not a text file"},
        {{"--places", "/dev/urandom"}, "", "daylit: /dev/urandom:"}, // a NUL or no header
        {{"--places", "-"}, "\x1b\x02\x03\x04,\x05\n", "stdin:1: not a text file"},
        {{"--places", "-"}, std::string("name,lat,lon\nA,1,2\0\n", 21), "stdin:2: not a text file"},
        {{"--places", "-"}, longLine, "stdin:1: the line is longer than 65536 bytes"},
        {{"--places", "-"},
         "name,lat,lon\n" + longLine + "\nB,1,2\n",
         "stdin:2: the line is longer"},
    };
    for (const auto& c : cases) {
        const auto run =
            RunDaylit(With(c.Arguments, {"--date", "2002-10-04", "--format", "csv"}), c.Input);
        EXPECT_EQ(run.ExitStatus, 1) << c.Reason;
        EXPECT_NE(run.Err.find(c.Reason), std::string::npos) << run.Err;
        EXPECT_EQ(Lines(run.Err).size(), 1u) << run.Err;
    }
}

// A list whose header is missing or wrong writes nothing at all to standard output.
TEST(DaylitHostileInput, ABadHeaderWritesNothing) {
    for (const std::string format : {"text", "csv", "json", "ics"}) {
        for (const std::string& input :
             {std::string(), std::string("city,latitude\nA,1\n"), std::string("\0\0", 2)}) {
            const auto run = RunDaylit({"--places", "-", "--format", format}, input);
            EXPECT_EQ(run.ExitStatus, 1) << format;
            EXPECT_EQ(run.Out, "") << format;
            EXPECT_NE(run.Err, "") << format;
        }
    }
}

// Odd arguments: exit status 2 and one line on standard error that says what is wrong.
TEST(DaylitHostileInput, OddArgumentsGetOneClearLine) {
    const std::vector<std::string> place = {"--lat", "10", "--lon", "20"};
    const struct {
        std::vector<std::string> Arguments;
        std::string Says;
    } cases[] = {
        {{}, "see daylit --help"},
        {With(place, {"--days", "2147483647"}), "the range would end after 9999-12-31"},
        {With(place, {"--days", "2147483648"}), "the range would end after 9999-12-31"},
        {With(place, {"--days", "99999999999999999999"}), "the range would end after 9999-12-31"},
        {With(place, {"--format", "ics", "--events", "sunrise, sunset"}),
         "\" sunset\" is not an event"},
        {With(place, {"--format", "ics", "--events", "sunrise,,sunset"}), "\"\" is not an event"},
        {With(place, {"--", "--zone", "+01:00"}), "unexpected argument \"--zone\" after --"},
        {{"--places", "/nonexistent/places.csv"}, "cannot open it: no such file or directory"},
        {{"--places", std::string(300, 'x')}, "file name too long"},
        {{"--places", "-", "--name", "X"}, "--name \"X\": the places file names its places"},
        {With(place, {"--name", ""}), "--name \"\": expected a name"},
    };
    for (const auto& c : cases) {
        const auto run = RunDaylit(c.Arguments);
        EXPECT_EQ(run.ExitStatus, 2) << c.Says;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(Lines(run.Err).size(), 1u) << run.Err;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
    }
    const auto ended = RunDaylit(With(place, {"--date", "2002-10-04", "--"}));
    EXPECT_EQ(ended.ExitStatus, 0) << ended.Err;
}

TEST(DaylitHostileInput, TellsItsVersionAlsoInTheHelp) {
    const auto version = RunDaylit({"--version"});
    EXPECT_EQ(version.ExitStatus, 0);
    EXPECT_EQ(Lines(version.Out).size(), 1u);
    EXPECT_EQ(version.Out.rfind("daylit ", 0), 0u);
    const auto help = RunDaylit({"--help"});
    EXPECT_NE(help.Out.find(version.Out.substr(0, version.Out.size() - 1)), std::string::npos);
    EXPECT_NE(help.Out.find("--version"), std::string::npos);
}

// A failed write is reported and fails the run; a reader that goes away (head) is not an error
// worth a message.
TEST(DaylitHostileInput, WriteFailuresAreReportedButAClosedPipeIsQuiet) {
    const std::string daylit = DAYLIT_EXE;
    for (const std::string arguments :
         {"--help", "--lat 1 --lon 2 --days 100 --format csv",
          "--lat 1 --lon 2 --from 2024-01-01 --to 2024-12-31 --format png"}) {
        const auto full = RunProgram("/bin/sh", {"-c", daylit + " " + arguments + " > /dev/full"});
        EXPECT_EQ(full.ExitStatus, 1) << arguments;
        EXPECT_NE(full.Err.find("cannot write the output: No space left on device"),
                  std::string::npos)
            << full.Err;
    }
    const auto piped = RunProgram(
        "/bin/sh", {"-c", daylit + " --lat 1 --lon 2 --from 1601-01-01 --to 9999-12-31 --zone "
                                   "+00:00 --format csv | head -n 2"});
    EXPECT_EQ(Lines(piped.Out).size(), 2u);
    EXPECT_EQ(piped.Err, "");
}

// A reader that stops early chose to: the run ends without a word and with status 0, not
// killed by SIGPIPE (141), whatever the format and however much was left to write; a row left
// out before still fails it.
TEST(DaylitHostileInput, AReaderThatStopsEarlyIsNoFailure) {
    const std::string daylit = DAYLIT_EXE;
    const std::string years = " --lat 60 --lon 25 --from 1601-01-01 --to 9999-12-31 --zone +02:00";
    const struct {
        std::string Arguments;
        std::string Reader;
    } cases[] = {
        {years, "head -n 1"},
        {years + " --format json --jobs 2", "head -c 10"},
        {years + " --format png", "head -c 10"},
        {" --lat 60 --lon 25 --from 2024-01-01 --days 3000 --tz Europe/Helsinki --format ics",
         "true"},
        {" --help", "true"},
    };
    for (const auto& c : cases) {
        // The shell tells daylit's own status on standard error, after anything daylit said.
        const auto piped =
            RunProgram("/bin/sh", {"-c", "{ " + daylit + c.Arguments +
                                             "; echo status $? >&2; } | " + c.Reader});
        EXPECT_EQ(piped.Err, "status 0\n") << c.Arguments << " | " << c.Reader;
    }
    // What failed before the reader stopped still fails the run.
    const auto leftOut =
        RunProgram("/bin/sh",
                   {"-c", "{ " + daylit +
                              " --places - --from 1601-01-01 --to 9999-12-31 --format csv; echo "
                              "status $? >&2; } | head -n 1"},
                   "name,lat,lon,zone\nNowhere,91,0,+00:00\nHere,60,25,+02:00\n");
    EXPECT_EQ(Lines(leftOut.Out).size(), 1u);
    EXPECT_NE(leftOut.Err.find("daylit: stdin:2: lat \"91\""), std::string::npos) << leftOut.Err;
    EXPECT_TRUE(leftOut.Err.ends_with("status 1\n")) << leftOut.Err;
}

// A name of 100,000 bytes goes through every format, as it goes through the others in time
// proportional to its length; the chart's one-line title shortens it on a character boundary.
TEST(DaylitHostileInput, TakesAVeryLongNameInEveryFormat) {
    std::string name;
    for (int i = 0; i < 50'000; ++i) {
        name += "\u00C4";
    }
    for (const std::string format : {"text", "csv", "json", "ics", "svg", "png"}) {
        const auto run =
            RunDaylit({"--lat", "60", "--lon", "25", "--zone", "+02:00", "--date", "2024-06-01",
                       "--days", "2", "--name", name, "--format", format});
        ASSERT_EQ(run.ExitStatus, 0) << format << ": " << run.Err;
        if (format == "png") {
            EXPECT_EQ(run.Out.substr(0, 8), "\x89PNG\r\n\x1a\n");
        } else if (format == "svg") {
            const auto from = run.Out.find("Daylight at ");
            const auto title = run.Out.substr(from, run.Out.find("</text>", from) - from);
            EXPECT_EQ(title.rfind("Daylight at \u00C4\u00C4", 0), 0u) << title;
            EXPECT_NE(title.find("\u00C4\u2026: 60\u00B0 00.000'N"), std::string::npos) << title;
            EXPECT_LT(title.size(), 200u);
            EXPECT_LT(run.Out.size(), 10'000u);
        } else {
            // A calendar folds its long lines: a line break and a space continue a line.
            std::string unfolded = run.Out;
            for (auto fold = unfolded.find("\r\n "); fold != std::string::npos;
                 fold = unfolded.find("\r\n ", fold)) {
                unfolded.erase(fold, 3);
            }
            EXPECT_NE(unfolded.find(name), std::string::npos) << format;
        }
        if (format == "json") {
            EXPECT_TRUE(nlohmann::json::accept(run.Out));
        }
    }
}

TEST(DaylitHostileInput, RefusesToWritePngToATerminal) {
    daylit::TCommandOptions options;
    options.Place = daylit::TPlace{};
    options.Format = daylit::TOutputFormat::Png;
    options.First = options.Last = std::chrono::year{2002} / 10 / 4;
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    daylit::TCommandStreams streams{in, out, err, true, {}, true, true};
    EXPECT_EQ(daylit::RunCommand(options, streams), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("--format png: will not write"), std::string::npos) << err.str();
}

// On the window model a zone more than 8 hours from the place's solar time can push events out
// of their date: it is named once per place.
TEST(DaylitHostileInput, WarnsOnceOfAZoneFarFromThePlace) {
    const auto run = RunDaylitWindowModel(
        {"--places", "-", "--from", "2002-10-01", "--days", "5", "--format", "csv"},
        "name,lat,lon,zone\nNear,10,170,+11:00\nFar,10,-170,+14:00\n"
        "Edge,10,-120,+00:00\n");
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    const auto lines = Lines(run.Err);
    ASSERT_EQ(lines.size(), 1u) << run.Err;
    EXPECT_EQ(lines[0].rfind("daylit: \"Far\": zone +14:00 is more than 8 hours", 0), 0u)
        << lines[0];
    EXPECT_NE(lines[0].find("use the place's own zone"), std::string::npos);
}

// An event whose date would need five digits is left out of every format, with a note: in a
// zone far west the evening of the last date falls on 10000-01-01 in UTC.
TEST(DaylitHostileInput, LeavesOutEventsAfterTheYear9999InEveryFormat) {
    for (const std::string format : {"text", "csv", "json", "ics"}) {
        const auto run = RunDaylit({"--lat", "10", "--lon", "-170", "--zone", "-12:00", "--date",
                                    "9999-12-31", "--format", format});
        EXPECT_EQ(run.ExitStatus, 0) << format << run.Err;
        EXPECT_EQ(run.Out.find("10000"), std::string::npos) << format << run.Out;
        EXPECT_NE(run.Err.find("after 9999-12-31 (local time or UTC) are left out"),
                  std::string::npos)
            << run.Err;
        ExpectParses(format, run.Out);
    }
}

// On the window model the local date-time columns say on which date an event falls.
TEST(DaylitHostileInput, CsvDateTimesCarryTheDayOffset) {
    const struct {
        std::vector<std::string> Arguments;
        std::string Column;
        std::string DateTime;
    } cases[] = {
        {{"--lat", "78.2", "--lon", "15.6", "--date", "2002-08-24", "--zone", "+02:00"},
         "sunset_datetime",
         "2002-08-25T00:32:"},
        {{"--lat", "10", "--lon", "170", "--zone", "+00:00", "--date", "1601-01-01"},
         "astronomical_dawn_datetime",
         "1600-12-31T"},
    };
    for (const auto& c : cases) {
        const auto run = RunDaylitWindowModel(With(c.Arguments, {"--format", "csv"}));
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        const auto lines = Lines(run.Out);
        ASSERT_EQ(lines.size(), 2u);
        std::vector<std::string> header, row;
        for (const auto& [line, fields] : {std::pair{&lines[0], &header}, {&lines[1], &row}}) {
            std::istringstream in(*line);
            for (std::string field; std::getline(in, field, ',');) {
                fields->push_back(field);
            }
        }
        const auto at = std::find(header.begin(), header.end(), c.Column) - header.begin();
        ASSERT_LT(std::size_t(at), row.size()) << c.Column;
        EXPECT_EQ(row[at].rfind(c.DateTime, 0), 0u) << row[at];
        EXPECT_EQ(header[16], "polar_night"); // the published columns keep their places
    }
}

TEST(DaylitHostileInput, NamesASinglePlaceInEveryFormat) {
    const std::vector<std::string> sydney = {"--lat",  "-33.9",      "--lon",  "151",
                                             "--zone", "+10:00",     "--date", "2002-10-04",
                                             "--name", "Sydney, NSW"};
    const auto csv = RunDaylit(With(sydney, {"--format", "csv"}));
    EXPECT_EQ(Lines(csv.Out).at(1).rfind("\"Sydney, NSW\",2002-10-04,", 0), 0u) << csv.Out;
    const auto json = RunDaylit(With(sydney, {"--format", "json"}));
    EXPECT_EQ(nlohmann::json::parse(json.Out)["name"], "Sydney, NSW");
    const auto ics = RunDaylit(With(sydney, {"--format", "ics"}));
    EXPECT_NE(ics.Out.find("SUMMARY:Sunrise (Sydney\\, NSW)"), std::string::npos) << ics.Out;
    EXPECT_NE(ics.Out.find("LOCATION:Sydney\\, NSW"), std::string::npos);
    const auto svg = RunDaylit(With(sydney, {"--format", "svg"}));
    EXPECT_NE(svg.Out.find("Daylight at Sydney, NSW:"), std::string::npos);
}
