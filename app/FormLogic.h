// What the window's handlers do to the process-wide state, apart from moving values in and
// out of controls.
#pragma once

#include "ConfigRecord.h"

#include <string>
#include <string_view>

namespace daylit {

// ComboBox1Change: the user picked list position `position` whose text is `listText`.
// Updates the record's zone fields and returns the new ZoneOffset. (The fourteen
// ResultLabels are emptied by the window.)
double ApplyZonePick(TConfigRecord& record, int position, std::string_view listText);

// Hints1Click: the check mark flips; the record's HintsOn follows it. Returns the new mark.
bool ToggleHints(TConfigRecord& record, bool checked);

// What a loaded record restores: the check mark, the list's selection and ZoneOffset.
struct TRestoredState {
    bool HintsChecked;
    int Selection; // NoZoneSelected for a stored position outside the list
    double ZoneOffset;
};
TRestoredState RestoreFromRecord(const TConfigRecord& record);

// The folder of a file path, with its trailing separator ("" for a bare name).
std::wstring FolderOf(const std::wstring& path);

// The program's title from its executable's path: the file name up to its first full
// stop, every ASCII letter after the first in lower case ("DAYLIT.EXE" -> "Daylit").
std::wstring ProgramTitle(const std::wstring& exePath);

// Text from the user interface in the record's single-byte characters: ASCII passes,
// anything else becomes '?'.
std::string AnsiFromWide(std::wstring_view text);

} // namespace daylit
