/*
 * Passes the arguments through unchanged and leaves the console alone.
 */
#include "Utf8Program.h"

namespace daylit {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return {argv, argv + argc};
}

void UseUtf8Console() {}

} // namespace daylit
