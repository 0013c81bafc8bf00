// Where a run of the daylit command reads and writes, and what it knows of them.
#pragma once

#include <chrono>
#include <istream>
#include <ostream>

namespace daylit {

struct TCommandStreams {
    std::istream& In;
    std::ostream& Out;
    std::ostream& Err;
    bool ErrIsTerminal = false;
    std::chrono::sys_seconds Now;      // stamps calendar files
    bool OutIsTerminal = false;        // a PNG picture is not written there
    bool OutSharesErrTerminal = false; // the progress line is cleared before rows are written
};

// Says how many events were left out as past 9999-12-31 (DropEventsPastLastDate), if any.
void NoteEventsPastLastDate(TCommandStreams& streams, int count);

// The status once the output is flushed: 1, said on standard error, if it could not be
// written; unchanged, without a word, if its reader stopped reading early.
int FlushedStatus(std::ostream& out, std::ostream& err, int status);
int FlushedStatus(TCommandStreams& streams, int status);

// Whether a picture's bytes would go to a terminal, said on standard error: they are not
// written there.
bool PictureRefusedAtTerminal(TCommandStreams& streams, bool picture);

} // namespace daylit
