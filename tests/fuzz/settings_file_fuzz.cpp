// Any settings file, of any length: loading reads no more than the record, a short file
// fails with its own text, and saving afterwards writes exactly the record over the first
// 24 bytes and leaves every later byte as it was.
#include "ConfigRecord.h"
#include "MemoryFiles.h"
#include "SettingsFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace daylit;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring folder = L"C:\\Tools\\";
    TMemoryFiles files;
    const TBytes original(data, data + size);
    files.Files[SettingsPath(folder)] = original;

    TConfigRecord record;
    bool short_file = false;
    try {
        LoadSettings(record, folder, files);
    } catch (const TIoError& error) {
        short_file = std::strcmp(error.what(), "Read beyond end of file") == 0;
        if (!short_file || size >= ConfigRecordSize) {
            std::abort();
        }
    }
    if (!short_file && size < ConfigRecordSize) {
        std::abort();
    }

    // The record holds the file's first bytes (all 24, or what a short file had, then zero),
    // and re-encodes to exactly them.
    const TConfigBytes bytes = EncodeConfigRecord(record);
    const std::size_t read = std::min(size, ConfigRecordSize);
    if (!std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(read), data) ||
        std::any_of(bytes.begin() + static_cast<std::ptrdiff_t>(read), bytes.end(),
                    [](std::uint8_t b) { return b != 0; })) {
        std::abort();
    }
    if (!(DecodeConfigRecord(bytes) == record) || ZoneTextOf(record).size() > ZoneTextCapacity) {
        std::abort();
    }

    SaveSettings(record, folder, files);
    const TBytes& saved = files.Files[SettingsPath(folder)];
    if (saved.size() != std::max(size, ConfigRecordSize) ||
        !std::equal(bytes.begin(), bytes.end(), saved.begin()) ||
        !std::equal(original.begin() + static_cast<std::ptrdiff_t>(read), original.end(),
                    saved.begin() + static_cast<std::ptrdiff_t>(ConfigRecordSize)) ||
        files.OpenFiles != 0) {
        std::abort();
    }
    return 0;
}
