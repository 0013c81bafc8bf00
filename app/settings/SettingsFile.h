// The settings file "Daylit.cfg" beside the executable: one TConfigRecord, byte for byte.
#pragma once

#include "ConfigRecord.h"
#include "FileLayer.h"

#include <string>

namespace daylit {

inline constexpr std::wstring_view SettingsFileName = L"Daylit.cfg";

// exeDir ends with its path separator.
std::wstring SettingsPath(const std::wstring& exeDir);

bool SettingsFileExists(const std::wstring& exeDir, TFileLayer& files);

// Reads the first 24 bytes of the existing file into record. A file shorter than the
// record throws "Read beyond end of file" after its bytes have replaced the start of
// record. Every failure throws TIoError; the file is closed before this returns.
void LoadSettings(TConfigRecord& record, const std::wstring& exeDir, TFileLayer& files);

// Writes record over the first 24 bytes of the file, creating it when it is missing;
// bytes after the record are neither read nor changed. A write that stores fewer bytes
// throws "Disk full"; every failure throws TIoError.
void SaveSettings(const TConfigRecord& record, const std::wstring& exeDir, TFileLayer& files);

} // namespace daylit
