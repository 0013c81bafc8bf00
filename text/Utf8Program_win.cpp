#include "Utf8Program.h"

#include "WideText.h"

#include <windows.h>

#include <shellapi.h>

#include <iostream>
#include <memory>

namespace daylit {

namespace {

// A stream buffer that writes UTF-8 to a console window as UTF-16. A character cut by the
// end of the buffer waits for its other bytes.
class TConsoleBuffer final : public std::streambuf {
  public:
    explicit TConsoleBuffer(HANDLE console) : Console(console) {
        setp(Bytes, Bytes + sizeof Bytes);
    }

  protected:
    int_type overflow(int_type c) override {
        if (!Flush()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Flush() ? 0 : -1; }

  private:
    // Writes the whole characters held; keeps the bytes of one that is not yet complete.
    bool Flush() {
        const std::string_view held(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        std::size_t whole = held.size();
        for (std::size_t back = 1; back <= 3 && back <= held.size(); ++back) {
            const auto byte = static_cast<unsigned char>(held[held.size() - back]);
            if ((byte & 0xC0) == 0xC0) {
                const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
                whole = length > back ? held.size() - back : held.size();
                break;
            }
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        const std::wstring wide = WideFromUtf8(held.substr(0, whole));
        for (std::size_t done = 0; done < wide.size();) {
            DWORD written = 0;
            const auto count = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
            if (!WriteConsoleW(Console, wide.data() + done, count, &written, nullptr) ||
                written == 0) {
                return false;
            }
            done += written;
        }
        const std::string rest(held.substr(whole));
        setp(Bytes, Bytes + sizeof Bytes);
        for (const char c : rest) {
            *pptr() = c;
            pbump(1);
        }
        return true;
    }

    HANDLE Console;
    char Bytes[4096];
};

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

} // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> wide(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    if (!wide) {
        return {argv, argv + argc};
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(Utf8FromWide(wide.get()[i]));
    }
    return arguments;
}

void UseUtf8Console() {
    // The buffers live as long as the streams that use them: to the program's end.
    for (const auto& [stream, handle] :
         {std::pair{&std::cout, STD_OUTPUT_HANDLE}, std::pair{&std::cerr, STD_ERROR_HANDLE}}) {
        const HANDLE console = GetStdHandle(handle);
        if (IsConsole(console)) {
            stream->rdbuf(new TConsoleBuffer(console));
        }
    }
}

} // namespace daylit
