#include "ManualPage.h"

#include "HelpText.h"
#include "OptionTable.h"

namespace daylit {

namespace {

// Text as troff shows it literally: a backslash escaped, a hyphen a minus (so that options can
// be copied), and a line that starts with a control character kept as text.
std::string Troff(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\') {
            escaped += "\\e";
        } else if (c == '-') {
            escaped += "\\-";
        } else {
            escaped += c;
        }
    }
    if (!escaped.empty() && (escaped.front() == '.' || escaped.front() == '\'')) {
        escaped.insert(0, "\\&");
    }
    return escaped;
}

void AppendOption(std::string& page, std::string_view name, std::string_view value,
                  std::string_view help) {
    page += ".TP\n";
    if (value.empty()) {
        page += ".B " + Troff(name) + "\n";
    } else {
        page += ".BI " + Troff(name) + " \" " + Troff(value) + "\"\n";
    }
    page += Troff(help) + "\n";
}

} // namespace

std::string ManualPage(std::string_view version, std::string_view date) {
    const std::string summary = CommandSummary();
    std::string page = ".TH DAYLIT 1 \"" + std::string(date) + "\" \"daylit " + Troff(version) +
                       "\" \"User Commands\"\n";
    // Left-aligned and unhyphenated, so that names and options read and copy as they are typed.
    page += ".ad l\n.nh\n";
    page += ".SH NAME\ndaylit \\- " + Troff(summary.substr(0, summary.find(':'))) + "\n";
    page += ".SH SYNOPSIS\n";
    for (const std::string& line : UsageLines()) {
        page += ".PP\n" + Troff(line) + "\n";
    }
    page += ".SH DESCRIPTION\n" + Troff(summary) + "\n";
    page += ".SH OPTIONS\n";
    AppendOption(page, "--help", "", "print this help message and exit");
    for (const TOptionEntry& option : OptionTable()) {
        AppendOption(page, option.Name, option.Value, option.Help);
    }
    page += ".SH EXAMPLES\n";
    for (const std::string& example : HelpExamples()) {
        page += ".PP\n" + Troff(example) + "\n";
    }
    const std::vector<std::string> notes = HelpNotes();
    page += ".SH NOTES\n";
    for (std::size_t i = 0; i + 1 < notes.size(); ++i) {
        page += ".PP\n" + Troff(notes[i]) + "\n";
    }
    page += ".SH EXIT STATUS\n" + Troff(notes.back()) + "\n";
    return page;
}

} // namespace daylit
