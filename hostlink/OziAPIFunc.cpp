/*
 * Loads the library in steps that each fail with a message of their own: make the folder absolute,
 * check that the file is there, load it, look up the two functions. A TOziApi is returned only
 * when both lookups succeed.
 */
#include "OziAPIFunc.h"

#include "WideText.h"

#include <windows.h>

#include <string_view>
#include <vector>

namespace {

constexpr std::wstring_view LibraryName = L"oziapi.dll";

// Widens char by char, which is right for ASCII only; it serves for the exported names.
std::wstring FromAscii(std::string_view text) {
    return std::wstring(text.begin(), text.end());
}

// The absolute form of the folder with one trailing separator, as the messages show it.
std::wstring AbsoluteFolder(const std::wstring& folder) {
    // An empty folder means the current directory, and the text is then never empty when its last
    // character is read below.
    std::wstring absolute = folder.empty() ? std::wstring(L".") : folder;
    // Asked with no buffer, the call returns the size with the terminating NUL; the second call
    // returns the length without it. A length not below the size means the path did not fit, and
    // the folder is kept as given.
    const DWORD size = GetFullPathNameW(absolute.c_str(), 0, nullptr, nullptr);
    if (size != 0) {
        std::vector<wchar_t> buffer(size);
        const DWORD length = GetFullPathNameW(absolute.c_str(), size, buffer.data(), nullptr);
        if (length != 0 && length < size) {
            absolute.assign(buffer.data(), length);
        }
    }
    if (absolute.back() != L'\\' && absolute.back() != L'/') {
        absolute += L'\\';
    }
    return absolute;
}

std::wstring SystemErrorText(DWORD error) {
    wchar_t* text = nullptr;
    // The system allocates the buffer, hence LocalFree below. On failure the pointer stays null,
    // which LocalFree accepts.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length != 0 ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    // The system's texts may name the file as "%1".
    for (std::size_t at = message.find(L"%1"); at != std::wstring::npos;
         at = message.find(L"%1", at + LibraryName.size())) {
        // The search resumes after the inserted name, so it does not scan its own replacement.
        message.replace(at, 2, LibraryName);
    }
    // Drops the closing full stop and line break, so that the error number can follow in the same
    // sentence.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.')) {
        message.pop_back();
    }
    return message + L" (error " + std::to_wstring(error) + L")";
}

template <class TFunction>
TFunction FindFunction(HMODULE library, const char* name, const std::wstring& folder) {
    const FARPROC address = GetProcAddress(library, name);
    if (address == nullptr) {
        FreeLibrary(library); // nothing was registered with it yet
        throw TOziApiLoadError(std::wstring(LibraryName) + L" in " + folder + L" has no function " +
                               FromAscii(name));
    }
    // The step through a plain function pointer type avoids compiler warnings about casting
    // between unlike function types.
    return reinterpret_cast<TFunction>(reinterpret_cast<void (*)()>(address));
}

} // namespace

TOziApiLoadError::TOziApiLoadError(const std::wstring& message)
    : std::runtime_error(daylit::Utf8FromWide(message)), message_(message) {}

TOziApi LoadOziApi(const std::wstring& folder) {
    const std::wstring absoluteFolder = AbsoluteFolder(folder);
    const std::wstring path = absoluteFolder + std::wstring(LibraryName);
    // Tested apart from loading, since LoadLibraryExW can give the same error for a missing
    // library and for a missing dependency of it.
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        throw TOziApiLoadError(std::wstring(LibraryName) + L" was not found in " + absoluteFolder);
    }
    // With a full path and this flag, the libraries oziapi.dll itself needs are looked for in
    // its own folder first, as if it had been loaded from there.
    const HMODULE library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (library == nullptr) {
        // Read at once, before building the message makes other calls that could change it.
        const DWORD error = GetLastError();
        throw TOziApiLoadError(std::wstring(LibraryName) + L" in " + absoluteFolder +
                               L" could not be loaded: " + SystemErrorText(error));
    }
    TOziApi api{};
    api.oziFindOzi = FindFunction<TOziFindOzi>(library, OziFindOziName, absoluteFolder);
    api.oziMapDblClickON =
        FindFunction<TOziMapDblClickON>(library, OziMapDblClickONName, absoluteFolder);
    return api;
}
