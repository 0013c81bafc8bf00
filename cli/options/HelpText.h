// The words of daylit --help that are not options, shared with the manual page.
#pragma once

#include <string>
#include <vector>

namespace daylit {

// What the command does, in one paragraph.
std::string CommandSummary();

// Commands worth copying, one a line.
const std::vector<std::string>& HelpExamples();

// Notes after the examples, each a paragraph; the last is the exit status.
std::vector<std::string> HelpNotes();

// The help's text after the options: the examples, then the notes.
std::string HelpFooter();

// CLI11's help with the command's forms in place of its own one-line usage.
std::string WithUsageLines(std::string help);

} // namespace daylit
