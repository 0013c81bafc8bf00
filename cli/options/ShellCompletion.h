// The bash and zsh completion scripts of daylit, from the same tables as the help.
#pragma once

#include <string>
#include <string_view>

namespace daylit {

// The script for "bash" or "zsh", which --completion prints and the build installs; empty for
// another shell.
std::string CompletionScript(std::string_view shell);

} // namespace daylit
