// The progress line: only for a person at a terminal, only for work that takes a while.
#include "Progress.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace daylit;
using namespace std::chrono;

namespace {

struct TFakeClock {
    steady_clock::time_point Now{};
    TProgress::TClock Source() {
        return [this] { return Now; };
    }
};

} // namespace

TEST(TProgress, StaysSilentForTheFirstSecondThenRewritesOneLine) {
    TFakeClock clock;
    std::ostringstream err;
    TProgress progress(err, true, clock.Source());
    progress.Update(10, 1000, 0);
    clock.Now += milliseconds{900};
    progress.Update(100, 1000, 0);
    EXPECT_EQ(err.str(), "");

    clock.Now += milliseconds{200};
    progress.Update(120, 1000, 0);
    EXPECT_EQ(err.str(), "\rdaylit: 120 of 1000 days (12%)");

    clock.Now += milliseconds{100}; // too soon to redraw
    progress.Update(130, 1000, 0);
    clock.Now += milliseconds{300};
    progress.Update(200, 1000, 2);
    EXPECT_EQ(err.str(), "\rdaylit: 120 of 1000 days (12%)"
                         "\rdaylit: place 2, 200 of 1000 days (20%)");

    err.str("");
    progress.Clear();
    EXPECT_EQ(err.str(), "\r" + std::string(39, ' ') + "\r");
}

TEST(TProgress, WritesNothingWhenStandardErrorIsNotATerminal) {
    TFakeClock clock;
    std::ostringstream err;
    {
        TProgress progress(err, false, clock.Source());
        clock.Now += seconds{5};
        progress.Update(1, 2, 0);
    }
    EXPECT_EQ(err.str(), "");
}
