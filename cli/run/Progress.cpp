/*
 * Keeps one line up to date by returning to its start and writing over it. Update draws and Clear
 * wipes, and both rely on ShownLength, the width now on the screen, where 0 means no line is
 * there.
 */
#include "Progress.h"

#include <algorithm>

namespace daylit {

using namespace std::chrono;

TProgress::TProgress(std::ostream& out, bool enabled, TClock clock,
                     std::function<void()> beforeShowing)
    : Out(out), Enabled(enabled), Clock(std::move(clock)), BeforeShowing(std::move(beforeShowing)) {
    if (Enabled) {
        Started = Clock();
    }
}

TProgress::~TProgress() {
    Clear();
}

void TProgress::Update(long long done, long long total, int place, std::optional<double> jobDone) {
    if (!Enabled) {
        return;
    }
    const auto now = Clock();
    // At most a few times a second, also when the line was wiped in between (rows written to
    // the same terminal wipe it before each row).
    if (now - Started < seconds{1} || (LastShown && now - *LastShown < milliseconds{250})) {
        return;
    }
    LastShown = now;
    std::string line = "daylit: ";
    if (place > 0) {
        line += "place " + std::to_string(place) + ", ";
    }
    line += std::to_string(done) + " of " + std::to_string(total) + " days";
    if (jobDone) {
        // Cut, not rounded, so 0.999 shows 99% and 100% waits for the whole job; a share outside 0
        // to 1 is held to that range.
        const int percent = static_cast<int>(std::clamp(*jobDone, 0.0, 1.0) * 100.0);
        line += " (" + std::to_string(percent) + "%)";
    }
    // Taken before the padding: after a line of 40 characters, one of 38 gets two blanks to cover
    // the old end, yet counts as 38 from then on.
    const std::size_t length = line.size();
    if (length < ShownLength) {
        line.append(ShownLength - length, ' ');
    }
    if (BeforeShowing) {
        BeforeShowing();
    }
    Out << '\r' << line << std::flush;
    ShownLength = length;
}

void TProgress::Clear() {
    if (ShownLength > 0) {
        Out << '\r' << std::string(ShownLength, ' ') << '\r' << std::flush;
        ShownLength = 0;
    }
}

} // namespace daylit
