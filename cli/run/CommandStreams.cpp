#include "CommandStreams.h"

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

int FlushedStatus(TCommandStreams& streams, int status) {
    streams.Out.flush();
    if (!streams.Out) {
        // A reader that went away (a pipe into head) needs no message.
        if (errno != EPIPE) {
            streams.Err << "daylit: cannot write the output: "
                        << std::generic_category().message(errno) << '\n';
        }
        return 1;
    }
    return status;
}

} // namespace daylit
