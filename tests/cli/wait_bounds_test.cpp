// wait's bounds on the local time it ends at, and what it does on waking late: the choice by
// --at and --dry-run, the late wake-up on a clock the test moves.
#include "CommandLine.h"
#include "CommandTestHelpers.h"
#include "DaylitProcess.h"
#include "NowCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;

const std::vector<std::string> Helsinki = {
    "--lat", "60.17", "--lon", "24.94", "--at", "2024-06-21T22:30:00+03:00", "--dry-run"};

// A clock that wakes each sleeper the given time past its deadline.
class TLateClock final : public daylit::TWaitClock {
  public:
    explicit TLateClock(std::vector<seconds> lateness) : Lateness(std::move(lateness)) {}
    sys_time<milliseconds> Now() const override { return Current; }
    void SleepUntil(sys_time<milliseconds> deadline) override {
        Deadlines.push_back(deadline);
        Current = deadline + (Deadlines.size() <= Lateness.size() ? Lateness[Deadlines.size() - 1]
                                                                  : seconds{0});
    }
    std::vector<sys_time<milliseconds>> Deadlines;

  private:
    std::vector<seconds> Lateness;
    sys_time<milliseconds> Current{};
};

// Runs wait in-process on the clock; its output.
std::string WaitOn(daylit::TWaitClock& clock, std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "daylit");
    const daylit::TCommandDefaults defaults{year{2024} / 6 / 21, {}, false};
    const auto command =
        daylit::ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), defaults);
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    daylit::TCommandStreams streams{in, out, err, false, sys_days{year{2024} / 6 / 21}};
    EXPECT_EQ(daylit::RunNowCommand(command.Options, streams, clock), 0) << err.str();
    return out.str();
}

} // namespace

TEST(WaitBounds, RaiseAnEarlyEndAndSkipALateOne) {
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Out;
    };
    for (const TCase& bounded : {
             // Without bounds, as before.
             TCase{With({"wait", "sunset", "--offset", "-10"}, Helsinki),
                   "sunset at 2024-06-21T22:50:08+03:00, waiting until "
                   "2024-06-21T22:40:08+03:00\n"},
             // Within them, unchanged.
             TCase{With({"wait", "sunset", "--not-before", "20:00", "--not-after", "23:00"},
                        Helsinki),
                   "sunset at 2024-06-21T22:50:08+03:00, waiting until "
                   "2024-06-21T22:50:08+03:00\n"},
             // Midsummer sunrise at Helsinki comes before 07:00: the wait ends at 07:00.
             TCase{With({"wait", "sunrise", "--not-before", "07:00"}, Helsinki),
                   "sunrise at 2024-06-22T03:54:25+03:00 is before 07:00: waiting until "
                   "2024-06-22T07:00:00+03:00 instead\n"},
             // Sunsets end after 22:00 until late July: each skipped, the first named.
             TCase{With({"wait", "sunset", "--not-after", "22:00"}, Helsinki),
                   "sunset at 2024-06-21T22:50:08+03:00 is after 22:00: skipped, with the 37 "
                   "after it\n"
                   "sunset at 2024-07-29T21:58:11+03:00, waiting until "
                   "2024-07-29T21:58:11+03:00\n"},
         }) {
        const auto run = RunDaylit(bounded.Arguments);
        EXPECT_EQ(run.ExitStatus, 0) << run.Err;
        EXPECT_EQ(run.Out, bounded.Out);
    }
}

TEST(WaitBounds, RefusesBoundsItCannotKeep) {
    struct TCase {
        std::vector<std::string> Arguments;
        const char* Err;
    };
    for (const TCase& refused : {
             TCase{With({"wait", "sunset", "--not-before", "25:00"}, Helsinki),
                   "daylit: --not-before \"25:00\": expected a local time HH:MM from 00:00 to "
                   "23:59, such as 07:30\n"},
             TCase{With({"wait", "sunset", "--not-after", "7:30"}, Helsinki),
                   "daylit: --not-after \"7:30\": expected a local time HH:MM"},
             TCase{With({"wait", "sunset", "--not-before", "20:00", "--not-after", "06:00"},
                        Helsinki),
                   "daylit: --not-before \"20:00\" is after --not-after \"06:00\""},
             TCase{With({"wait", "sunset", "--late-limit", "-5"}, Helsinki),
                   "daylit: --late-limit \"-5\": expected a whole number of seconds"},
             TCase{{"now", "--lat", "1", "--lon", "1", "--not-before", "07:00"},
                   "daylit: --not-before sets the earliest end of wait: expected it with daylit "
                   "wait EVENT\n"},
         }) {
        const auto run = RunDaylit(refused.Arguments);
        EXPECT_EQ(run.ExitStatus, 2) << refused.Err;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.substr(0, std::string(refused.Err).size()), refused.Err);
    }
}

// A wake-up two hours late (the machine slept) misses the sunset under --late-limit and waits
// for the next day's; without it, the late wake-up ends the wait as before.
TEST(WaitBounds, AWakeUpPastTheLateLimitWaitsForTheNextEvent) {
    const std::vector<const char*> sunset = {
        "wait", "sunset", "--lat", "60.17", "--lon", "24.94", "--at", "2024-06-21T22:30:00+03:00"};
    TLateClock late({hours{2}, seconds{3}});
    std::vector<const char*> limited = sunset;
    limited.insert(limited.end(), {"--late-limit", "300"});
    const auto lines = Lines(WaitOn(late, limited));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "sunset at 2024-06-21T22:50:08+03:00, waiting until "
                        "2024-06-21T22:50:08+03:00");
    EXPECT_EQ(lines[1], "woke at 2024-06-22T00:50:08+03:00, 7200 s late, past --late-limit 300: "
                        "waiting for the next sunset");
    EXPECT_EQ(lines[2].rfind("sunset at 2024-06-22T22:50:", 0), 0u) << lines[2];
    ASSERT_EQ(late.Deadlines.size(), 2u);
    EXPECT_GT(late.Deadlines[1] - late.Deadlines[0], hours{23});

    TLateClock unlimited({hours{2}});
    EXPECT_EQ(Lines(WaitOn(unlimited, sunset)).size(), 1u);
    EXPECT_EQ(unlimited.Deadlines.size(), 1u);

    // A moment past before the wait began is no late wake-up: it ends the wait at once.
    const auto past = RunDaylit({"wait", "sunset", "--lat", "60.17", "--lon", "24.94", "--at",
                                 "2024-06-21T22:30:00+03:00", "--late-limit", "0"});
    EXPECT_EQ(past.ExitStatus, 0) << past.Err;
    EXPECT_EQ(past.Out, "sunset at 2024-06-21T22:50:08+03:00, waiting until "
                        "2024-06-21T22:50:08+03:00\n");
}
