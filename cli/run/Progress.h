// A progress line on standard error for long ranges and batches, for a person watching.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace daylit {

// Shows nothing unless enabled (standard error is a terminal) and the work has run for a
// second; then rewrites one line at most a few times a second, and wipes it when done.
class TProgress {
  public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;
    // beforeShowing runs before the line is drawn: when standard output is the same terminal,
    // it flushes the rows written so far, so that the line never lands inside them.
    TProgress(std::ostream& out, bool enabled, TClock clock = std::chrono::steady_clock::now,
              std::function<void()> beforeShowing = {});
    ~TProgress();
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    // done of total days of the current place; place counts places from 1 (0: a single one);
    // jobDone: the share of the whole job done, from 0 to 1, when it is known (a list read
    // from a pipe has no known length).
    void Update(long long done, long long total, int place, std::optional<double> jobDone);
    // Wipes the line, so that a message can be written; the next update shows it again.
    void Clear();

  private:
    std::ostream& Out;
    bool Enabled;
    TClock Clock;
    std::function<void()> BeforeShowing;
    std::chrono::steady_clock::time_point Started;
    std::optional<std::chrono::steady_clock::time_point> LastShown;
    std::size_t ShownLength = 0;
};

} // namespace daylit
