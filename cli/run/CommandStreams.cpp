/*
 * Settles how a run ends: the last flush decides the exit status, and messages go to the error
 * stream, so that the output holds nothing but the command's own data.
 */
#include "CommandStreams.h"

#include "ThisMachine.h"

#include <cerrno>
#include <system_error>

namespace daylit {

void NoteEventsPastLastDate(TCommandStreams& streams, int count) {
    if (count > 0) {
        streams.Err << "daylit: " << count
                    << " event(s) after 9999-12-31 (local time or UTC) are left out: no "
                       "four-digit date can write them\n";
    }
}

int FlushedStatus(std::ostream& out, std::ostream& err, int status) {
    // Buffered text may fail only when it is flushed; a failure of an earlier write still shows
    // too, since the stream keeps its failed state.
    out.flush();
    if (!out) {
        // A reader that stopped early (a pipe into head) took what it wanted: no failure.
        if (OutputReaderHasGone(errno)) {
            return status;
        }
        err << "daylit: cannot write the output: " << std::generic_category().message(errno)
            << '\n';
        // Replaces the status passed in, so that a command's 0 does not hide lost output.
        return 1;
    }
    return status;
}

int FlushedStatus(TCommandStreams& streams, int status) {
    return FlushedStatus(streams.Out, streams.Err, status);
}

bool PictureRefusedAtTerminal(TCommandStreams& streams, bool picture) {
    if (!picture || !streams.OutIsTerminal) {
        return false;
    }
    streams.Err << "daylit: --format png: will not write a picture's bytes to a terminal; "
                   "expected the output sent to a file or a program (> chart.png)\n";
    return true;
}

} // namespace daylit
