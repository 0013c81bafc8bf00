/*
 * Builds the errors that callers throw: from a system code, or for a short read or write, where
 * the system call itself may have succeeded.
 */
#include "IoError.h"

namespace daylit {

std::string IoErrorText(std::uint32_t osErrorCode) {
    switch (osErrorCode) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    default:
        return "I/O error " + std::to_string(osErrorCode);
    }
}

TIoError OsIoError(std::uint32_t osErrorCode) {
    return TIoError(IoErrorText(osErrorCode));
}

TIoError ReadBeyondEndOfFile() {
    return TIoError("Read beyond end of file");
}

TIoError DiskFull() {
    return TIoError("Disk full");
}

std::string ErrorBoxText(const std::string& errorText) {
    // The empty test comes first because back() needs a character. "Disk full" becomes "Disk
    // full.", and an empty text becomes ".".
    if (!errorText.empty() && errorText.back() == '.') {
        return errorText;
    }
    return errorText + ".";
}

} // namespace daylit
