// The bash and zsh completion scripts of daylit, from the same tables as the help.
#pragma once

#include <string>
#include <string_view>

namespace daylit {

// The hidden option that prints a shell's completion script; the build writes them with it.
inline constexpr std::string_view CompletionOption = "--completion";

// The script for "bash" or "zsh"; empty for another shell.
std::string CompletionScript(std::string_view shell);

} // namespace daylit
