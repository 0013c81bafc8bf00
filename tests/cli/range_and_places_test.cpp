// The command over many dates and many places, as a user runs it.
#include "CommandLine.h"
#include "CommandStreams.h"
#include "CommandTestHelpers.h"
#include "DaylitProcess.h"
#include "RunCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The data row of a single-date run.
std::string SingleDayRow(const std::vector<std::string>& place, const std::string& date) {
    const auto run = RunDaylit(With(place, {"--date", date, "--format", "csv"}));
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    return Lines(run.Out).at(1);
}

const std::vector<std::string> Svalbard = {"--lat", "78.2", "--lon", "15.6", "--zone", "+02:00"};

} // namespace

TEST(DaylitRange, EachCsvRowEqualsTheSingleDateRun) {
    // Across a month end, into midnight sun and out of it.
    const auto run = RunDaylit({"--lat", "78.2", "--lon", "15.6", "--zone", "+02:00", "--from",
                                "2002-04-16", "--to", "2002-04-19", "--format", "csv"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const auto lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(0, 10), "date,zone,");
    const char* dates[] = {"2002-04-16", "2002-04-17", "2002-04-18", "2002-04-19"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i + 1], SingleDayRow(Svalbard, dates[i])) << dates[i];
    }
}

TEST(DaylitRange, DaysCountsFromTheDateAcrossTheYearEnd) {
    const auto json = RunDaylit({"--lat", "51.5", "--lon", "0", "--zone", "+00:00", "--date",
                                 "2002-12-30", "--days", "3", "--format", "json"});
    ASSERT_EQ(json.ExitStatus, 0) << json.Err;
    const auto days = nlohmann::json::parse(json.Out);
    ASSERT_TRUE(days.is_array());
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0]["date"], "2002-12-30");
    EXPECT_EQ(days[2]["date"], "2003-01-01");
    EXPECT_EQ(days[2]["sunrise"]["datetime"].get<std::string>().substr(0, 11), "2003-01-01T");

    const auto text = RunDaylit(
        {"--lat", "51.5", "--lon", "0", "--zone", "+00:00", "--date", "2002-12-30", "--days", "3"});
    ASSERT_EQ(text.ExitStatus, 0) << text.Err;
    const auto lines = Lines(text.Out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3].substr(0, 10), "2002-12-30");
    EXPECT_EQ(lines.back().substr(0, 10), "2003-01-01");
}

TEST(DaylitRange, ReachesTheLastDateOfTheCalendar) {
    const auto run = RunDaylit({"--lat", "0", "--lon", "0", "--zone", "+00:00", "--from",
                                "9999-12-30", "--to", "9999-12-31", "--format", "csv"});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].substr(0, 10), "9999-12-31");
}

// A century of dates is written as it is computed: the first rows arrive while the run goes
// on, and the program holds no more memory for that than for a short range.
TEST(DaylitRange, StreamsACenturyWithoutGrowing) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(pipeEnds[1], 1);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl(DAYLIT_EXE, DAYLIT_EXE, "--lat", "51.5", "--lon", "0", "--zone", "+00:00", "--from",
              "1950-01-01", "--days", "36525", "--format", "csv", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    FILE* out = fdopen(pipeEnds[0], "r");
    ASSERT_NE(out, nullptr);
    std::vector<std::string> rows;
    char line[1024];
    while (rows.size() < 400 && std::fgets(line, sizeof line, out)) {
        rows.emplace_back(line);
    }
    std::string peak;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string entry; std::getline(status, entry);) {
        if (entry.rfind("VmHWM:", 0) == 0) {
            peak = entry;
        }
    }
    kill(pid, SIGTERM);
    std::fclose(out);
    waitpid(pid, nullptr, 0);

    ASSERT_EQ(rows.size(), 400u);
    EXPECT_EQ(rows[1].substr(0, 10), "1950-01-01");
    EXPECT_EQ(rows[399].substr(0, 10), "1951-02-03");
    ASSERT_FALSE(peak.empty());
    EXPECT_LT(std::stol(peak.substr(6)), 64 * 1024) << peak; // kB
}

TEST(DaylitPlaces, ComputesEveryGoodRowAndReportsTheBadOnesWithExit1) {
    TTempFile places("places.csv", "name,lat,lon,zone\n"
                                   "Sydney,-33.9,151,+10:00\n"
                                   "Atlantis,95,0,+00:00\n"
                                   "\"Longyearbyen, Svalbard\",78.2,15.6,\n"
                                   "Half,1\n");
    const auto run = RunDaylit({"--places", places.Path(), "--zone", "+02:00", "--from",
                                "2002-08-23", "--days", "2", "--format", "csv"});
    EXPECT_EQ(run.ExitStatus, 1);
    const auto errors = Lines(run.Err);
    ASSERT_EQ(errors.size(), 2u) << run.Err;
    EXPECT_EQ(errors[0].rfind("daylit: " + places.Path() + ":3: lat \"95\"", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("daylit: " + places.Path() + ":5: expected 4 fields", 0), 0u)
        << errors[1];

    const auto lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 5u) << run.Out;
    EXPECT_EQ(lines[0].substr(0, 10), "name,date,");
    const std::vector<std::string> sydney = {"--lat", "-33.9", "--lon", "151", "--zone", "+10:00"};
    EXPECT_EQ(lines[1], "Sydney," + SingleDayRow(sydney, "2002-08-23"));
    EXPECT_EQ(lines[2], "Sydney," + SingleDayRow(sydney, "2002-08-24"));
    EXPECT_EQ(lines[4], "\"Longyearbyen, Svalbard\"," + SingleDayRow(Svalbard, "2002-08-24"));
}

// Lists long enough for the workers to take turns many times over, with unreadable rows among
// the places: a few places whose dates are split among the workers (a worker takes up to 256
// dates at a time), and many places of one date each, several places' dates to a worker's turn.
// Every format that writes lists gives the same bytes, the same messages in the same order and
// the same exit status for any number of jobs.
TEST(DaylitPlaces, AnyNumberOfJobsWritesTheSameBytes) {
    struct TShape {
        int Places;
        std::string Days;
    };
    for (const TShape& shape : {TShape{40, "300"}, TShape{1500, "1"}}) {
        std::string list = "name,lat,lon,zone\n";
        std::vector<int> badLines;
        for (int i = 0; i < shape.Places; ++i) {
            const double lat = -89.5 + std::fmod(i * 37.3, 179.0);
            const double lon = -180.0 + std::fmod(i * 71.9, 360.0);
            const char* zones[] = {"", "+05:45", "-03:30", "+14:00"};
            list += "\"Place " + std::to_string(i) + ", S\u00e4o\"," + std::to_string(lat) + "," +
                    std::to_string(lon) + "," + zones[i % 4] + "\n";
            if (i % 29 == 3) {
                list += "Nowhere," + std::to_string(100 + i) + ",0,\n";
                badLines.push_back(static_cast<int>(Lines(list).size()));
            }
        }
        TTempFile places("places.csv", list);

        // JSON with everything a record can hold, and the window model's records as well.
        for (const std::string format : {"text", "csv", "json altitudes", "ics", "json window"}) {
            const bool window = format.ends_with("window");
            std::vector<TDaylitRun> runs;
            for (const std::string jobs : {"1", "2", "3"}) {
                std::vector<std::string> arguments = {
                    "--places", places.Path(), "--from",   "2024-11-20",
                    "--days",   shape.Days,    "--format", format.substr(0, format.find(' ')),
                    "--jobs",   jobs};
                if (format.ends_with("altitudes")) {
                    arguments.insert(arguments.end(), {"--altitude", "-3,12"});
                }
                auto run = window ? RunDaylitWindowModel(arguments) : RunDaylit(arguments);
                // A calendar stamps its events with the time it was written.
                std::string kept;
                for (const auto& line : Lines(run.Out)) {
                    if (line.rfind("DTSTAMP:", 0) != 0) {
                        kept += line + "\n";
                    }
                }
                run.Out = kept;
                runs.push_back(run);
            }
            // The rows' messages, in order among the notes on places whose zone is far from them.
            std::vector<std::string> errors;
            for (const auto& line : Lines(runs[0].Err)) {
                if (line.rfind("daylit: " + places.Path() + ":", 0) == 0) {
                    errors.push_back(line);
                }
            }
            ASSERT_EQ(errors.size(), badLines.size())
                << format << " " << shape.Places << runs[0].Err;
            for (std::size_t i = 0; i < errors.size(); ++i) {
                EXPECT_EQ(errors[i].rfind("daylit: " + places.Path() + ":" +
                                              std::to_string(badLines[i]) + ": lat",
                                          0),
                          0u)
                    << errors[i];
            }
            EXPECT_GT(runs[0].Out.size(), 100000u) << format;
            for (std::size_t i = 0; i < runs.size(); ++i) {
                EXPECT_EQ(runs[i].ExitStatus, 1) << format << " " << shape.Places << " run " << i;
                EXPECT_EQ(runs[i].Err, runs[0].Err)
                    << format << " " << shape.Places << " run " << i;
                EXPECT_TRUE(runs[i].Out == runs[0].Out)
                    << format << " " << shape.Places << " run " << i;
            }
        }
    }
}

TEST(DaylitPlaces, ReadsStandardInputAndNamesEachJsonRecord) {
    const auto run =
        RunDaylit({"--places", "-", "--date", "2002-10-04", "--format", "json"},
                  "name,lat,lon,zone\nSydney,-33.9,151,+10:00\nQuito,-0.2,-78.5,-05:00\n");
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    const auto records = nlohmann::ordered_json::parse(run.Out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].begin().key(), "name");
    EXPECT_EQ(records[0]["name"], "Sydney");
    EXPECT_EQ(records[0]["sunrise"]["time"], "05:29:51");
    EXPECT_EQ(records[1]["name"], "Quito");
    EXPECT_EQ(records[1]["zone"], "-05:00");
}

TEST(DaylitPlaces, AnUnreadableListIsABadOption) {
    const auto missing = RunDaylit({"--places", "/nonexistent/places.csv"});
    EXPECT_EQ(missing.ExitStatus, 2);
    EXPECT_NE(missing.Err.find("--places \"/nonexistent/places.csv\""), std::string::npos);
    const auto folder = RunDaylit({"--places", "/tmp"});
    EXPECT_EQ(folder.ExitStatus, 2);
    EXPECT_NE(folder.Err.find("--places \"/tmp\": cannot open"), std::string::npos) << folder.Err;

    const auto header = RunDaylit({"--places", "-"}, "city,latitude,longitude\nA,1,2\n");
    EXPECT_EQ(header.ExitStatus, 1);
    EXPECT_EQ(header.Err.rfind("daylit: stdin:1: the header must name", 0), 0u) << header.Err;
}

// A list that opens but cannot be read (a device that fails, a closed standard input) is named
// with the system's reason, as one that cannot be opened, and is a bad option too.
TEST(DaylitPlaces, AListThatFailsToReadIsNamedWithTheReason) {
    const struct {
        std::string command;
        std::string message;
    } cases[] = {
        {"exec '" DAYLIT_EXE "' --places /proc/self/mem",
         "daylit: --places \"/proc/self/mem\": cannot read it: input/output error; expected a CSV "
         "file of places, or - for standard input\n"},
        {"exec '" DAYLIT_EXE "' --places - <&-",
         "daylit: --places \"-\": cannot read standard input: bad file descriptor; expected a "
         "CSV file of places, or - for standard input\n"},
    };
    for (const auto& c : cases) {
        const auto run = RunProgram("/bin/sh", {"-c", c.command});
        EXPECT_EQ(run.ExitStatus, 2) << c.command;
        EXPECT_EQ(run.Out, "") << c.command;
        EXPECT_EQ(run.Err, c.message) << c.command;
    }
}

// A date the clocks of one place skip is written as such and takes no other place or date with
// it.
TEST(DaylitPlaces, ADateOnePlaceSkipsLeavesEveryOtherRow) {
    const auto run =
        RunDaylit({"--places", "-", "--from", "2011-12-29", "--days", "3", "--format", "csv"},
                  "name,lat,lon,zone\nApia,-13.83,-171.76,Pacific/Apia\n"
                  "London,51.5,-0.13,Europe/London\n");
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const auto lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 7u) << run.Out;
    EXPECT_EQ(lines[2].rfind("Apia,2011-12-30,Pacific/Apia,", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find(",skipped"), std::string::npos) << lines[2];
    const std::vector<std::string> london = {"--lat", "51.5", "--lon",
                                             "-0.13", "--tz", "Europe/London"};
    for (int i = 0; i < 3; ++i) {
        const std::string date = "2011-12-" + std::to_string(29 + i);
        EXPECT_EQ(lines[4 + static_cast<std::size_t>(i)], "London," + SingleDayRow(london, date));
    }
}

// Without a date, each place's dates start at today at the place: 13:00 UTC is already the next
// day in Auckland and still the same one in Honolulu, whatever the machine's calendar says.
TEST(DaylitPlaces, TodayIsTheDateAtEachPlace) {
    const daylit::TCommandDefaults defaults{std::chrono::year{2024} / 6 / 15, {}, false};
    const auto run = [&](std::vector<const char*> arguments, const std::string& input) {
        arguments.insert(arguments.begin(), "daylit");
        const auto command = daylit::ParseCommandLine(static_cast<int>(arguments.size()),
                                                      arguments.data(), defaults);
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        daylit::TCommandStreams streams{in, out, err, false,
                                        std::chrono::sys_days{std::chrono::year{2024} / 6 / 15} +
                                            std::chrono::hours{13}};
        EXPECT_EQ(daylit::RunCommand(command.Options, streams), 0) << err.str();
        return Lines(out.str());
    };
    const auto list = run({"--places", "-", "--days", "2", "--format", "csv"},
                          "name,lat,lon,zone\nAuckland,-36.85,174.76,Pacific/Auckland\n"
                          "Honolulu,21.3,-157.86,Pacific/Honolulu\n");
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1].substr(0, 20), "Auckland,2024-06-16,");
    EXPECT_EQ(list[2].substr(0, 20), "Auckland,2024-06-17,");
    EXPECT_EQ(list[3].substr(0, 20), "Honolulu,2024-06-15,");
    EXPECT_EQ(list[4].substr(0, 20), "Honolulu,2024-06-16,");
    const auto single = run({"--lat", "-36.85", "--lon", "174.76", "--tz", "Pacific/Auckland"}, "");
    ASSERT_GT(single.size(), 1u);
    EXPECT_EQ(single[0], "Date       2024-06-16");
}
