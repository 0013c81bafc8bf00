// The I/O errors of the settings file, with the texts the user is shown.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace daylit {

class TIoError : public std::runtime_error {
  public:
    explicit TIoError(const std::string& text) : std::runtime_error(text) {}
};

// "File not found" (2), "Invalid filename" (3), "Too many open files" (4), "File access
// denied" (5), otherwise "I/O error <code>".
std::string IoErrorText(std::uint32_t osErrorCode);

TIoError OsIoError(std::uint32_t osErrorCode);
TIoError ReadBeyondEndOfFile();
TIoError DiskFull();

// The text an error box shows: the error's text as a sentence.
std::string ErrorBoxText(const std::string& errorText);

} // namespace daylit
