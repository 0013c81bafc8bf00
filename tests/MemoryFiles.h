// Settings files in memory, with the failures of a real disk on request.
#pragma once

#include "FileLayer.h"
#include "IoError.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace daylit {

using TBytes = std::vector<std::uint8_t>;

// Stands in for the disk by keeping each file's bytes in a map, which a test can fill beforehand
// and inspect afterwards. Open hands out a TFile that works directly on the map's entry, so writes
// show at once and outlast the handle. Each handle refers back to its TMemoryFiles, which must
// outlive it, and reads the error codes and write limit at every call, so a test may change them
// while a file is open. OpenFiles counts handles not yet closed or destroyed.
class TMemoryFiles : public TFileLayer {
  public:
    std::map<std::wstring, TBytes> Files;
    std::uint32_t OpenError = 0; // operating-system error code of every open
    std::uint32_t ReadError = 0;
    std::uint32_t CloseError = 0;
    std::size_t WriteLimit = SIZE_MAX; // a full disk stores no more than this
    std::vector<TOpenMode> Opens;
    int OpenFiles = 0;

    bool FileExists(const std::wstring& path) override { return Files.count(path) != 0; }

    std::unique_ptr<TOpenFile> Open(const std::wstring& path, TOpenMode mode) override {
        // Recorded before any failure, so refused opens appear in the list too.
        Opens.push_back(mode);
        if (OpenError != 0) {
            throw OsIoError(OpenError);
        }
        if (mode == TOpenMode::ExistingOnly && !FileExists(path)) {
            throw OsIoError(2);
        }
        // In the other modes a missing path gets an empty entry here. References to std::map
        // elements survive later insertions, so open handles stay valid; erasing an entry in use
        // would break its handle.
        return std::make_unique<TFile>(*this, Files[path]);
    }

  private:
    class TFile : public TOpenFile {
      public:
        TFile(TMemoryFiles& owner, TBytes& bytes) : owner_(owner), bytes_(bytes) {
            ++owner_.OpenFiles;
        }
        ~TFile() override {
            if (open_) {
                --owner_.OpenFiles;
            }
        }
        std::size_t Read(std::span<std::uint8_t> into) override {
            if (owner_.ReadError != 0) {
                throw OsIoError(owner_.ReadError);
            }
            // At the end of the data this is 0. The subtraction relies on the position not passing
            // the size, so a test must not shrink the bytes under an open handle.
            const std::size_t count = std::min(into.size(), bytes_.size() - position_);
            std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count,
                        into.begin());
            position_ += count;
            return count;
        }
        std::size_t Write(std::span<const std::uint8_t> from) override {
            // The limit applies to each call, and a short write is reported by the count returned,
            // not by an exception.
            const std::size_t count = std::min(from.size(), owner_.WriteLimit);
            // The file only grows: writing 4 bytes at the start of a 10-byte file leaves the last
            // 6 in place.
            if (bytes_.size() < position_ + count) {
                bytes_.resize(position_ + count);
            }
            std::copy_n(from.begin(), count,
                        bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
            position_ += count;
            return count;
        }
        void Close() override {
            // Marked closed before the possible throw, so that the destructor does not lower the
            // count a second time.
            open_ = false;
            --owner_.OpenFiles;
            if (owner_.CloseError != 0) {
                throw OsIoError(owner_.CloseError);
            }
        }

      private:
        TMemoryFiles& owner_;
        TBytes& bytes_;
        std::size_t position_ = 0;
        bool open_ = true;
    };
};

} // namespace daylit
