// The program's text at its edges in UTF-8 on every system: its arguments, the names of the
// files it opens, and what it writes to a console window. (Windows gives arguments and file
// names in UTF-16, and a console window shows text, not bytes.)
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace daylit {

// The arguments in UTF-8, the program's name first: on Windows from the UTF-16 command line,
// elsewhere argv as it is.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Standard output and error that are a console window get text (UTF-8 turned into the
// console's UTF-16); files and pipes keep getting bytes. Nothing to do elsewhere.
void UseUtf8Console();

// A file name in UTF-8 as the system opens it.
inline std::filesystem::path PathFromUtf8(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

} // namespace daylit
