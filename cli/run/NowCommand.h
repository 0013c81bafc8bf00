// daylit now and daylit wait: the Sun at this moment, and sleeping until its next event.
#pragma once

#include "CommandLine.h"
#include "CommandStreams.h"

#include <chrono>

namespace daylit {

// What wait reads the time from and sleeps on: this machine's clock, or a test's.
class TWaitClock {
  public:
    virtual ~TWaitClock() = default;
    virtual std::chrono::sys_time<std::chrono::milliseconds> Now() const = 0;
    virtual void SleepUntil(std::chrono::sys_time<std::chrono::milliseconds> deadline) = 0;
};

// This machine's clock, slept on in steps of a minute at most, so that a machine that was
// suspended meanwhile still ends the wait on time.
TWaitClock& MachineClock();

// now: 0 once written (with --is: 0 when the light is that phase, 1 when not). wait: 0 once
// the moment has come, 1 when the event does not come within a year.
int RunNowCommand(const TCommandOptions& options, TCommandStreams& streams,
                  TWaitClock& clock = MachineClock());

} // namespace daylit
