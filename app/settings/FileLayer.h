// The few file operations the settings file needs, as the operating system performs them.
// Every failure throws TIoError built from the operating system's error code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace daylit {

enum class TOpenMode {
    ExistingOnly,    // fails when the file is missing
    CreateIfMissing, // opens the file as it is, or creates it empty; never truncates
};

// Destroying a file that is still open closes it without a report: that only happens on a
// path that is already reporting an earlier error.
class TOpenFile {
  public:
    virtual ~TOpenFile() = default;
    // Reads from the current position; fewer bytes than asked means the end of the file.
    virtual std::size_t Read(std::span<std::uint8_t> into) = 0;
    // Writes at the current position; returns how many bytes were stored.
    virtual std::size_t Write(std::span<const std::uint8_t> from) = 0;
    virtual void Close() = 0;
};

class TFileLayer {
  public:
    virtual ~TFileLayer() = default;
    // True for an existing file, false for a folder or nothing.
    virtual bool FileExists(const std::wstring& path) = 0;
    // Opens for reading and writing, shared with other programs for both.
    virtual std::unique_ptr<TOpenFile> Open(const std::wstring& path, TOpenMode mode) = 0;
};

} // namespace daylit
