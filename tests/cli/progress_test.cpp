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
    progress.Update(10, 1000, 0, 0.01);
    clock.Now += milliseconds{900};
    progress.Update(100, 1000, 0, 0.1);
    EXPECT_EQ(err.str(), "");

    clock.Now += milliseconds{200};
    progress.Update(120, 1000, 0, 0.12);
    EXPECT_EQ(err.str(), "\rdaylit: 120 of 1000 days (12%)");

    clock.Now += milliseconds{100}; // too soon to redraw
    progress.Update(130, 1000, 0, 0.13);
    clock.Now += milliseconds{300};
    progress.Update(200, 1000, 2, 0.6); // 60% of a list of places
    EXPECT_EQ(err.str(), "\rdaylit: 120 of 1000 days (12%)"
                         "\rdaylit: place 2, 200 of 1000 days (60%)");

    clock.Now += milliseconds{300}; // a list read from a pipe: its length is unknown
    progress.Update(300, 1000, 3, std::nullopt);
    EXPECT_TRUE(err.str().ends_with("\rdaylit: place 3, 300 of 1000 days" + std::string(6, ' ')))
        << err.str();

    err.str("");
    progress.Clear();
    EXPECT_EQ(err.str(), "\r" + std::string(33, ' ') + "\r");
}

TEST(TProgress, WritesNothingWhenStandardErrorIsNotATerminal) {
    TFakeClock clock;
    std::ostringstream err;
    {
        TProgress progress(err, false, clock.Source());
        clock.Now += seconds{5};
        progress.Update(1, 2, 0, 0.5);
    }
    EXPECT_EQ(err.str(), "");
}

TEST(TProgress, FlushesTheRowsBeforeDrawingWhenTheyShareTheTerminal) {
    TFakeClock clock;
    std::ostringstream err;
    std::ostringstream out;
    TProgress progress(err, true, clock.Source(), [&] { out << "[flushed]"; });
    clock.Now += seconds{2};
    progress.Update(1, 4, 0, 0.25);
    EXPECT_EQ(out.str(), "[flushed]");
    EXPECT_EQ(err.str(), "\rdaylit: 1 of 4 days (25%)");

    // Each row wipes the line first; it is drawn again (and the rows flushed) only a few
    // times a second, not after every row.
    progress.Clear();
    clock.Now += milliseconds{100};
    progress.Update(2, 4, 0, 0.5);
    EXPECT_EQ(out.str(), "[flushed]");
    clock.Now += milliseconds{200};
    progress.Update(3, 4, 0, 0.75);
    EXPECT_EQ(out.str(), "[flushed][flushed]");
    EXPECT_TRUE(err.str().ends_with("\rdaylit: 3 of 4 days (75%)")) << err.str();
}
