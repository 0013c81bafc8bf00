// The practice host: a stand-in for the host map program, for trying Daylit out and for
// testing it. Without arguments it shows its map; with --send it reports one point to every
// registered Daylit and ends, with --send-many a run of points (see PracticeUsage).

#include "PracticeCommandLine.h"
#include "PracticeNames.h"
#include "PracticeWindow.h"
#include "ReportSender.h"
#include "ReportSeries.h"
#include "WideText.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// The arguments in UTF-8, so that no character of a file name is lost.
std::vector<std::string> Utf8Arguments() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> utf8;
    for (int i = 1; i < count; ++i) {
        utf8.push_back(daylit::Utf8FromWide(arguments[i]));
    }
    LocalFree(arguments);
    return utf8;
}

// The host passes ANSI texts: the system code page.
void ConvertTextToAnsi(daylit::TReportText& text) {
    text.Text = daylit::AnsiCodePageFromWide(daylit::WideFromUtf8(text.Text));
}

// A program of the Windows subsystem has no console of its own: write to the handles it was
// given or the console it was started from, if any, and to the --result file, if asked.
HANDLE OutputHandle(bool failure) {
    const HANDLE given = GetStdHandle(failure ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (given != nullptr && given != INVALID_HANDLE_VALUE) {
        return given;
    }
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        return CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteTo(HANDLE output, const std::string& text) {
    DWORD written = 0;
    return output != INVALID_HANDLE_VALUE &&
           WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

bool SaveText(const std::string& path, const std::string& text) {
    FILE* file = _wfopen(daylit::WideFromUtf8(path).c_str(), L"wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

// Nothing goes unsaid: with neither a console nor a result file to take it, a box shows it.
void Tell(std::string line, bool failure, const std::optional<std::string>& resultFile) {
    if (resultFile && !SaveText(*resultFile, line + "\n")) {
        line += "\nOziPractice: the result file " + *resultFile + " could not be written";
        failure = true;
    }
    if (!WriteTo(OutputHandle(failure), line + "\n") && (!resultFile || failure)) {
        MessageBoxW(nullptr, daylit::WideFromUtf8(line).c_str(), L"OziPractice",
                    MB_OK | (failure ? MB_ICONERROR : MB_ICONINFORMATION));
    }
}

int RunMap(HINSTANCE instance, int showCommand) {
    if (daylit::CreatePracticeWindow(instance, showCommand) == nullptr) {
        MessageBoxW(nullptr, L"The practice host's window could not be created.", L"Error",
                    MB_OK | MB_ICONERROR);
        return 1;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

// Asks until ready() holds or the seconds have passed; ready()'s last answer.
template <typename Ready> bool WaitUntil(double seconds, Ready ready) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000.0);
    for (;;) {
        if (ready()) {
            return true;
        }
        if (GetTickCount64() >= deadline) {
            return false;
        }
        Sleep(100);
    }
}

int FindMap(const daylit::TPracticeCommandLine& command) {
    const bool found = WaitUntil(command.WaitSeconds, [] {
        return FindWindowW(daylit::PracticeHostWindowClass, nullptr) != nullptr;
    });
    Tell(found ? "OziPractice: a practice map is open" : "OziPractice: no practice map is open",
         !found, command.ResultFile);
    return found ? 0 : 1;
}

// Each report goes as a single --send's does, and has been handled before the next one goes;
// the run stops at the first report not taken by every Daylit.
int SendMany(const daylit::TPracticeCommandLine& command) {
    const auto series = daylit::ReportSeries(command.ReportCount, command.Seed, command.Report);
    daylit::TSendOutcome outcome;
    WaitUntil(command.WaitSeconds, [&] {
        outcome = daylit::SendReportToClients(series.front(), nullptr);
        return outcome.Clients > 0 || !outcome.Problem.empty();
    });
    std::size_t sent = 1;
    while (daylit::ExitCode(outcome) == 0 && sent < series.size()) {
        outcome = daylit::SendReportToClients(series[sent], nullptr);
        ++sent;
    }
    const int exitCode = daylit::ExitCode(outcome);
    const std::string count = std::to_string(series.size());
    Tell(exitCode == 0
             ? "OziPractice: " + count + " reports (seed " + std::to_string(command.Seed) +
                   "), the last " + daylit::DescribeReport(series.back()) + ": " +
                   daylit::DescribeOutcome(outcome)
             : "OziPractice: report " + std::to_string(sent) + " of " + count + " (seed " +
                   std::to_string(command.Seed) + ") " + daylit::DescribeReport(series[sent - 1]) +
                   ": " + daylit::DescribeOutcome(outcome),
         exitCode != 0, command.ResultFile);
    return exitCode;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    const std::vector<std::string> arguments = Utf8Arguments();
    daylit::TPracticeCommandLine command;
    try {
        command = daylit::ParsePracticeCommandLine(arguments);
    } catch (const daylit::TPracticeUsageError& error) {
        Tell(std::string("OziPractice: ") + error.what() + "\n" + daylit::PracticeUsage, true,
             daylit::FindResultFile(arguments));
        return 2;
    }
    if (command.Help) {
        Tell(daylit::PracticeUsage, false, command.ResultFile);
        return 0;
    }
    if (command.Find) {
        return FindMap(command);
    }
    if (!command.Send) {
        return RunMap(instance, showCommand);
    }
    ConvertTextToAnsi(command.Report.EventName);
    ConvertTextToAnsi(command.Report.GridZone);
    if (command.ReportCount > 1) {
        return SendMany(command);
    }
    daylit::TSendOutcome outcome;
    // A Daylit that is still starting has not registered yet: with --wait, ask again.
    WaitUntil(command.WaitSeconds, [&] {
        outcome = daylit::SendReportToClients(command.Report, nullptr);
        return outcome.Clients > 0 || !outcome.Problem.empty();
    });
    const int exitCode = daylit::ExitCode(outcome);
    Tell("OziPractice: " + daylit::DescribeReport(command.Report) + ": " +
             daylit::DescribeOutcome(outcome),
         exitCode != 0, command.ResultFile);
    return exitCode;
}
