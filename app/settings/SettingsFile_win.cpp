/*
 * Carries out the file operations with Win32 calls. Open hands the handle to a TWin32File, which
 * owns it from then on and gives it up once, in Close or in the destructor. Calls that fail are
 * turned into TIoError from GetLastError, read before another system call can replace the code.
 */
#include "SettingsFile_win.h"

#include "IoError.h"

#include <windows.h>

#include <algorithm>
#include <limits>

namespace daylit {

namespace {

class TWin32File : public TOpenFile {
  public:
    explicit TWin32File(HANDLE handle) : handle_(handle) {}
    // A copy would hold the same handle and close it a second time.
    TWin32File(const TWin32File&) = delete;
    TWin32File& operator=(const TWin32File&) = delete;
    ~TWin32File() override {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }

    std::size_t Read(std::span<std::uint8_t> into) override {
        DWORD got = 0;
        // At the end of the file ReadFile succeeds with a count of 0, so that case returns 0 and
        // does not throw.
        if (!ReadFile(handle_, into.data(), ChunkOf(into.size()), &got, nullptr)) {
            throw OsIoError(GetLastError());
        }
        return got;
    }

    std::size_t Write(std::span<const std::uint8_t> from) override {
        DWORD stored = 0;
        if (!WriteFile(handle_, from.data(), ChunkOf(from.size()), &stored, nullptr)) {
            throw OsIoError(GetLastError());
        }
        return stored;
    }

    void Close() override {
        const HANDLE handle = handle_;
        // Marked closed before CloseHandle is tried, so the destructor does not close the handle
        // again when this throws.
        handle_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(handle)) {
            throw OsIoError(GetLastError());
        }
    }

  private:
    // Win32 takes a 32-bit count. A bare cast would turn 4294967296 bytes into 0; the limit makes
    // it a partial transfer, which the returned count shows.
    static DWORD ChunkOf(std::size_t size) {
        return static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
    }

    HANDLE handle_;
};

} // namespace

bool TWin32FileLayer::FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A path whose attributes cannot be read, for whatever reason, counts as no file.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::unique_ptr<TOpenFile> TWin32FileLayer::Open(const std::wstring& path, TOpenMode mode) {
    // Other copies of the tool and other programs may read and write the file meanwhile;
    // OPEN_ALWAYS creates a missing file and, unlike CREATE_ALWAYS, never truncates.
    const DWORD disposition = mode == TOpenMode::ExistingOnly ? OPEN_EXISTING : OPEN_ALWAYS;
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw OsIoError(GetLastError());
    }
    return std::make_unique<TWin32File>(handle);
}

} // namespace daylit
