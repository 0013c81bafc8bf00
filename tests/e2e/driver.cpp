// Drives Daylit.exe from outside, as a user and the system would, and writes what it sees
// to a log file as key=value lines (Wine's background services can hang pipes, so no
// standard output).
//
//   daylit_driver.exe <log file> <folder of Daylit.exe> <step>...
//
// Steps: start | window | dump:<label> | box:<label> | pick:<position> | fill | hints |
// exit | close | endsession | hold | release | file:<label> | ended:<label> | sleep:<ms> |
// await:<file name> (waits until that file appears beside Daylit.exe, up to a minute) |
// size:<width>,<height> | scroll:end (both scroll bars to their far end) |
// hover:<control name> (the mouse pointer to its middle) | tip:<label> (the tooltip shown) |
// send:<label> <options> (OziPractice.exe --send <options>, waiting until it has delivered) |
// sendasync:<label> <options> (the same without waiting) | sendwait:<label> |
// date:<yyyy-mm-dd> (sets the date picker as its own field would, no calendar) |
// calendar:<label> (opens the picker's calendar and closes it again, each with a click on
// its drop-down button) | zonelist:open | zonelist:close | hoststart (starts the practice
// host's map unless it runs, and waits until its window is there; it outlives the driver) |
// hostdown (closes the practice host and waits until it has gone) |
// expect:<label> <zone position> <yyyy-mm-dd> <report options> (the fourteen result texts
// that report should show for that zone and date, worked out here) |
// soak:<label> <reports> <every> <seed> <final zone position> <report options> (see Soak)
//
// The practice host is the program named by the environment variable DAYLIT_PRACTICE_HOST.
#include "DaylitResources.h"
#include "ExpectedTexts.h"
#include "FormLayout.h"
#include "MessageBoxIcon.h"
#include "PracticeNames.h"
#include "ProcessFigures.h"
#include "WideText.h"
#include "WindowQueries.h"

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using daylit::FormControls;
using daylit::Utf8FromWide;
using daylit::WideFromUtf8;

// The polling loops count their sleeps against this limit, not the clock: 15000 / 50 makes at most
// 300 looks, and slow calls between the sleeps lengthen the real wait.
constexpr DWORD WaitLimitMs = 15000;
constexpr DWORD PollMs = 50;
constexpr ULONGLONG CalendarEveryMs = 3000;

FILE* logFile = nullptr;
std::wstring exeFolder;
// Filled by Start and cleared by Ended. A null hProcess means there is nothing to wait for, and
// dwProcessId decides which windows count as the program's.
PROCESS_INFORMATION program{};
// Open between the hold and release steps; wmain closes it if no release came.
HANDLE heldFile = INVALID_HANDLE_VALUE;
std::map<std::string, PROCESS_INFORMATION> sends; // OziPractice --send runs by label

// Flushes after every line, so that what was seen so far is in the file even if the driver hangs
// or is killed later. logFile must be open, which wmain sees to before the first step.
void Log(const std::string& key, const std::string& value) {
    std::fprintf(logFile, "%s=%s\n", key.c_str(), value.c_str());
    std::fflush(logFile);
}

// Sends WM_GETTEXT itself because GetWindowTextW does not fetch the text of a control in another
// process. A window that does not answer within five seconds leaves the zeroed buffer, which reads
// as an empty string; longer texts are cut to 511 characters.
std::wstring TextOf(HWND window) {
    wchar_t buffer[512] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL,
                        5000, &copied);
    return buffer;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Travels through the LPARAM of EnumWindows: the wanted class goes in, and the matching windows
// come out in the order they were enumerated, which is from the top of the Z order down.
struct TWindowSearch {
    const wchar_t* ClassName;
    std::vector<HWND> Found;
};

BOOL CALLBACK CollectProgramWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<TWindowSearch*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // The process id keeps out windows of the same class that belong to other programs, such as
    // their message boxes and tooltips.
    if (process == program.dwProcessId && ClassOf(window) == search->ClassName &&
        IsWindowVisible(window)) {
        search->Found.push_back(window);
    }
    return TRUE;
}

// The visible top-level windows of the program of the given class.
std::vector<HWND> ProgramWindows(const wchar_t* className) {
    TWindowSearch search{className, {}};
    EnumWindows(CollectProgramWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Calls find at once and then every 50 ms until it returns a window, and gives null once the limit
// is used up. find returns null for "not yet", so the functions below that look for a window can
// be passed as they are.
template <typename Find> HWND WaitFor(Find find) {
    for (DWORD waited = 0; waited < WaitLimitMs; waited += PollMs) {
        if (const HWND found = find()) {
            return found;
        }
        Sleep(PollMs);
    }
    return nullptr;
}

// Null while the form is not visible, not just when it does not exist. Step relies on this to turn
// away the steps that need a window.
HWND MainWindow() {
    const auto found = ProgramWindows(daylit::FormClassName);
    return found.empty() ? nullptr : found.front();
}

// #32770 is the system's class for dialogs, message boxes among them, so another visible dialog of
// the program would be returned too. With several open it is the topmost one.
HWND MessageBoxWindow() {
    const auto found = ProgramWindows(L"#32770");
    return found.empty() ? nullptr : found.front();
}

HWND ControlOf(HWND form, std::size_t index) {
    return GetDlgItem(form, daylit::ControlIdOf(index));
}

// Gives left, top, width and height, not the right and bottom edges: corners (10,20) and (110,50)
// become "10,20,100,30".
std::string RectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right - r.left) + "," + std::to_string(r.bottom - r.top);
}

std::string NameOfControl(HWND form, HWND control) {
    for (std::size_t i = 0; i < FormControls.size(); ++i) {
        if (ControlOf(form, i) == control) {
            return std::string(FormControls[i].Name);
        }
    }
    return "?";
}

HWND TooltipWindow() {
    const auto found = ProgramWindows(TOOLTIPS_CLASSW);
    if (!found.empty()) {
        return found.front();
    }
    // A tooltip is visible only while it shows a tip; look among the hidden ones too.
    HWND tooltip = nullptr;
    // With a null parent this goes through the top-level windows, hidden ones included, continuing
    // after the one found last. The first that belongs to the program is taken.
    while ((tooltip = FindWindowExW(nullptr, tooltip, TOOLTIPS_CLASSW, nullptr)) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(tooltip, &process);
        if (process == program.dwProcessId) {
            return tooltip;
        }
    }
    return nullptr;
}

// Logs the form's frame, menu, scroll bars, hint state and tab order, then its controls in the
// order of FormControls, then the zone list. It reads and changes nothing, so it can stand between
// any two steps; without a visible form it logs the one line "missing".
void Dump(const std::string& label) {
    const HWND form = MainWindow();
    if (form == nullptr) {
        Log(label + ".window", "missing");
        return;
    }
    Log(label + ".window.caption", Utf8FromWide(TextOf(form)));
    RECT outer{};
    GetWindowRect(form, &outer);
    Log(label + ".window.rect", RectText(outer));
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(form, GWL_EXSTYLE);
    Log(label + ".window.topmost", (exStyle & WS_EX_TOPMOST) ? "1" : "0");
    std::string frame;
    // Each style that is set adds its word and a comma, so a fixed window with a system menu and a
    // minimize box gives "sysmenu,minimize,".
    frame += (style & WS_THICKFRAME) ? "sizeable," : "";
    frame += (style & WS_SYSMENU) ? "sysmenu," : "";
    frame += (style & WS_MINIMIZEBOX) ? "minimize," : "";
    frame += (style & WS_MAXIMIZEBOX) ? "maximize," : "";
    Log(label + ".window.frame", frame);
    Log(label + ".window.menu", GetMenu(form) != nullptr ? "1" : "0");
    RECT client{};
    GetClientRect(form, &client);
    Log(label + ".window.client",
        std::to_string(client.right) + "," + std::to_string(client.bottom));
    std::string scrollBars;
    scrollBars += (style & WS_HSCROLL) ? "horizontal," : "";
    scrollBars += (style & WS_VSCROLL) ? "vertical," : "";
    Log(label + ".window.scrollbars", scrollBars);

    // Registering the same string gives the same message number in every process of the session,
    // so driver and program need to share the text alone. The checked state comes back as the
    // message's result, and stays 0 if no answer comes within five seconds.
    const UINT checkedQuery = RegisterWindowMessageW(daylit::Hints1CheckedQuery);
    DWORD_PTR checked = 0;
    SendMessageTimeoutW(form, checkedQuery, 0, 0, SMTO_NORMAL, 5000, &checked);
    Log(label + ".Hints1.checked", std::to_string(checked));
    const HWND tooltip = TooltipWindow();
    // TTM_GETTOOLCOUNT carries no pointer and so works across processes as it is, unlike tooltip
    // messages that fill a structure in the caller's memory.
    Log(label + ".tooltips", tooltip == nullptr
                                 ? "no tooltip window"
                                 : std::to_string(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0)));

    std::string tabOrder;
    const HWND first = GetNextDlgTabItem(form, nullptr, FALSE);
    // GetNextDlgTabItem goes round in a circle, so the walk stops when it is back at the first
    // item. Without that check it would not end.
    for (HWND item = first; item != nullptr;) {
        tabOrder += NameOfControl(form, item) + ",";
        item = GetNextDlgTabItem(form, item, FALSE);
        if (item == first) {
            break;
        }
    }
    Log(label + ".taborder", tabOrder);

    for (std::size_t i = 0; i < FormControls.size(); ++i) {
        const std::string name(FormControls[i].Name);
        const HWND control = ControlOf(form, i);
        if (control == nullptr) {
            Log(label + "." + name, "missing");
            continue;
        }
        Log(label + "." + name + ".text", Utf8FromWide(TextOf(control)));
        RECT bounds{};
        GetWindowRect(control, &bounds);
        // Turns screen coordinates into ones relative to the form's client area, so the logged
        // place does not depend on where the window stands. The rectangle is passed as two points,
        // which maps both corners in one call.
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&bounds), 2);
        Log(label + "." + name + ".rect", RectText(bounds));
        Log(label + "." + name + ".class", Utf8FromWide(ClassOf(control)));
        const LONG controlStyle = GetWindowLongW(control, GWL_STYLE);
        if (ClassOf(control) == L"Static") {
            // Any alignment other than right is logged as "left", a centred label included.
            Log(label + "." + name + ".align",
                (controlStyle & SS_TYPEMASK) == SS_RIGHT ? "right" : "left");
        }
    }

    const HWND zoneList = ControlOf(form, daylit::ControlIndex("ComboBox1"));
    Log(label + ".ComboBox1.selection", std::to_string(SendMessageW(zoneList, CB_GETCURSEL, 0, 0)));
    const auto count = SendMessageW(zoneList, CB_GETCOUNT, 0, 0);
    Log(label + ".ComboBox1.count", std::to_string(count));
    std::string items;
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t item[64] = {};
        // CB_GETLBTEXT takes no buffer size, so the length is asked first. A text of 64 characters
        // or more would not fit with its terminator and is logged as an empty entry, which keeps
        // the entries after it in their places.
        if (SendMessageW(zoneList, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) < 64) {
            SendMessageW(zoneList, CB_GETLBTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(item));
        }
        items += Utf8FromWide(item) + "|";
    }
    Log(label + ".ComboBox1.items", items);
    // The two low style bits hold the kind of combo box, so they are compared as a number: a plain
    // drop-down box with an edit field has 2 there, a drop-down list 3.
    Log(label + ".ComboBox1.droplist",
        (GetWindowLongW(zoneList, GWL_STYLE) & 3) == CBS_DROPDOWNLIST ? "1" : "0");
}

// Waits for a message box, logs its caption, text, buttons, place and icon, and then answers it
// with OK. Its place is logged together with the work area, so that the two can be compared.
void Box(const std::string& label) {
    const HWND box = WaitFor(MessageBoxWindow);
    if (box == nullptr) {
        Log(label + ".box", "timeout");
        return;
    }
    Sleep(500); // let it paint before its icon is read off the screen
    Log(label + ".caption", Utf8FromWide(TextOf(box)));
    std::string buttons;
    // Goes through the direct children in Z order, which is also the order of the button captions
    // in the log.
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) {
            continue;
        }
        const std::wstring className = ClassOf(child);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        // The icon control is a Static too and is kept out by its SS_ICON type. Class names do not
        // depend on case, hence the comparison without it.
        if (lstrcmpiW(className.c_str(), L"Static") == 0 && (style & SS_TYPEMASK) != SS_ICON &&
            !TextOf(child).empty()) {
            Log(label + ".text", Utf8FromWide(TextOf(child)));
        } else if (lstrcmpiW(className.c_str(), L"Button") == 0) {
            buttons += Utf8FromWide(TextOf(child)) + ",";
        }
    }
    Log(label + ".buttons", buttons);
    RECT bounds{};
    GetWindowRect(box, &bounds);
    Log(label + ".rect", RectText(bounds));
    RECT workArea{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    Log(label + ".workarea", RectText(workArea));
    std::string icon = MessageBoxIcon(box);
    // An unknown picture may be one that is not fully painted, so it is read again up to five
    // times, 300 ms apart, 1.5 seconds in all. "none" and the named icons are accepted at once.
    for (int retry = 0; retry < 5 && icon == "unknown"; ++retry) {
        Sleep(300);
        icon = MessageBoxIcon(box);
    }
    Log(label + ".icon", icon);
    // The message the dialog would get from a click on its OK button. It is posted, so the driver
    // does not wait inside the box's own handling.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // Returns after the box has gone or the limit has passed; otherwise a box step right after
    // this one could find the same box again.
    for (DWORD waited = 0; waited < WaitLimitMs && IsWindow(box); waited += PollMs) {
        Sleep(PollMs);
    }
}

void Start() {
    std::wstring exe = exeFolder + L"\\Daylit.exe";
    // CreateProcessW may write into the command line, so it needs a modifiable string of its own.
    // The quotes keep a folder name with blanks in one piece.
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &program)) {
        Log("start", "failed " + std::to_string(GetLastError()));
        return;
    }
    // Returns when the program first waits for input, which does not mean that its window is
    // visible yet; the window step waits for that.
    WaitForInputIdle(program.hProcess, 5000);
    Log("start", "ok");
}

// Waits for the program to end by itself and logs its exit code. If it does not, the caption of a
// message box still open is logged, as that may be what holds it up, and the program is terminated
// with code 99.
void Ended(const std::string& label) {
    if (program.hProcess == nullptr) {
        Log(label + ".exit", "not started");
        return;
    }
    if (WaitForSingleObject(program.hProcess, WaitLimitMs) != WAIT_OBJECT_0) {
        Log(label + ".exit", "timeout");
        if (const HWND box = MessageBoxWindow()) {
            Log(label + ".pending_box", Utf8FromWide(TextOf(box)));
        }
        TerminateProcess(program.hProcess, 99);
        WaitForSingleObject(program.hProcess, 5000);
    } else {
        DWORD code = 0;
        GetExitCodeProcess(program.hProcess, &code);
        Log(label + ".exit", std::to_string(code));
    }
    CloseHandle(program.hProcess);
    CloseHandle(program.hThread);
    // The null hProcess makes a second ended step log "not started" and tells wmain that no
    // program is left over.
    program = {};
}

void Hover(HWND form, const std::string& name) {
    for (std::size_t i = 0; i < FormControls.size(); ++i) {
        if (FormControls[i].Name == name) {
            RECT bounds{};
            GetWindowRect(ControlOf(form, i), &bounds);
            // Come from outside the window, so that the control sees the pointer arrive.
            SetCursorPos(0, 0);
            // Gives the program time to handle the first move. Waiting mouse moves are merged into
            // one, so without the pause it might see just the last position.
            Sleep(200);
            SetCursorPos((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
            return;
        }
    }
    Log("hover " + name, "no such control");
}

// The text of the tooltip that shows within a second and a half, or nothing.
void Tip(const std::string& label) {
    // ProgramWindows returns visible windows, so a tooltip window that exists but shows no tip is
    // passed over and the result is the empty text.
    for (DWORD waited = 0; waited < 1500; waited += PollMs) {
        const auto shown = ProgramWindows(TOOLTIPS_CLASSW);
        if (!shown.empty()) {
            Log(label + ".tip", Utf8FromWide(TextOf(shown.front())));
            return;
        }
        Sleep(PollMs);
    }
    Log(label + ".tip", "");
}

// The settings file's bytes in hexadecimal, read while the program may still run.
void LogSettingsFile(const std::string& label) {
    const std::wstring path = exeFolder + L"\\Daylit.cfg";
    // Sharing both reading and writing lets the open succeed beside a program that has the file
    // open for writing, as long as that program shares reading. A failure for any reason is logged
    // as "missing", so a file kept by the hold step shows up that way too.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        Log(label + ".file", "missing");
        return;
    }
    // At most the first 256 bytes are logged. Each byte gives two digits, 10 becoming "0a", and
    // the third place in digits is for the terminator.
    unsigned char bytes[256];
    DWORD got = 0;
    ReadFile(file, bytes, sizeof bytes, &got, nullptr);
    CloseHandle(file);
    std::string hex;
    for (DWORD i = 0; i < got; ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
        hex += digits;
    }
    Log(label + ".file", hex);
}

// Reads the whole file as bytes and drops the line ends at its end, because Log writes one line
// per value. A file that cannot be opened gives an empty text.
std::string FileText(const std::wstring& path) {
    std::string text;
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        char buffer[512];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            text.append(buffer, got);
        }
        std::fclose(file);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// StartSend and FinishSend both work out the path from the label, so the label must be usable in a
// file name: "a1" gives send-a1.txt beside Daylit.exe.
std::wstring SendResultFile(const std::string& label) {
    return exeFolder + L"\\send-" + WideFromUtf8(label) + L".txt";
}

// "<label> <options>": starts OziPractice.exe --send <options>, its outcome to a file.
void StartSend(const std::string& argument) {
    // The first blank ends the label: "a1 --x 5" gives "a1" and "--x 5". Without a blank the whole
    // argument is the label and the options are empty.
    const auto blank = argument.find(' ');
    const std::string label = argument.substr(0, blank);
    const std::string options = blank == std::string::npos ? "" : argument.substr(blank + 1);
    const wchar_t* host = _wgetenv(L"DAYLIT_PRACTICE_HOST");
    if (host == nullptr) {
        Log(label + ".send", "DAYLIT_PRACTICE_HOST is not set");
        return;
    }
    const std::wstring result = SendResultFile(label);
    // Without this, a result left by an earlier send of the same label could be read as the
    // outcome of this one.
    DeleteFileW(result.c_str());
    // The options go in without quotes, so the host sees them as separate arguments; the two paths
    // are quoted because they may hold blanks.
    std::wstring commandLine = L"\"" + std::wstring(host) + L"\" --send " + WideFromUtf8(options) +
                               L" --result \"" + result + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(host, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        Log(label + ".send", "failed to start " + std::to_string(GetLastError()));
        return;
    }
    // The entry keeps the process and thread handles until FinishSend closes them. The failure
    // paths above add none.
    sends[label] = process;
}

// Logs "<label>.send=<exit code> <outcome>" once that send has ended.
void FinishSend(const std::string& label) {
    const auto found = sends.find(label);
    // Silent for a label without an entry, so that the send step can call this right after
    // StartSend even when that failed and has already logged why.
    if (found == sends.end()) {
        return;
    }
    const PROCESS_INFORMATION process = found->second;
    sends.erase(found);
    DWORD code = 99;
    // A send has a minute, four times WaitLimitMs, before it is terminated. The result file is not
    // read in that case.
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 99);
        Log(label + ".send", "timeout");
    } else {
        GetExitCodeProcess(process.hProcess, &code);
        Log(label + ".send", std::to_string(code) + " " + FileText(SendResultFile(label)));
    }
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
}

// Sets the picker's date with DTM_SETSYSTEMTIME, whose SYSTEMTIME must lie in the program's
// own memory.
void SetPickerDate(HWND form, const std::string& date) {
    SYSTEMTIME time{};
    // The parts are cut out by position, so the text must have the form yyyy-mm-dd with its
    // leading zeros: "2024-03-31" gives 2024, 3 and 31.
    time.wYear = static_cast<WORD>(std::stoi(date.substr(0, 4)));
    time.wMonth = static_cast<WORD>(std::stoi(date.substr(5, 2)));
    time.wDay = static_cast<WORD>(std::stoi(date.substr(8, 2)));
    // The system copies the data of its own messages between processes, as for CB_GETLBTEXT, but
    // not that of common control messages above WM_USER. The picker would read a driver address as
    // one of its own.
    void* remote = VirtualAllocEx(program.hProcess, nullptr, sizeof time, MEM_COMMIT | MEM_RESERVE,
                                  PAGE_READWRITE);
    if (remote == nullptr ||
        !WriteProcessMemory(program.hProcess, remote, &time, sizeof time, nullptr)) {
        Log("date", "failed " + std::to_string(GetLastError()));
        return;
    }
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(ControlOf(form, daylit::ControlIndex("DateTimePicker1")), DTM_SETSYSTEMTIME,
                        GDT_VALID, reinterpret_cast<LPARAM>(remote), SMTO_NORMAL, 5000, &answer);
    // answer starts at 0, so "refused" also covers a picker that did not answer within five
    // seconds.
    Log("date", answer != 0 ? "set" : "refused");
    VirtualFreeEx(program.hProcess, remote, 0, MEM_RELEASE);
}

bool CalendarShown() {
    return !ProgramWindows(MONTHCAL_CLASSW).empty();
}

// A click on the picker's drop-down button, at its right end, handled when this returns.
void ClickDropDownButton(HWND picker) {
    RECT client{};
    GetClientRect(picker, &client);
    // A point in the picker's client coordinates, six pixels in from the right edge at half
    // height: a client area of 180 by 24 gives 174,12.
    const LPARAM at = MAKELPARAM(client.right - 6, client.bottom / 2);
    DWORD_PTR answer = 0;
    // Sent, not posted, so that the press is handled before the release and the caller can look
    // for the calendar straight afterwards.
    SendMessageTimeoutW(picker, WM_LBUTTONDOWN, MK_LBUTTON, at, SMTO_NORMAL, 5000, &answer);
    SendMessageTimeoutW(picker, WM_LBUTTONUP, 0, at, SMTO_NORMAL, 5000, &answer);
}

// What was seen after each of the two clicks. Closed is also true when the calendar never opened,
// so a sound round needs both flags, as Soak checks.
struct TCalendarClicks {
    bool Opened;
    bool Closed;
};

TCalendarClicks ClickCalendarOpenAndClosed(HWND form) {
    const HWND picker = ControlOf(form, daylit::ControlIndex("DateTimePicker1"));
    ClickDropDownButton(picker);
    const bool opened = CalendarShown();
    ClickDropDownButton(picker);
    return {opened, !CalendarShown()};
}

void OpenAndCloseCalendar(HWND form, const std::string& label) {
    const TCalendarClicks clicks = ClickCalendarOpenAndClosed(form);
    Log(label + ".calendar.opened", clicks.Opened ? "1" : "0");
    Log(label + ".calendar.closed", clicks.Closed ? "1" : "0");
}

// A pick in the zone list as the control itself reports it.
void PickZone(HWND form, int position) {
    const std::size_t index = daylit::ControlIndex("ComboBox1");
    const HWND zoneList = ControlOf(form, index);
    // CB_SETCURSEL changes the selection without telling the parent, so the notification a user's
    // pick would cause is sent by hand. Both calls return when they have been handled, so the form
    // has dealt with the new zone by then. Positions count from 0.
    SendMessageW(zoneList, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    SendMessageW(form, WM_COMMAND, MAKEWPARAM(daylit::ControlIdOf(index), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(zoneList));
}

void ToggleHints(HWND form) {
    // A high word of 0 together with a zero lParam marks the command as coming from a menu.
    SendMessageW(form, WM_COMMAND, MAKEWPARAM(IDM_HINTS1, 0), 0);
}

// Does not check that the day exists: 2024-02-30 is kept as it stands. Text that is not a number
// makes std::stoi throw, which ExpectTexts catches and logs.
std::chrono::year_month_day ParseDate(const std::string& date) {
    return std::chrono::year_month_day{
        std::chrono::year{std::stoi(date.substr(0, 4))},
        std::chrono::month{static_cast<unsigned>(std::stoi(date.substr(5, 2)))},
        std::chrono::day{static_cast<unsigned>(std::stoi(date.substr(8, 2)))}};
}

// "<label> <zone position> <yyyy-mm-dd> <report options>"
void ExpectTexts(const std::string& argument) {
    std::istringstream words(argument);
    std::string label;
    int zone = 0;
    std::string date;
    words >> label >> zone >> date;
    std::string options;
    // Takes the rest of the argument, the blank after the date included, so the options may hold
    // blanks themselves.
    std::getline(words, options);
    try {
        const auto texts = ExpectedResultTexts(options, zone, ParseDate(date));
        for (std::size_t i = 0; i < daylit::ResultLabels.size(); ++i) {
            // The expected texts are matched to the labels by position: texts[i] belongs to the
            // control that ResultLabels[i] points to in FormControls.
            Log(label + ".expected." + std::string(FormControls[daylit::ResultLabels[i]].Name),
                texts[i]);
        }
    } catch (const std::exception& error) {
        Log(label + ".expected", std::string("failed: ") + error.what());
    }
}

// Whether the window answers a message within five seconds, and how long it took.
bool WindowAnswers(HWND form, ULONGLONG& milliseconds) {
    const ULONGLONG begun = GetTickCount64();
    DWORD_PTR answer = 0;
    // WM_NULL does nothing, so the time measured is how long the window took to get to a message.
    // SMTO_ABORTIFHUNG returns early if the system already regards the window as hung, so an
    // unanswered check can take less than five seconds.
    const bool answered = SendMessageTimeoutW(form, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                                              5000, &answer) != 0;
    milliseconds = GetTickCount64() - begun;
    return answered;
}

// "<label> <reports> <every> <seed> <final zone position> <report options>": sends the
// reports from the practice host's library in runs of <every> (OziPractice --send-many, each
// run ending with the report the options give, its series from seed + the run's number), and
// while each run goes works the window: zone picks and hint toggles in turn, the calendar
// opened and closed every few seconds, and after each a check that the window answers. Before the
// last run the final zone is picked and no zone is picked after it, so that the last report's texts
// stay. The program's figures are logged before the first run and after each.
void Soak(HWND form, const std::string& argument) {
    std::istringstream words(argument);
    std::string label;
    std::size_t reports = 0;
    std::size_t every = 0;
    unsigned seed = 0;
    int finalZone = 0;
    // An every of 0 is turned down because runs of no reports would never reach the total.
    if (!(words >> label >> reports >> every >> seed >> finalZone) || every == 0) {
        Log(label + ".soak", "bad step");
        return;
    }
    std::string options;
    std::getline(words, options);
    std::mt19937 random(seed);
    std::size_t sent = 0;
    int sample = 0;
    int picks = 0;
    int calendars = 0;
    int calendarFaults = 0;
    int toggles = 0;
    int unanswered = 0;
    int answers = 0;
    ULONGLONG slowest = 0;
    ULONGLONG actionMs[3] = {};
    ULONGLONG lastCalendar = 0;
    const ULONGLONG begun = GetTickCount64();
    // Samples are numbered from 0 and the first is taken before any report, so a soak of four runs
    // writes five of them. sent must be raised before the call that follows a run.
    const auto logSample = [&] {
        Log(label + ".sample." + std::to_string(sample++),
            "reports=" + std::to_string(sent) +
                " seconds=" + std::to_string((GetTickCount64() - begun) / 1000.0) + " " +
                FiguresText(MeasureProcess(program.hProcess, program.dwProcessId)));
    };
    logSample();
    for (unsigned run = 0; sent < reports; ++run) {
        // The last run takes what remains: 100 reports in runs of 30 make runs of 30, 30, 30 and
        // 10, and last is true for the fourth, where 90 + 10 reaches 100.
        const std::size_t count = std::min(every, reports - sent);
        const bool last = sent + count == reports;
        if (last) {
            PickZone(form, finalZone);
            ++picks;
        }
        const std::string sendLabel = label + "-run" + std::to_string(run);
        StartSend(sendLabel + " --send-many " + std::to_string(count) + " --seed " +
                  std::to_string(seed + run) + " " + options);
        const auto found = sends.find(sendLabel);
        // StartSend has logged why it failed. The soak ends here without its closing lines, so a
        // log with samples but no ".samples" count belongs to a soak that was broken off.
        if (found == sends.end()) {
            return;
        }
        // A zero timeout turns the wait into a question whether the run is still going, so the
        // window is worked for just as long as the reports come. found stays valid because nothing
        // in this loop changes sends.
        for (unsigned action = 0; WaitForSingleObject(found->second.hProcess, 0) == WAIT_TIMEOUT;
             ++action) {
            const ULONGLONG actionBegun = GetTickCount64();
            // Under Wine without a window manager each calendar close waits about two
            // seconds for its popup to go, holding up the reports: one every few seconds.
            const bool calendarDue = GetTickCount64() - lastCalendar >= CalendarEveryMs;
            // 0 is a zone pick, 1 the calendar and 2 a hint toggle; the number is also the index
            // into actionMs. lastCalendar starts at 0, so the calendar comes first: actions 0, 1
            // and 2 are then calendar, toggle and pick.
            const int kind = calendarDue ? 1 : (action % 2 == 0 ? 0 : 2);
            switch (kind) {
            case 0:
                // In the last run a pick's turn passes with nothing but the answer check below, as
                // a new zone would replace the final one.
                if (!last) {
                    // Gives positions 0 to 24. The generator repeats its numbers for the same
                    // seed, so the order of the zones can be repeated, though how many are picked
                    // depends on how long the runs take.
                    PickZone(form, static_cast<int>(random() % 25));
                    ++picks;
                }
                break;
            case 1: {
                const TCalendarClicks clicks = ClickCalendarOpenAndClosed(form);
                ++calendars;
                calendarFaults += clicks.Opened && clicks.Closed ? 0 : 1;
                // Taken after the clicks, so the interval is the pause between two calendars and
                // does not include the time a slow close needs.
                lastCalendar = GetTickCount64();
                break;
            }
            default:
                ToggleHints(form);
                ++toggles;
                break;
            }
            actionMs[kind] += GetTickCount64() - actionBegun;
            ULONGLONG took = 0;
            if (WindowAnswers(form, took)) {
                ++answers;
            } else {
                ++unanswered;
            }
            // Unanswered checks count here too, so a value near 5000 can be a timeout and not a
            // slow answer.
            slowest = std::max(slowest, took);
            Sleep(20);
        }
        // The process has ended by now, so this does not wait; it logs the outcome and closes the
        // handles before the next run.
        FinishSend(sendLabel);
        sent += count;
        logSample();
    }
    Log(label + ".samples", std::to_string(sample));
    Log(label + ".picks", std::to_string(picks));
    Log(label + ".calendars", std::to_string(calendars));
    Log(label + ".calendar_faults", std::to_string(calendarFaults));
    Log(label + ".toggles", std::to_string(toggles));
    // Sums over the whole soak, not averages. The pick of the final zone is in the picks count but
    // not in this time, as it is made outside the timed part.
    Log(label + ".action_ms", "picks=" + std::to_string(actionMs[0]) +
                                  " calendars=" + std::to_string(actionMs[1]) +
                                  " toggles=" + std::to_string(actionMs[2]));
    Log(label + ".answers", std::to_string(answers));
    Log(label + ".unanswered", std::to_string(unanswered));
    Log(label + ".slowest_answer_ms", std::to_string(slowest));
    Log(label + ".seconds", std::to_string((GetTickCount64() - begun) / 1000.0));
}

// Searches by class in all processes, so a host started by an earlier run of the driver is found
// as well.
HWND PracticeHostWindow() {
    return FindWindowW(daylit::PracticeHostWindowClass, nullptr);
}

void PracticeHostStart() {
    if (PracticeHostWindow() == nullptr) {
        const wchar_t* host = _wgetenv(L"DAYLIT_PRACTICE_HOST");
        std::wstring commandLine = L"\"" + std::wstring(host != nullptr ? host : L"") + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        // The null check comes first, so CreateProcessW is not reached without a host; the empty
        // string above just keeps std::wstring from being built from a null pointer.
        if (host == nullptr || !CreateProcessW(host, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                               nullptr, nullptr, &startup, &process)) {
            Log("hoststart", "failed to start");
            return;
        }
        // Closing the handles does not end the host, which runs on without the driver keeping hold
        // of it.
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    Log("hoststart", WaitFor(PracticeHostWindow) != nullptr ? "found" : "timeout");
}

void PracticeHostDown() {
    if (const HWND host = PracticeHostWindow()) {
        PostMessageW(host, WM_CLOSE, 0, 0);
    }
    // The host may come from another run, so there is no process handle to wait on and the end of
    // its window is taken as the sign. With no host running this logs "gone" at once.
    for (DWORD waited = 0; waited < WaitLimitMs && PracticeHostWindow() != nullptr;
         waited += PollMs) {
        Sleep(PollMs);
    }
    Log("hostdown", PracticeHostWindow() == nullptr ? "gone" : "timeout");
}

void Step(const std::string& step) {
    // Splits at the first colon, so an argument may hold further ones. A step without a colon has
    // an empty argument.
    const auto colon = step.find(':');
    const std::string verb = step.substr(0, colon);
    const std::string argument =
        colon == std::string::npos ? std::string() : step.substr(colon + 1);
    // Looked up anew for every step, since the window comes and goes between them. A verb that
    // needs the form tests for it in its condition and, without one, falls through to the last
    // branch, which logs "no window".
    const HWND form = MainWindow();
    if (verb == "start") {
        Start();
    } else if (verb == "window") {
        Log("window", WaitFor(MainWindow) != nullptr ? "found" : "timeout");
    } else if (verb == "dump") {
        Dump(argument);
    } else if (verb == "box") {
        Box(argument);
    } else if (verb == "pick" && form != nullptr) {
        PickZone(form, std::stoi(argument));
    } else if (verb == "fill" && form != nullptr) {
        for (const std::size_t label : daylit::ResultLabels) {
            SendMessageW(ControlOf(form, label), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"x"));
        }
    } else if (verb == "hints" && form != nullptr) {
        ToggleHints(form);
    } else if (verb == "exit" && form != nullptr) {
        // Posted, as the close step does too, so that the driver goes on at once even if the
        // program shows a message box while it handles the command; a sent message would not
        // return before that box was answered.
        PostMessageW(form, WM_COMMAND, MAKEWPARAM(IDM_EXIT1, 0), 0);
    } else if (verb == "close" && form != nullptr) {
        PostMessageW(form, WM_CLOSE, 0, 0);
    } else if (verb == "endsession" && form != nullptr) {
        // Plays the two messages of a logoff in their order. The answer to the first is not looked
        // at: the second follows with TRUE, meaning that the session does end.
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(form, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000,
                            &answer);
        SendMessageTimeoutW(form, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000,
                            &answer);
    } else if (verb == "hold") {
        const std::wstring path = exeFolder + L"\\Daylit.cfg";
        // A share mode of 0 makes other opens of the settings file fail while the handle is held.
        // The file must already exist, as OPEN_EXISTING does not create it.
        heldFile = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        Log("hold",
            heldFile != INVALID_HANDLE_VALUE ? "ok" : "failed " + std::to_string(GetLastError()));
    } else if (verb == "file") {
        LogSettingsFile(argument);
    } else if (verb == "release") {
        CloseHandle(heldFile);
        heldFile = INVALID_HANDLE_VALUE;
    } else if (verb == "ended") {
        Ended(argument);
    } else if (verb == "await") {
        const std::wstring path =
            exeFolder + L"\\" + std::wstring(argument.begin(), argument.end());
        // Running out of time is not logged; the steps that follow simply go on without the file.
        for (int waited = 0;
             waited < 60000 && GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES;
             waited += PollMs) {
            Sleep(PollMs);
        }
    } else if (verb == "size" && form != nullptr) {
        const auto comma = argument.find(',');
        // Sets the outer size, frame and caption included, and leaves the place and Z order as
        // they are.
        SetWindowPos(form, nullptr, 0, 0, std::stoi(argument.substr(0, comma)),
                     std::stoi(argument.substr(comma + 1)),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (verb == "scroll" && form != nullptr) {
        SendMessageW(form, WM_HSCROLL, SB_RIGHT, 0);
        SendMessageW(form, WM_VSCROLL, SB_BOTTOM, 0);
    } else if (verb == "hover" && form != nullptr) {
        Hover(form, argument);
    } else if (verb == "tip") {
        Tip(argument);
    } else if (verb == "send") {
        StartSend(argument);
        // The label is cut at the first blank as StartSend cuts it, so both use the same entry.
        FinishSend(argument.substr(0, argument.find(' ')));
    } else if (verb == "sendasync") {
        StartSend(argument);
    } else if (verb == "sendwait") {
        FinishSend(argument);
    } else if (verb == "date" && form != nullptr) {
        SetPickerDate(form, argument);
    } else if (verb == "calendar" && form != nullptr) {
        OpenAndCloseCalendar(form, argument);
    } else if (verb == "zonelist" && form != nullptr) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(ControlOf(form, daylit::ControlIndex("ComboBox1")), CB_SHOWDROPDOWN,
                            argument == "open" ? TRUE : FALSE, 0, SMTO_NORMAL, 5000, &answer);
    } else if (verb == "expect") {
        ExpectTexts(argument);
    } else if (verb == "soak" && form != nullptr) {
        Soak(form, argument);
    } else if (verb == "hoststart") {
        PracticeHostStart();
    } else if (verb == "hostdown") {
        PracticeHostDown();
    } else if (verb == "sleep") {
        Sleep(static_cast<DWORD>(std::stoul(argument)));
    } else {
        Log("step " + step, form == nullptr ? "no window" : "unknown step");
    }
}

} // namespace

// Returns 2 when arguments are missing or the log cannot be opened, and otherwise 0 whatever the
// steps found: failures are told by the log, not by the exit code.
int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        return 2;
    }
    logFile = _wfopen(argv[1], L"w");
    if (logFile == nullptr) {
        return 2;
    }
    exeFolder = argv[2];
    for (int i = 3; i < argc; ++i) {
        Step(Utf8FromWide(argv[i]));
    }
    while (!sends.empty()) {
        FinishSend(sends.begin()->first);
    }
    // hProcess is still set when the program was started and no ended step followed. It is
    // terminated, so that it does not outlive the driver.
    if (program.hProcess != nullptr) {
        Log("leftover", "1");
        TerminateProcess(program.hProcess, 99);
    }
    if (heldFile != INVALID_HANDLE_VALUE) {
        CloseHandle(heldFile);
    }
    // Written last, so a log without this line comes from a run that did not get to its end.
    Log("driver", "done");
    std::fclose(logFile);
    return 0;
}
