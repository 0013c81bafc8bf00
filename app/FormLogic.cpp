/*
 * Applies a zone pick, a hints toggle or a loaded record to values the window passes in, and takes
 * paths and text apart. No control is touched here: the caller gets the new state back and shows
 * it.
 */
#include "FormLogic.h"

#include "ZoneList.h"

#include <cstdint>

namespace daylit {

double ApplyZonePick(TConfigRecord& record, int position, std::string_view listText) {
    record.ZoneIndex = position;
    SetZoneText(record, listText);
    return ZoneOffsetFromIndex(position);
}

bool ToggleHints(TConfigRecord& record, bool checked) {
    const bool nowChecked = !checked;
    record.HintsOn = nowChecked ? 1 : 0;
    return nowChecked;
}

TRestoredState RestoreFromRecord(const TConfigRecord& record) {
    // The offset comes from the resulting selection, not the stored index, so the two agree even
    // for a stored position outside the list.
    const int selection = ListSelectionFor(record.ZoneIndex);
    return {HintsOnOf(record), selection, ZoneOffsetFromIndex(selection)};
}

std::wstring FolderOf(const std::wstring& path) {
    const auto separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

std::wstring ProgramTitle(const std::wstring& exePath) {
    std::wstring title = exePath.substr(FolderOf(exePath).size());
    if (const auto stop = title.find(L'.'); stop != std::wstring::npos) {
        title.resize(stop);
    }
    // Starts at 1 to leave the first character's case alone.
    for (std::size_t i = 1; i < title.size(); ++i) {
        if (title[i] >= L'A' && title[i] <= L'Z') {
            title[i] = static_cast<wchar_t>(title[i] - L'A' + L'a');
        }
    }
    return title;
}

std::string AnsiFromWide(std::wstring_view text) {
    std::string ansi;
    ansi.reserve(text.size());
    for (const wchar_t c : text) {
        // A surrogate pair is two units, so it becomes two question marks.
        ansi.push_back(static_cast<std::uint32_t>(c) < 0x80 ? static_cast<char>(c) : '?');
    }
    return ansi;
}

} // namespace daylit
