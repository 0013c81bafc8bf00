// Comma-separated fields as RFC 4180 writes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daylit {

// The field as it stands, or in double quotes (inner quotes doubled) when it holds a comma,
// a quote, a line break or blanks at either end.
std::string CsvField(std::string_view text);

// A text cell that a spreadsheet would take for a formula (it starts with =, +, - or @)
// gets a leading apostrophe, so that it is read as the text it is. For names, never numbers.
std::string FormulaSafe(std::string_view text);

// The fields of one line: blanks around unquoted fields are dropped; a quoted field keeps
// its text exactly. Nothing when a quote is left open or text follows a closing quote.
std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line);

} // namespace daylit
