#include "SettingsFile.h"

#include "IoError.h"

#include <algorithm>

namespace daylit {

std::wstring SettingsPath(const std::wstring& exeDir) {
    return exeDir + std::wstring(SettingsFileName);
}

bool SettingsFileExists(const std::wstring& exeDir, TFileLayer& files) {
    return files.FileExists(SettingsPath(exeDir));
}

namespace {

// Reads until the span is full or the file ends.
std::size_t ReadFully(TOpenFile& file, std::span<std::uint8_t> into) {
    std::size_t total = 0;
    while (total < into.size()) {
        const std::size_t got = file.Read(into.subspan(total));
        if (got == 0) {
            break;
        }
        total += got;
    }
    return total;
}

} // namespace

void LoadSettings(TConfigRecord& record, const std::wstring& exeDir, TFileLayer& files) {
    // Opened for writing too, so a file that the next save could not write fails here
    // already, while the user can still see why.
    const auto file = files.Open(SettingsPath(exeDir), TOpenMode::ExistingOnly);
    TConfigBytes bytes = EncodeConfigRecord(record);
    const std::size_t got = ReadFully(*file, bytes);
    record = DecodeConfigRecord(bytes);
    if (got < bytes.size()) {
        throw ReadBeyondEndOfFile();
    }
    file->Close();
}

void SaveSettings(const TConfigRecord& record, const std::wstring& exeDir, TFileLayer& files) {
    const auto file = files.Open(SettingsPath(exeDir), TOpenMode::CreateIfMissing);
    const TConfigBytes bytes = EncodeConfigRecord(record);
    if (file->Write(bytes) < bytes.size()) {
        throw DiskFull();
    }
    file->Close();
}

} // namespace daylit
